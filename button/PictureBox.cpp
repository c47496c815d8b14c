#include "button/PictureBox.h"

#include "desktop/Colour.h"
#include "desktop/MouseArgs.h"
#include "desktop/Twips.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {

short keyCode(int key) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter)
    return 13;
  if (key == Qt::Key_Space || (key >= Qt::Key_0 && key <= Qt::Key_9) ||
      (key >= Qt::Key_A && key <= Qt::Key_Z))
    return static_cast<short>(key);
  return 0;
}

} // namespace

PictureBox::PictureBox(QWidget *parent) : QWidget(parent) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  fitCanvas();
}

double PictureBox::twipsPerPixel() const {
  return twips::perPixel(logicalDpiX());
}

float PictureBox::scaleWidth() const {
  return static_cast<float>(width() * twipsPerPixel());
}

float PictureBox::scaleHeight() const {
  return static_cast<float>(height() * twipsPerPixel());
}

double PictureBox::toDevicePixels(double twipsValue) const {
  return twipsValue / twipsPerPixel() * devicePixelRatioF();
}

void PictureBox::fitCanvas() {
  const double ratio = devicePixelRatioF();
  const QSize size = (QSizeF(this->size().expandedTo(QSize(1, 1))) * ratio).toSize();
  if (m_canvas.size() == size && m_canvas.devicePixelRatio() == ratio)
    return;
  QImage canvas(size, QImage::Format_RGB32);
  canvas.setDevicePixelRatio(ratio);
  // Text printed into the image must come out at the size it was measured at.
  const int dotsPerMeter = qRound(logicalDpiX() / 0.0254);
  canvas.setDotsPerMeterX(dotsPerMeter);
  canvas.setDotsPerMeterY(dotsPerMeter);
  canvas.fill(colour::toQColor(m_backColor));
  if (!m_canvas.isNull()) {
    QPainter painter(&canvas);
    painter.drawImage(0, 0, m_canvas);
  }
  m_canvas = canvas;
}

void PictureBox::Cls() {
  fitCanvas();
  m_canvas.fill(colour::toQColor(m_backColor));
  m_printPos = QPointF(0, 0);
  update();
}

namespace {

// Rounds both edges of a rectangle, not its extent, so that adjacent pieces meet.
QRect roundedEdges(double left, double top, double right, double bottom) {
  const auto whole = [](double v) { return static_cast<int>(twips::roundHalfEven(v)); };
  return QRect(QPoint(whole(left), whole(top)), QPoint(whole(right) - 1, whole(bottom) - 1));
}

} // namespace

void PictureBox::PaintPicture(const QImage &image, const QRectF &dest, const QRectF &source) {
  if (image.isNull())
    return;
  fitCanvas();
  // Both rectangles in device pixels: of the kept image, and of `image`,
  // which has devicePixelRatio pixels per logical pixel.
  const QRect target(roundedEdges(toDevicePixels(dest.left()), toDevicePixels(dest.top()),
                                  toDevicePixels(dest.right()), toDevicePixels(dest.bottom())));
  const double tpp = twipsPerPixel() / image.devicePixelRatio();
  const QRect from(roundedEdges(source.left() / tpp, source.top() / tpp, source.right() / tpp,
                                source.bottom() / tpp));
  if (target.width() <= 0 || target.height() <= 0 || from.width() <= 0 || from.height() <= 0)
    return;
  // A view of the kept image at one device pixel per unit, so that the
  // rectangles above are not scaled again.
  QImage devicePixels(m_canvas.bits(), m_canvas.width(), m_canvas.height(), m_canvas.bytesPerLine(),
                      m_canvas.format());
  QImage unscaled = image;
  unscaled.setDevicePixelRatio(1);
  QPainter painter(&devicePixels);
  painter.drawImage(target, unscaled, from);
  painter.end();
  const double ratio = m_canvas.devicePixelRatio();
  update(QRectF(target.topLeft() / ratio, target.size() / ratio).toAlignedRect());
}

void PictureBox::Print(const QString &text) {
  fitCanvas();
  QPainter painter(&m_canvas);
  painter.setFont(font());
  painter.setPen(colour::toQColor(m_foreColor));
  const QFontMetricsF metrics(font(), &m_canvas);
  const double tpp = twipsPerPixel();
  const QPointF origin(m_printPos.x() / tpp, m_printPos.y() / tpp);
  painter.drawText(origin + QPointF(0, metrics.ascent()), text);
  update();
  m_printPos = QPointF(0, m_printPos.y() + metrics.height() * tpp);
}

void PictureBox::paintEvent(QPaintEvent *) {
  // The kept image has the device's resolution, so it is copied pixel for pixel.
  QPainter painter(this);
  painter.fillRect(rect(), colour::toQColor(m_backColor));
  painter.drawImage(0, 0, m_canvas);
}

void PictureBox::resizeEvent(QResizeEvent *) {
  fitCanvas();
}

PictureBox::MouseValues PictureBox::mouseValues(const QMouseEvent *event,
                                                Qt::MouseButtons buttons) const {
  const double tpp = twipsPerPixel();
  return {static_cast<short>(mouseargs::buttonCode(buttons)),
          static_cast<short>(mouseargs::shiftCode(event->modifiers())),
          static_cast<float>(event->position().x() * tpp),
          static_cast<float>(event->position().y() * tpp)};
}

void PictureBox::mousePressEvent(QMouseEvent *event) {
  m_pressedHere = true;
  MouseValues v = mouseValues(event, event->button());
  emit MouseDown(v.button, v.shift, v.x, v.y);
}

// The second press of a double click reports nothing, and its release
// reports MouseUp without a Click: a double click is one click.
void PictureBox::mouseDoubleClickEvent(QMouseEvent *) {
  m_pressedHere = false;
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event) {
  MouseValues v = mouseValues(event, event->button());
  const bool clicked = m_pressedHere && rect().contains(event->position().toPoint());
  if (event->buttons() == Qt::NoButton)
    m_pressedHere = false;
  // A handler may delete this box (a Click that closes its window).
  const QPointer<PictureBox> alive(this);
  emit MouseUp(v.button, v.shift, v.x, v.y);
  if (alive && clicked)
    emit Click();
}

void PictureBox::mouseMoveEvent(QMouseEvent *event) {
  MouseValues v = mouseValues(event, event->buttons());
  emit MouseMove(v.button, v.shift, v.x, v.y);
}

void PictureBox::keyPressEvent(QKeyEvent *event) {
  short code = keyCode(event->key());
  short shift = static_cast<short>(mouseargs::shiftCode(event->modifiers()));
  emit KeyDown(code, shift);
}

void PictureBox::leaveEvent(QEvent *event) {
  QWidget::leaveEvent(event);
  emit PointerLeft();
}
