#include "gif/GifPlay.h"

#include "desktop/Colour.h"
#include "desktop/MouseArgs.h"
#include "desktop/Twips.h"
#include "gif/GifPlayRules.h"
#include "gif/clsGifs.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>

using namespace gdi;

namespace {
constexpr std::uint32_t kWhite = 0x00FFFFFF;
}

GifPlay::GifPlay(QWidget *parent) : QWidget(parent), tmrRun(this) {
  tmrRun.setObjectName(QStringLiteral("tmrRun"));
  tmrRun.setInterval(1);
  connect(&tmrRun, &QTimer::timeout, this, &GifPlay::tmrRun_Timer);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);

  m_hDC = CreateCompatibleDC(0);
  const HDC screen = GetDC(0);
  m_hSurface = CreateCompatibleBitmap(screen, std::max(1, width()), std::max(1, height()));
  ReleaseDC(0, screen);
  m_hStockBitmap = SelectObject(m_hDC, m_hSurface);
  fillSurface();
}

GifPlay::~GifPlay() {
  GifStop();
  m_Decoder.reset();
  SelectObject(m_hDC, m_hStockBitmap);
  DeleteDC(m_hDC);
  DeleteObject(m_hSurface);
}

void GifPlay::Play(const QString &strName, bool bFlags, int intUseDelay, int intDelay) {
  // Only a normal file matches: no folder, no hidden file.
  const QFileInfo found(strName);
  if (!found.isFile() || found.isHidden())
    return;
  fillSurface();
  update();

  if (!m_Decoder)
    m_Decoder = std::make_shared<clsGifs>();
  std::uint32_t backColor = m_BackColor; // the decoder may resolve it in this copy
  m_Decoder->InitDC(m_hDC, strName, backColor);
  m_Decoder->fGifBreakOutFrames();
  m_Decoder->setUserDelay(intDelay);

  m_Loaded = true;
  m_UseDelay = intUseDelay;
  m_LastFrame = m_Decoder->GetDelayTime(m_FrameDelays);
  m_CurFrame = 0;
  if (m_LastFrame <= 0)
    return;
  tmrRun.setInterval(frameWait(0));
  m_HoldFrame = bFlags ? -1 : 0;
  if (!tmrRun.isActive())
    tmrRun.start();
}

void GifPlay::GifStop() {
  if (m_Loaded && m_LastFrame > 0)
    m_HoldFrame = m_CurFrame;
}

void GifPlay::GifRestart() {
  if (m_Loaded && m_LastFrame > 0)
    m_HoldFrame = -1;
}

void GifPlay::GifFrame(bool FrameFlag, short Num) {
  if (!m_Loaded || m_LastFrame <= 0)
    return;
  if (Num >= 1)
    m_HoldFrame = Num - 1;
  else
    m_HoldFrame = FrameFlag ? 0 : m_LastFrame;
}

int GifPlay::GetFrameNum() const {
  return m_Loaded ? m_LastFrame + 1 : 0;
}

int GifPlay::frameWait(int frame) const {
  const std::int32_t delay = frame < m_FrameDelays.size() ? m_FrameDelays[frame] : 0;
  return gifplay::waitForFrame(delay, m_Decoder ? m_Decoder->UserDelay() : 1);
}

void GifPlay::tmrRun_Timer() {
  if (!m_Loaded || m_LastFrame <= 0 || !m_Decoder)
    return;
  // Events run inside an opaque frame's draw; they may end this control, so the
  // decoder is kept alive by this copy and the control is checked afterwards.
  const std::shared_ptr<clsGifs> decoder = m_Decoder;
  const QPointer<GifPlay> alive(this);
  const std::int32_t held = m_HoldFrame;
  std::int32_t frame = held;
  decoder->RenderGif(frame);
  if (!alive)
    return;
  if (m_HoldFrame == held)
    m_HoldFrame = frame; // a held frame beyond the last comes back as the last
  update();

  if (m_HoldFrame >= 0)
    return;
  if (++m_CurFrame > m_LastFrame)
    m_CurFrame = 0;
  tmrRun.setInterval(m_UseDelay > 0 && m_CurFrame == 0 ? m_UseDelay : frameWait(m_CurFrame));
}

