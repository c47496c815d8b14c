#include "platform/FirstFrameProbe.h"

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
