#pragma once

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdint>

// The control's arithmetic, free of any widget so that it can be tested alone.
namespace gifplay {

// The wait in milliseconds before the tick that draws a frame whose delay is
// `delay` hundredths of a second, with the decoder's extra delay `userDelay`
// (1 to 1000 ms). Delays of a second or more are shortened to a tenth.
inline int waitForFrame(std::int32_t delay, std::int32_t userDelay) {
  return userDelay + (delay >= 100 ? 100 : 10 * delay);
}

// The control's surface `frame` (one pixel per logical pixel) as drawn on a
// device of `deviceRatio` device pixels per logical pixel. The logo is pixel
// art, so it is enlarged by the whole factor floor(deviceRatio), at least 1:
// every pixel becomes a square block, nothing is smoothed, and the result is
// drawn one image pixel per device pixel. At a fractional ratio such as 1.5
// the picture is therefore a little smaller than its box rather than made of
// uneven pixels, and it is never larger than the box, so nothing is cut.
inline QImage wholePixelImage(const QImage &frame, double deviceRatio) {
  const int factor = std::max(1, static_cast<int>(std::floor(deviceRatio + 1e-9)));
  QImage image = factor == 1 ? frame
                             : frame.scaled(frame.size() * factor, Qt::IgnoreAspectRatio,
                                            Qt::FastTransformation);
  image.setDevicePixelRatio(std::max(1.0, deviceRatio));
  return image;
}

} // namespace gifplay
