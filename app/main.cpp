#include "app/Form1.h"
#include "cli/Arguments.h"
#include "cli/CommandLine.h"
#include "platform/FirstFrameProbe.h"
#include "platform/FontWarmUp.h"

#include <QApplication>

int main(int argc, char **argv) {
  // An option as the first argument selects the command-line mode, which needs
  // no display: it takes over before any window, font or logo is made.
  if (cli::isCommandLine(argc, argv))
    return cli::runCommandLine(argc, argv);
  FontWarmUp fonts;
  QApplication app(argc, argv);
  fonts.loadDatabase();
  // Full hinting: the skin's small captions read crisper, closer to the
  // bitmap-font look the window was drawn for, and glyphs load faster.
  QFont font = QApplication::font();
  font.setHintingPreference(QFont::PreferFullHinting);
  QApplication::setFont(font);

  Form1 window;
  fonts.wait();
  FirstFrameProbe::install(&window);
  window.show();
  return app.exec();
}
