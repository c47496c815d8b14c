#pragma once

#include <QString>

// Small helpers shared by the tests.
namespace testsupport {

// Absolute path of a file in the source tree, e.g. "assets/jllogo.gif".
QString sourcePath(const QString &relative);

// Absolute path of a file in the build tree, e.g. "screenshots/gallery.png".
QString buildPath(const QString &relative);

} // namespace testsupport
