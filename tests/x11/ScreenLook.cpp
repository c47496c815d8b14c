// Reads the screen for the real X server tests, one process for the whole
// test instead of an image tool started for every look (which costs more
// than the look itself):
//
//   ScreenLook
//
// For each line "X Y WIDTH HEIGHT" on standard input, a rectangle in screen
// pixels, it writes one line: a fingerprint (MD5, hex) of the pixels that the
// root window shows there at that moment, or "error" for a line it cannot
// read. It runs until its input ends.
#include <QByteArrayView>
#include <QCryptographicHash>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char **argv) {
  QGuiApplication app(argc, argv);
  QScreen *screen = QGuiApplication::primaryScreen();
  std::string line;
  while (std::getline(std::cin, line)) {
    int x = 0, y = 0, width = 0, height = 0;
    if (!screen || std::sscanf(line.c_str(), "%d %d %d %d", &x, &y, &width, &height) != 4 ||
        width <= 0 || height <= 0) {
      std::cout << "error" << std::endl;
      continue;
    }
    const QImage image =
        screen->grabWindow(0, x, y, width, height).toImage().convertToFormat(QImage::Format_RGB32);
    QCryptographicHash hash(QCryptographicHash::Md5);
    for (int row = 0; row < image.height(); ++row)
      hash.addData(QByteArrayView(reinterpret_cast<const char *>(image.constScanLine(row)),
                                  qsizetype(image.width()) * 4));
    std::cout << hash.result().toHex().constData() << std::endl;
  }
  return 0;
}
