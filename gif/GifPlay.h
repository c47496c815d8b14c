#pragma once

#include "desktop/Gdi.h"
#include "desktop/PropertyBag.h"

#include <QTimer>
#include <QVector>
#include <QWidget>
#include <cstdint>
#include <memory>

class clsGifs;

// The animated GIF control: plays a GIF file through its own clsGifs decoder on
// the timer tmrRun, can hold one frame and resume, and passes its mouse events
// on to its holder. The decoder draws into the control's device context, a
// bitmap the size of the control; the control paints that bitmap, so the last
// frame drawn stays on screen through every repaint. The control never grabs
// the mouse: MouseLeave comes from Qt's leave event (or from a move outside
// while a press holds the pointer).
class GifPlay : public QWidget {
  Q_OBJECT

public:
  explicit GifPlay(QWidget *parent = nullptr);
  ~GifPlay() override;

  // Starts the file `strName`: animate it (bFlags true) or hold its first frame.
  // intUseDelay: the pause in ms after the last frame before each new pass (0 or
  // less: none); intDelay: extra ms added to every frame's wait (kept within 1 to
  // 1000). A name that finds no normal file changes nothing. The first frame is
  // drawn at the first tick. This operation carries the control's own name where
  // the control was designed, but in C++ that name belongs to the constructor.
  void Play(const QString &strName, bool bFlags = true, int intUseDelay = 0, int intDelay = 0);
  // Holds the frame that the next animating tick would draw.
  void GifStop();
  // Animates again from where the hold left the decoder's cycle.
  void GifRestart();
  // Holds frame Num (counted from 1) when Num >= 1, else the first frame
  // (FrameFlag true) or the last (false).
  void GifFrame(bool FrameFlag = true, short Num = -1);
  // The number of frames of the file started, 0 before any start.
  int GetFrameNum() const;

  // The background colour, 0x00BBGGRR or a system colour. A change repaints
  // the control in it; a decoder already started keeps the colour it was given.
  std::uint32_t GifBKColor() const { return m_BackColor; }
  void setGifBKColor(std::uint32_t c);

  // The persisted property "GifBKColor", default white.
  void ReadProperties(const PropertyBag &bag);
  void WriteProperties(PropertyBag &bag) const;

signals:
  void Click();
  // Button and Shift as bit masks (the codes of platform/MouseArgs.h); X and Y in
  // twips in the control's own coordinates.
  void MouseMove(short Button, short Shift, float X, float Y);
  void MouseLeave();
  void MouseDown(short Button, short Shift, float X, float Y);
  void MouseUp(short Button, short Shift, float X, float Y);

protected:
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void leaveEvent(QEvent *event) override;

private:
  void tmrRun_Timer();
  void pointerLeft();
  int frameWait(int frame) const;
  void fillSurface();
  float toTwipsX(double pixels) const;
  float toTwipsY(double pixels) const;

  QTimer tmrRun;
  // Shared so that a tick can keep the decoder alive while events run inside
  // its draw, even if the control ends meanwhile.
  std::shared_ptr<clsGifs> m_Decoder;
  bool m_Loaded = false;
  QVector<std::int32_t> m_FrameDelays;
  std::int32_t m_LastFrame = 0;
  std::int32_t m_CurFrame = 0;
  std::int32_t m_UseDelay = 0;
  std::int32_t m_HoldFrame = -1;
  std::uint32_t m_BackColor = 0x00FFFFFF;
  // The pointer was last seen inside: set by a move inside, cleared by the
  // move or leave that raises MouseLeave. The control tracks the pointer with
  // Qt's leave event instead of grabbing the desktop's mouse.
  bool m_followsPointer = false;

  // The control's device context and the bitmap selected into it, owned here.
  gdi::HDC m_hDC = 0;
  gdi::HBITMAP m_hSurface = 0;
  gdi::HGDIOBJ m_hStockBitmap = 0;
};
