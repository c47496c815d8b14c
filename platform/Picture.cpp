#include "platform/Picture.h"

Picture Picture::fromAsset(const QString &file) {
  Picture picture;
  picture.source = file;
  const QString path = file.startsWith(QLatin1Char(':')) || file.startsWith(QLatin1Char('/'))
                           ? file
                           : QStringLiteral(":/assets/") + file;
  picture.image.load(path);
  return picture;
}
