#pragma once

#include <QImage>
#include <QMetaType>
#include <QString>

// A picture object as the controls hold it: the image and the asset it came
// from (empty for a picture made in code). A null picture has no image, the
// "handle 0" of an empty picture.
//
// `image` has the picture's natural size: one image pixel per logical pixel,
// which is what every layout measures. `detail` is the same picture drawn at
// twice the resolution (the asset's "@2x" file, devicePixelRatio 2), null
// when there is none or no screen needed it when the picture was loaded;
// screens with a device pixel ratio above 1 draw it.
struct Picture {
  QString source;
  QImage image;
  QImage detail;

  bool isNull() const { return image.isNull(); }

  // The image to draw on a device of the given pixel ratio: `detail` above 1
  // where there is one, else `image`. Its devicePixelRatio tells how many of
  // its pixels make one logical pixel.
  const QImage &forRatio(double deviceRatio) const {
    return deviceRatio > 1 && !detail.isNull() ? detail : image;
  }

  // Loads ":/assets/<file>" (or any path Qt can read) and, beside it,
  // "<name>@2x.<ext>" where that exists and a screen has a device pixel
  // ratio above 1; a null picture on failure.
  static Picture fromAsset(const QString &file);

  // The detail is derived from the same source, so it takes no part.
  friend bool operator==(const Picture &a, const Picture &b) {
    return a.source == b.source && a.image == b.image;
  }
  friend bool operator!=(const Picture &a, const Picture &b) { return !(a == b); }
};

Q_DECLARE_METATYPE(Picture)
