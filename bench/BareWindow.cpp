// The startup benchmark's yardstick: a bare Qt program that shows one empty
// window of the main window's size, probed the same way as the program.
#include "desktop/FirstFrameProbe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(478, 446);
  FirstFrameProbe::install(&window);
  window.show();
  return app.exec();
}
