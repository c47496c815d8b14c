#include "app/FileListIntake.h"
#include "app/Form1.h"
#include "desktop/FirstFrameProbe.h"
#include "desktop/FontWarmUp.h"
#include "desktop/TempFiles.h"
#include "platform/NativePath.h"
#include "platform/Translation.h"

#include <QApplication>
#include <QDir>

#include <unistd.h>

int main(int argc, char **argv) {
  // The window program, started by `seqrename` (cli/main.cpp) with the same
  // arguments; its titles and dialogs carry the command's name, not this file's.
  QCoreApplication::setApplicationName(QStringLiteral("seqrename"));
  FontWarmUp fonts;
  QApplication app(argc, argv);
  const Translation translation; // messages in the user's language
  fonts.loadDatabase();
  // Full hinting: the skin's small captions read crisper, closer to the
  // bitmap-font look the window was drawn for, and glyphs load faster.
  QFont font = QApplication::font();
  font.setHintingPreference(QFont::PreferFullHinting);
  QApplication::setFont(font);

  // Folders that earlier runs left behind when they were killed or crashed.
  tempfiles::removeStaleFolders(QDir::tempPath(), getuid());

  Form1 window;
  // Paths on the command line (a file manager's "Open with") fill the list
  // as a drop would; QApplication has already taken its own options out.
  window.openPaths(filelistintake::commandLinePaths(nativepath::programArguments(argc, argv),
                                                    nativepath::currentFolder()));
  fonts.wait();
  FirstFrameProbe::install(&window);
  window.show();
  return app.exec();
}
