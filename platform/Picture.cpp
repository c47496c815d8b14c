#include "platform/Picture.h"

#include <QFileInfo>

Picture Picture::fromAsset(const QString &file) {
  Picture picture;
  picture.source = file;
  // A resource path (":") or absolute path ("/") is used as given.
  const QString path = file.startsWith(QLatin1Char(':')) || file.startsWith(QLatin1Char('/'))
                           ? file
                           : QStringLiteral(":/assets/") + file;
  // On failure the source is still set but the image is null, so isNull() is true.
  if (!picture.image.load(path))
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
