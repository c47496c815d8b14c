#include "app/Form1.h"
#include "platform/FirstFrameProbe.h"
#include "platform/FontWarmUp.h"

#include <QApplication>

int main(int argc, char **argv) {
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
