/*
 * The balloon tooltip gets the owner's mouse events through an event filter, and they reach
 * pointerAt. pointerAt either starts the single-shot delay or dismisses the balloon. When the
 * delay times out it calls popUp, which refreshes the text from the source if there is one and
 * places the window under the tool. relayout recomputes the size and window mask whenever the text
 * or width changes, and paintEvent draws the same outline.
 */
#include "desktop/BalloonToolTip.h"

#include "desktop/Colour.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

// Balloon geometry in pixels.
constexpr int kPadding = 6;
constexpr int kRadius = 6;
constexpr int kTail = 8; // height of the tail, and half its base
constexpr int kTextFlags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;

QPainterPath balloonPath(const QSize &size) {
  // The body sits below the tail. The half-pixel offsets put the one-pixel outline on pixel
  // centres.
  const QRectF body(0.5, kTail + 0.5, size.width() - 1.0, size.height() - kTail - 1.0);
  QPainterPath path;
  path.addRoundedRect(body, kRadius, kRadius);
  const double mid = size.width() / 2.0;
  QPainterPath tail;
  // The tail's base starts one pixel inside the body's top edge, so the union forms a single
  // outline.
  tail.moveTo(mid - kTail, kTail + 1.5);
  tail.lineTo(mid, 0.5);
  tail.lineTo(mid + kTail, kTail + 1.5);
  tail.closeSubpath();
  return path.united(tail);
}

} // namespace

BalloonToolTip::BalloonToolTip(QWidget *owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_owner(owner) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  m_delay.setSingleShot(true);
  m_delay.setInterval(500);
  connect(&m_delay, &QTimer::timeout, this, &BalloonToolTip::popUp);
  owner->installEventFilter(this);
}

void BalloonToolTip::addTool(const QRect &rect, const QString &text) {
  m_toolRect = rect;
  m_text = text;
  relayout();
}

void BalloonToolTip::setMaxTipWidth(int pixels) {
  m_maxWidth = pixels;
  relayout();
}

void BalloonToolTip::setTipBkColor(std::uint32_t colour) {
  m_background = colour::toQColor(colour);
  update();
}

void BalloonToolTip::setTipTextColor(std::uint32_t colour) {
  m_foreground = colour::toQColor(colour);
  update();
}

QRect BalloonToolTip::textRect() const {
  // The 100000-pixel height lets wrapped text grow downward without being cut. qMax keeps a zero
  // or negative width at 1.
  const QRect bounds = QFontMetrics(font()).boundingRect(QRect(0, 0, qMax(1, m_maxWidth), 100000),
                                                         kTextFlags, m_text);
  return QRect(kPadding, kTail + kPadding, bounds.width(), bounds.height());
}

void BalloonToolTip::relayout() {
  const QRect text = textRect();
  // The minimum width of 4*kTail keeps the tail's base inside the body. For example, text 10 px
  // wide gives max(22, 32) = 32.
  const QSize size(qMax(text.width() + 2 * kPadding, 4 * kTail),
                   text.height() + 2 * kPadding + kTail);
  resize(size);
  // The mask cuts the top-level window to the balloon's shape, so nothing is drawn outside the
  // outline.
  setMask(QRegion(balloonPath(size).toFillPolygon().toPolygon()));
  update();
}

void BalloonToolTip::popUp() {
  if (m_source) {
    m_text = m_source();
    relayout();
  }
  if (m_text.isEmpty())
    return;
  const QPoint anchor =
      m_owner->mapToGlobal(QPoint(m_toolRect.center().x(), m_toolRect.bottom() + 1));
  move(anchor.x() - width() / 2, anchor.y());
  show();
  raise();
}

void BalloonToolTip::dismiss() {
  m_delay.stop();
  hide();
}

void BalloonToolTip::pointerAt(const QPoint &ownerPos) {
  // Outside the tool, or with nothing to show, the balloon hides. Otherwise the delay starts once,
  // and further moves do not restart it.
  if (!m_toolRect.contains(ownerPos) || !mayShow())
    dismiss();
  else if (!isVisible() && !m_delay.isActive())
    m_delay.start();
}

bool BalloonToolTip::eventFilter(QObject *watched, QEvent *event) {
  if (watched != m_owner)
    return false;
  switch (event->type()) {
  case QEvent::Enter:
    pointerAt(static_cast<QEnterEvent *>(event)->position().toPoint());
    break;
  case QEvent::MouseMove:
    pointerAt(static_cast<QMouseEvent *>(event)->position().toPoint());
    break;
  case QEvent::Leave:
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonDblClick:
  case QEvent::Hide:
    dismiss();
    break;
  default:
    break;
  }
  return false;
}

void BalloonToolTip::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(m_foreground, 1));
  painter.setBrush(m_background);
  painter.drawPath(balloonPath(size()));
  painter.setPen(m_foreground);
  painter.drawText(textRect(), kTextFlags, m_text);
}