void GifPlay::setGifBKColor(std::uint32_t c) {
  m_BackColor = c;
  fillSurface();
  update();
}

void GifPlay::ReadProperties(const PropertyBag &bag) {
  const Variant stored = bag.ReadProperty(QStringLiteral("GifBKColor"), Variant::fromInt(kWhite));
  setGifBKColor(static_cast<std::uint32_t>(stored.toInt()));
}

void GifPlay::WriteProperties(PropertyBag &bag) const {
  bag.WriteProperty(QStringLiteral("GifBKColor"),
                    Variant::fromInt(static_cast<std::int32_t>(m_BackColor)),
                    Variant::fromInt(kWhite));
}

void GifPlay::fillSurface() {
  const RECT all{0, 0, width(), height()};
  const HBRUSH brush = CreateSolidBrush(colour::resolve(m_BackColor));
  FillRect(m_hDC, &all, brush);
  DeleteObject(brush);
}

void GifPlay::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.drawImage(0, 0, gifplay::wholePixelImage(toImage(m_hSurface), devicePixelRatioF()));
}

void GifPlay::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  // A new surface of the new size keeps what the old one showed.
  const HBITMAP surface =
      CreateCompatibleBitmap(m_hDC, std::max(1, width()), std::max(1, height()));
  if (!surface)
    return;
  const HDC old = CreateCompatibleDC(0);
  const HGDIOBJ oldStock = SelectObject(old, SelectObject(m_hDC, surface));
  fillSurface();
  BitBlt(m_hDC, 0, 0, width(), height(), old, 0, 0, SRCCOPY);
  SelectObject(old, oldStock);
  DeleteDC(old);
  DeleteObject(m_hSurface);
  m_hSurface = surface;
}

float GifPlay::toTwipsX(double pixels) const {
  return static_cast<float>(twips::fromPixels(pixels, logicalDpiX()));
}

float GifPlay::toTwipsY(double pixels) const {
  return static_cast<float>(twips::fromPixels(pixels, logicalDpiY()));
}

void GifPlay::mouseMoveEvent(QMouseEvent *event) {
  const float x = toTwipsX(event->position().x()), y = toTwipsY(event->position().y());
  if (twips::isInside(x, y, toTwipsX(width()), toTwipsY(height()))) {
    emit MouseMove(mouseargs::buttonCode(event->buttons()),
                   mouseargs::shiftCode(event->modifiers()), x, y);
    m_followsPointer = true;
  } else {
    // Only a press dragged off the control brings moves from outside.
    pointerLeft();
  }
}

// The leave stands for the first move outside, which no longer reaches the
// control once the pointer is off it (there is no lasting grab).
void GifPlay::leaveEvent(QEvent *event) {
  QWidget::leaveEvent(event);
  pointerLeft();
}

// Exactly one MouseLeave after moves inside, whether a move outside or the
// leave finds the pointer gone first.
void GifPlay::pointerLeft() {
  if (!m_followsPointer)
    return;
  m_followsPointer = false;
  emit MouseLeave();
}

void GifPlay::mousePressEvent(QMouseEvent *event) {
  emit MouseDown(mouseargs::buttonCode(event->button()), mouseargs::shiftCode(event->modifiers()),
                 toTwipsX(event->position().x()), toTwipsY(event->position().y()));
}

void GifPlay::mouseReleaseEvent(QMouseEvent *event) {
  const float x = toTwipsX(event->position().x()), y = toTwipsY(event->position().y());
  emit MouseUp(mouseargs::buttonCode(event->button()), mouseargs::shiftCode(event->modifiers()), x,
               y);
  // A click is a left press and release on the control.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    emit Click();
}
