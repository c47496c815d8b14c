#pragma once

#include "desktop/StdPicture.h"

#include <QString>

// The picture loader for single-image GIF files: decodes the first image of the
// file into a new colour bitmap whose pixel (0, 0) is the image's top-left pixel.
// Transparent pixels keep the colour of their palette entry (no alpha), so a
// caller can key them out by that colour. Reading stops after the first image's
// data: whatever follows it (a bare extension introducer, a trailer or nothing)
// is never looked at.
//
// Gives a null picture when the file cannot be read, is not a GIF, has no image,
// no colour table for it, a zero size or one above gdi::kMaxBitmapPixels, a pixel
// or transparent index beyond its colour table, or data that does not decode.
StdPicture LoadPicture(const QString &fileName);
