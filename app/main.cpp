#include "app/Form1.h"
#include "platform/FirstFrameProbe.h"

#include <QApplication>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  Form1 window;
  FirstFrameProbe::install(&window);
  window.show();
  return app.exec();
}
