/*
 * Converts packed 0x00BBGGRR values to QColor and back. System-colour values are resolved through
 * the application palette.
 */
#include "desktop/Colour.h"

#include <QGuiApplication>
#include <QPalette>

namespace colour {

std::uint32_t systemColour(int index) {
  const QPalette palette = QGuiApplication::palette();
  // Only these four indices map to palette roles. Any other index gives 0, which is black.
  switch (index) {
  case 5: // window background
    return fromQColor(palette.color(QPalette::Base));
  case 8: // window text
    return fromQColor(palette.color(QPalette::Text));
  case kButtonFace:
    return fromQColor(palette.color(QPalette::Button));
  case kButtonText:
    return fromQColor(palette.color(QPalette::ButtonText));
  default:
    return 0;
  }
}

std::uint32_t resolve(std::uint32_t value) {
  // Masking off bit 31 leaves the index. A system value with an unmapped index resolves to black.
  return isSystem(value) ? systemColour(static_cast<int>(value & 0x00FFFFFFu)) : value;
}

QColor toQColor(std::uint32_t value) {
  const std::uint32_t solid = resolve(value);
  // Red is the low byte and blue the third. For example, 0x00336699 gives red 0x99, green 0x66 and
  // blue 0x33.
  return QColor(static_cast<int>(solid & 0xFF), static_cast<int>((solid >> 8) & 0xFF),
                static_cast<int>((solid >> 16) & 0xFF));
}

std::uint32_t fromQColor(const QColor &c) {
  return rgb(c.red(), c.green(), c.blue());
}

} // namespace colour
