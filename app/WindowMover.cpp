#include "app/WindowMover.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

WindowMover::WindowMover(QWidget *window) : QObject(window), m_window(window) {}

bool WindowMover::begin(const QPointF &globalPressPos) {
  QWindow *handle = m_window->windowHandle();
  if (handle && handle->startSystemMove())
    return true;
  if (!m_following)
    QCoreApplication::instance()->installEventFilter(this);
  m_following = true;
  m_pressGlobal = globalPressPos;
  m_startPos = m_window->pos();
  return false;
}

void WindowMover::stop() {
  m_following = false;
  QCoreApplication::instance()->removeEventFilter(this);
}

bool WindowMover::eventFilter(QObject *, QEvent *event) {
  // The same event may pass here once per receiver it is propagated to; the
  // position depends only on the pointer, so seeing it twice does no harm.
  if (event->type() != QEvent::MouseMove && event->type() != QEvent::MouseButtonRelease)
    return false;
  const auto *mouse = static_cast<QMouseEvent *>(event);
  if (event->type() == QEvent::MouseMove && mouse->buttons() == Qt::NoButton) {
    // The release went elsewhere (another application, a lost grab): the
    // button is up, so the move is over; this pointer position is not a drag.
    stop();
    return false;
  }
  const QPointF delta = mouse->globalPosition() - m_pressGlobal;
  m_window->move(m_startPos + delta.toPoint());
  if (mouse->buttons() == Qt::NoButton)
    stop();
  return false;
}
