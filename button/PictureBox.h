#pragma once

#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <cstdint>

// A picture box with retained drawing: everything is drawn into an image that
// the box keeps and that every repaint shows, so drawn content stays until the
// next Cls(). The kept image has the device's resolution: the box's size in
// logical pixels (at the screen's logical DPI) times its device pixel ratio.
// Places and sizes of the drawing operations are twips of the box.
//
// The box reports its input as events in the form the controls use: mouse
// buttons 1 (left), 2 (right), 4 (middle); shift state 1 (Shift), 2 (Ctrl),
// 4 (Alt); X and Y in twips from the box's top-left corner; all by reference,
// so that a handler can change what later handlers see. A press and a release
// on the box, with the release inside it, report Click after MouseUp; the
// second press of a double click reports nothing, so a double click is one
// Click. A disabled box reports no mouse or key input (Qt delivers none to
// it). The box never grabs the mouse: a press holds it only until the release
// (Qt's implicit grab), and PointerLeft tells when the pointer has gone.
class PictureBox : public QWidget {
  Q_OBJECT
public:
  explicit PictureBox(QWidget *parent = nullptr);

  // Twips per pixel at this box's logical DPI (15 at 96 DPI).
  double twipsPerPixel() const;
  // The box's size in twips, single precision.
  float scaleWidth() const;
  float scaleHeight() const;

  void setBackColor(std::uint32_t colour) { m_backColor = colour; }
  // 0x00BBGGRR or a system colour; used by Print.
  std::uint32_t foreColor() const { return m_foreColor; }
  void setForeColor(std::uint32_t colour) { m_foreColor = colour; }
  // Free text the owner keeps on the box.
  const QString &tag() const { return m_tag; }
  void setTag(const QString &text) { m_tag = text; }
  // The print position, twips.
  void setPrintPos(const QPointF &position) { m_printPos = position; }

  // Fills the kept image with the background colour and sets the print
  // position to (0, 0).
  void Cls();
  // Copies `source` (twips of the image, at this box's twips per logical
  // pixel; an image's devicePixelRatio gives its pixels per logical pixel) of
  // `image`, scaled without smoothing, onto `dest` (twips of the box). Alpha
  // blends, so transparent pixels leave the box unchanged. A rectangle with a
  // zero or negative extent draws nothing, and so does a null image.
  void PaintPicture(const QImage &image, const QRectF &dest, const QRectF &source);
  // Prints `text` in the box's font and ForeColor with its top-left corner at
  // the print position, without filling behind the glyphs; the print position
  // then moves to the start of the next line.
  void Print(const QString &text);

  // The kept image (what the box shows), devicePixelRatio as the box's.
  const QImage &image() const { return m_canvas; }

signals:
  void MouseDown(short &Button, short &Shift, float &X, float &Y);
  void MouseUp(short &Button, short &Shift, float &X, float &Y);
  void MouseMove(short &Button, short &Shift, float &X, float &Y);
  void Click();
  // KeyCode: 13 for Return and Enter, the character code for letters, digits
  // and space, 0 for every other key.
  void KeyDown(short &KeyCode, short &Shift);
  // The pointer left the box, or the box stopped getting the pointer's input
  // while under it (hidden, or its window blocked by a modal one). Reported
  // also while the box is disabled. During a press it comes only after the
  // release, since until then every move reaches the box.
  void PointerLeft();

protected:
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void leaveEvent(QEvent *event) override;

private:
  struct MouseValues {
    short button, shift;
    float x, y;
  };
  // The event's values as the box reports them; `buttons` is the button that
  // changed for a press or release, the buttons held for a move.
  MouseValues mouseValues(const QMouseEvent *event, Qt::MouseButtons buttons) const;
  void fitCanvas();
  // A place in twips of the box as device pixels of the kept image.
  double toDevicePixels(double twipsValue) const;

  QImage m_canvas;
  std::uint32_t m_backColor = 0x00D7D7D7;
  std::uint32_t m_foreColor = 0x80000012;
  QString m_tag;
  QPointF m_printPos;
  bool m_pressedHere = false;
};
