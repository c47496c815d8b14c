#pragma once

#include "desktop/BalloonToolTip.h"
#include "desktop/Picture.h"
#include "desktop/PropertyBag.h"
#include "desktop/Variant.h"

#include <QFont>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>

class ImageBox;
class PictureBox;

// The skinned push button behind every command button of the windows.
//
// Children: `Pback`, the face, covers the control and takes all input; it
// keeps what is drawn (retained drawing) and holds the font, text colour,
// enabled state and caption (its tag). `IM1`, hidden, holds the user picture
// at its natural size. `im(0)` to `im(3)`, hidden, hold the disabled, rest,
// hover and pressed skin images; the tag of `im(1)` holds the tooltip text.
//
// The host sets the control's geometry in pixels; the face follows it on
// every resize. The face draws at the screen's device pixel ratio, from the
// "@2x" skin images where the ratio is above 1. The control's focus goes to
// the face (its focus proxy), which assistive technologies see as a button
// named by the caption. Mouse coordinates in the events are twips on the face. The
// mouse events carry their values by reference and are raised before the
// button's own handling, so a handler connected directly (the default for
// objects of one thread) may change what the button then uses.
//
// The button never grabs the mouse: it sees the pointer arrive by its moves
// and leave by Qt's leave event (plus the implicit grab that a press gives
// until the release), so a window it opens, modal or not, takes the mouse
// as usual.
//
// Properties, each with the stored key and notification name in quotes:
//   picture()/setPicture            "Picture"  IM1's picture
//   captionStyle()/setCaptionStyle  "style"    0 picture left of caption, 1 above
//   captionFont()/setCaptionFont    "Font"     Pback's font, used for printing only
//   foreColor()/setForeColor        "ForeColor" Pback's text colour, 0x00BBGGRR
//   faceEnabled()/setFaceEnabled    "Enabled"  Pback's own enabled state
//   caption()/setCaption            "caption"  Pback's tag
//   myToolTip()/setMyToolTip        "MyToolTip" im(1)'s tag
// The Enabled property acts on the face alone and is deliberately not
// QWidget::setEnabled: that one keeps Qt's meaning (the whole control takes
// no input) and leaves the stored property alone; either way the face shows
// the disabled look while it cannot take input.
class ROButton : public QWidget {
  Q_OBJECT
public:
  explicit ROButton(QWidget *parent = nullptr);

  // Load and save through the host's property bag. Reading takes "style",
  // "Enabled", "caption", "Font", "Picture", "ForeColor", "MyToolTip" in this
  // order and stores the values straight, but the picture goes through
  // setPicture (repaint, notification). Writing takes "style", "Picture",
  // "caption", "Font", "ForeColor", "MyToolTip", "Enabled"; "Enabled" is
  // always written. A stored value of the wrong kind for "Font" or "Picture"
  // reads as the default.
  void ReadProperties(const PropertyBag &bag);
  void WriteProperties(PropertyBag &bag) const;

  // Every setter stores, repaints the rest look (or registers the tooltip)
  // and emits PropertyChanged with the property's name, also when the value
  // is unchanged.
  Picture picture() const;
  void setPicture(const Picture &New_Picture);
  std::int32_t captionStyle() const { return m_style; }
  void setCaptionStyle(std::int32_t New_style);
  QFont captionFont() const;
  void setCaptionFont(const QFont &New_Font);
  std::uint32_t foreColor() const;
  void setForeColor(std::uint32_t New_ForeColor);
  bool faceEnabled() const;
  void setFaceEnabled(bool New_Enabled);
  QString caption() const;
  void setCaption(const QString &New_caption);
  QString myToolTip() const;
  void setMyToolTip(const QString &New_MyToolTip);
  // A tooltip whose text is computed each time it is about to show, in place
  // of MyToolTip (which stays stored as it is); null to go back to MyToolTip.
  // Not a stored property: the holder sets it at run time.
  void setToolTipSource(BalloonToolTip::TextSource source);

  // Repaints the whole face: 1 rest (disabled look while the face cannot take
  // input), 2 hover, 3 pressed, 0 disabled. Any other index leaves the face
  // cleared, without skin, picture or caption.
  void PrintB(const Variant &VV);
  // Draws the picture and `caption` over the face (called by PrintB).
  void SetText(const Variant &caption);
  // Gives `hTarget` a balloon tooltip over its whole current rectangle,
  // replacing one given earlier; an empty message never shows.
  void AssignToolTip(QWidget *hTarget, const QString &sMessage);
  // Fits the face to the control and repaints the rest look.
  void UserControl_Resize();

  // The interaction state, for hosts and tests.
  bool hoverFlag() const { return bHover; }
  bool leftDownFlag() const { return bLeftDown; }
  PictureBox *face() const { return Pback; }

signals:
  void Click();
  void MouseDown(short &Button, short &Shift, float &X, float &Y);
  void MouseUp(short &Button, short &Shift, float &X, float &Y);
  void MouseMove(short &Button, short &Shift, float &X, float &Y);
  void PropertyChanged(const QString &name);

protected:
  void resizeEvent(QResizeEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  void Pback_MouseMove(short &Button, short &Shift, float &X, float &Y);
  void Pback_MouseDown(short &Button, short &Shift, float &X, float &Y);
  void Pback_MouseUp(short &Button, short &Shift, float &X, float &Y);
  void Pback_Click();
  void Pback_KeyDown(short &KeyCode, short &Shift);
  void Pback_PointerLeft();
  // The move outside the face: rest look, no hover, the pointer let go.
  void pointerOutside();
  void repaintRest();
  // Stores the caption in Pback's tag and names the face after it.
  void storeCaption(const QString &text);
  QFont ambientFont() const;

  PictureBox *Pback;
  ImageBox *IM1;
  std::array<ImageBox *, 4> im;
  BalloonToolTip::TextSource m_toolTipSource;
  std::int32_t m_style = 0;
  bool bHover = false;
  bool bLeftDown = false;
  // The face follows the pointer: set by every move inside, cleared by the
  // move or leave that finds it outside. It stands for the mouse capture that
  // the button would otherwise hold, without holding the desktop's mouse.
  bool m_followsPointer = false;
};
