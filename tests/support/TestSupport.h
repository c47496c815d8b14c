#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// Small helpers shared by the tests, on Qt Core alone.
namespace testsupport {

// Absolute path of a file in the source tree, e.g. "assets/jllogo.gif".
QString sourcePath(const QString &relative);

// Absolute path of a file in the build tree, e.g. "screenshots/gallery.png".
QString buildPath(const QString &relative);

// Points XDG_STATE_HOME at a fresh temporary folder while it lives, so that
// the journal and the undo record of the batches a test runs are its own.
// The test executable's main sets one for the whole process as well, so that
// no test reaches the user's real state folder.
class StateHome {
public:
  StateHome();
  ~StateHome();
  StateHome(const StateHome &) = delete;
  StateHome &operator=(const StateHome &) = delete;

private:
  QTemporaryDir m_dir;
  QByteArray m_previous;
};

} // namespace testsupport
