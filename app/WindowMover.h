#pragma once

#include <QObject>
#include <QPoint>
#include <QPointF>

class QWidget;

// Moves a top-level window with the mouse, as a drag on a title bar does.
// begin() hands the move to the window system (QWindow::startSystemMove,
// which works on X11 with a window manager and on Wayland). Where the window
// system refuses (a bare X server, the offscreen platform), the window follows
// the mouse by itself until every mouse button is up: the mover then watches
// the application's mouse events, which the press's implicit grab keeps
// sending while the button is held, wherever the pointer goes.
//
// Typical use, from the MouseDown of the drag handle (x, y in twips):
//   mover->begin(handle->mapToGlobal(QPointF(twips::toPixelsF(x, dpi), twips::toPixelsF(y, dpi))));
class WindowMover : public QObject {
  Q_OBJECT

public:
  // `window` is the top-level widget to move; the mover is its child.
  explicit WindowMover(QWidget *window);

  // Starts a move for a mouse press (any button) at `globalPressPos`, in
  // screen pixels. Returns true when the window system took the move over,
  // false when the window follows the mouse by itself.
  bool begin(const QPointF &globalPressPos);

  // True between a begin() that the window system refused and the release.
  bool isFollowing() const { return m_following; }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void stop();

  QWidget *m_window;
  bool m_following = false;
  QPointF m_pressGlobal;
  QPoint m_startPos;
};
