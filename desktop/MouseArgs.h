#pragma once

#include <Qt>

// The button and shift arguments of the controls' mouse events, as the
// holders read them: button 1 left, 2 right, 4 middle; shift 1 Shift,
// 2 Ctrl, 4 Alt. Several held buttons or keys add up.
namespace mouseargs {

constexpr int kLeft = 1;
constexpr int kRight = 2;
constexpr int kMiddle = 4;

constexpr int kShift = 1;
constexpr int kCtrl = 2;
constexpr int kAlt = 4;

inline int buttonCode(Qt::MouseButtons buttons) {
  return (buttons.testFlag(Qt::LeftButton) ? kLeft : 0) |
         (buttons.testFlag(Qt::RightButton) ? kRight : 0) |
         (buttons.testFlag(Qt::MiddleButton) ? kMiddle : 0);
}

inline int shiftCode(Qt::KeyboardModifiers modifiers) {
  return (modifiers.testFlag(Qt::ShiftModifier) ? kShift : 0) |
         (modifiers.testFlag(Qt::ControlModifier) ? kCtrl : 0) |
         (modifiers.testFlag(Qt::AltModifier) ? kAlt : 0);
}

} // namespace mouseargs
