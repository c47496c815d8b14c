#include "desktop/Picture.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace {

// The "@2x" pictures cost start-up time and memory (the window's background
// alone is 3.4 MB), so they are read only while a screen can show them.
bool aScreenHasFinePixels() {
  const QList<QScreen *> screens = QGuiApplication::screens();
  return std::any_of(screens.begin(), screens.end(),
                     [](const QScreen *screen) { return screen->devicePixelRatio() > 1; });
}

} // namespace

Picture Picture::fromAsset(const QString &file) {
  Picture picture;
  picture.source = file;
  const QString path = file.startsWith(QLatin1Char(':')) || file.startsWith(QLatin1Char('/'))
                           ? file
                           : QStringLiteral(":/assets/") + file;
  if (!picture.image.load(path) || !aScreenHasFinePixels())
    return picture;
  const QFileInfo info(path);
  const QString detailPath = info.path() + QLatin1Char('/') + info.completeBaseName() +
                             QStringLiteral("@2x.") + info.suffix();
  // Only a detail of exactly twice the size can stand in for the picture.
  if (QFileInfo::exists(detailPath) && picture.detail.load(detailPath) &&
      picture.detail.size() == picture.image.size() * 2)
    picture.detail.setDevicePixelRatio(2);
  else
    picture.detail = QImage();
  return picture;
}
