/*
 * Paints its Picture unscaled from the top-left corner and turns Qt mouse events into MouseDown,
 * MouseMove and Click signals, with positions in twips. A left press sets m_leftPressed, and the
 * matching release clears it and emits Click only when it lands inside the control.
 */
#include "app/ImageControl.h"

#include "desktop/MouseArgs.h"
#include "desktop/Twips.h"

#include <QMouseEvent>
#include <QPainter>

ImageControl::ImageControl(QWidget *parent) : QWidget(parent) {
  // Moves without a held button matter too: the holders switch hover looks on them.
  setMouseTracking(true);
}

// updateGeometry() is needed because sizeHint follows the picture's size; update() repaints.
void ImageControl::setPicture(const Picture &New_Picture) {
  m_picture = New_Picture;
  updateGeometry();
  update();
}

QSize ImageControl::sizeHint() const {
  return m_picture.isNull() ? QWidget::sizeHint() : m_picture.image.size();
}

void ImageControl::paintEvent(QPaintEvent *) {
  if (m_picture.isNull())
    return;
  QPainter painter(this);
  // At the natural size in logical pixels, from the finest image there is.
  painter.drawImage(QPoint(0, 0), m_picture.forRatio(devicePixelRatioF()));
}

// At 96 DPI a twip is 1/15 pixel, so 10 pixels become 150 twips.
float ImageControl::toTwipsX(double pixels) const {
  return static_cast<float>(twips::fromPixels(pixels, logicalDpiX()));
}

float ImageControl::toTwipsY(double pixels) const {
  return static_cast<float>(twips::fromPixels(pixels, logicalDpiY()));
}

// Any button's press is reported, but only the left button arms Click.
void ImageControl::mousePressEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton)
    m_leftPressed = true;
  const QPointF pos = event->position();
  emit MouseDown(mouseargs::buttonCode(event->button()), mouseargs::shiftCode(event->modifiers()),
                 toTwipsX(pos.x()), toTwipsY(pos.y()));
}

void ImageControl::mouseMoveEvent(QMouseEvent *event) {
  const QPointF pos = event->position();
  // buttons() gives every held button; button() would be NoButton on a move.
  emit MouseMove(mouseargs::buttonCode(event->buttons()), mouseargs::shiftCode(event->modifiers()),
                 toTwipsX(pos.x()), toTwipsY(pos.y()));
}

void ImageControl::mouseReleaseEvent(QMouseEvent *event) {
  // A release with no armed left press, such as one whose press began elsewhere, emits nothing.
  if (event->button() != Qt::LeftButton || !m_leftPressed)
    return;
  m_leftPressed = false;
  // Releasing outside the control disarms Click without emitting it.
  if (rect().contains(event->position().toPoint()))
    emit Click();
}
