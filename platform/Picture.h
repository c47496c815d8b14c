#pragma once

#include <QImage>
#include <QMetaType>
#include <QString>

// A picture object as the controls hold it: the image and the asset it came
// from (empty for a picture made in code). A null picture has no image, the
// "handle 0" of an empty picture.
struct Picture {
  QString source;
  QImage image;

  bool isNull() const { return image.isNull(); }

  // Loads ":/assets/<file>" (or any path Qt can read); a null picture on failure.
  static Picture fromAsset(const QString &file);

  friend bool operator==(const Picture &a, const Picture &b) {
    return a.source == b.source && a.image == b.image;
  }
  friend bool operator!=(const Picture &a, const Picture &b) { return !(a == b); }
};

Q_DECLARE_METATYPE(Picture)
