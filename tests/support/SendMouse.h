#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace testsupport {

// Delivers a synthesised mouse event to `widget` through the application, as
// the platform would (application event filters see it), with `local` in the
// widget's pixels and the global position derived from it. `button` is the
// button that changed, `buttons` those held after the event.
inline void sendMouse(QWidget *widget, QEvent::Type type, const QPointF &local,
                      Qt::MouseButton button, Qt::MouseButtons buttons,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QMouseEvent event(type, local, widget->mapToGlobal(local), button, buttons, modifiers);
  QApplication::sendEvent(widget, &event);
}

} // namespace testsupport
