#pragma once

#include <cstdint>

// The control's arithmetic, free of any widget so that it can be tested alone.
namespace gifplay {

// The wait in milliseconds before the tick that draws a frame whose delay is
// `delay` hundredths of a second, with the decoder's extra delay `userDelay`
// (1 to 1000 ms). Delays of a second or more are shortened to a tenth.
inline int waitForFrame(std::int32_t delay, std::int32_t userDelay) {
  return userDelay + (delay >= 100 ? 100 : 10 * delay);
}

} // namespace gifplay
