#pragma once

#include <QColor>
#include <cstdint>

// Colours are 32-bit values 0x00BBGGRR. A value with bit 31 set names a system
// colour by the index in its low 24 bits (0x8000000F the button face,
// 0x80000012 the button text).
namespace colour {

constexpr std::uint32_t kSystemFlag = 0x80000000u;
constexpr int kButtonFace = 15;
constexpr int kButtonText = 18;

inline bool isSystem(std::uint32_t value) { return (value & kSystemFlag) != 0; }

inline std::uint32_t rgb(int red, int green, int blue) {
  return static_cast<std::uint32_t>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

// The solid 0x00BBGGRR value of system colour `index`, taken from the
// application palette. Unknown indices give black.
std::uint32_t systemColour(int index);

// Resolves a system colour to its solid value; a solid value comes back as is.
std::uint32_t resolve(std::uint32_t value);

// 0x00BBGGRR (system colours resolved) as a QColor, and back.
QColor toQColor(std::uint32_t value);
std::uint32_t fromQColor(const QColor &colour);

} // namespace colour
