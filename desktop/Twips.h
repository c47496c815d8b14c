#pragma once

#include <cmath>
#include <cstdint>

// Window arithmetic in twips (1/1440 inch), free of any widget so that it can
// be tested alone. At the usual 96 dots per inch 15 twips make one pixel; the
// logical DPI of the screen decides otherwise.
namespace twips {

constexpr double kPerInch = 1440.0;
constexpr double kDefaultDpi = 96.0;

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2,
// 3.5 -> 4, -2.5 -> -2). Relies on the default floating-point rounding mode.
inline std::int64_t roundHalfEven(double value) {
  return static_cast<std::int64_t>(std::nearbyint(value));
}

// Twips per pixel at the given logical DPI (15 at 96 DPI).
inline double perPixel(double dpi = kDefaultDpi) {
  return kPerInch / dpi;
}

// A length or coordinate in twips as (fractional) pixels.
inline double toPixelsF(double twipsValue, double dpi = kDefaultDpi) {
  return twipsValue * dpi / kPerInch;
}

// A length or coordinate in twips as whole pixels, rounded half to even.
inline int toPixels(double twipsValue, double dpi = kDefaultDpi) {
  return static_cast<int>(roundHalfEven(toPixelsF(twipsValue, dpi)));
}

// A length or coordinate in pixels as twips.
inline double fromPixels(double pixels, double dpi = kDefaultDpi) {
  return pixels * kPerInch / dpi;
}

// Whether a pointer at (x, y) is on a control of width x height, all four
// edges included: a pointer exactly on the right or bottom edge is on it.
// Any one unit for all four values (the controls use twips).
inline bool isInside(double x, double y, double width, double height) {
  return x >= 0 && x <= width && y >= 0 && y <= height;
}

} // namespace twips
