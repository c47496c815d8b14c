#pragma once

#include "desktop/Picture.h"

#include <QWidget>

// The form runtime's image control: a windowless-looking widget that shows a
// picture unscaled from its top-left corner (what lies beyond the picture
// shows the holder) and reports the mouse to its holder. The holder places
// and sizes it. Coordinates in the events are in twips from the control's
// top-left corner, at the screen's logical DPI; button and shift are the
// codes of platform/MouseArgs.h.
class ImageControl : public QWidget {
  Q_OBJECT

public:
  explicit ImageControl(QWidget *parent = nullptr);

  const Picture &picture() const { return m_picture; }
  void setPicture(const Picture &New_Picture);

  QSize sizeHint() const override;

signals:
  void MouseDown(int button, int shift, float x, float y);
  void MouseMove(int button, int shift, float x, float y);
  // A left press and release, both on the control.
  void Click();

protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;

private:
  float toTwipsX(double pixels) const;
  float toTwipsY(double pixels) const;

  Picture m_picture;
  bool m_leftPressed = false;
};
