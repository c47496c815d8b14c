#include "button/ROButton.h"

#include "button/FaceLayout.h"
#include "button/ImageBox.h"
#include "button/PictureBox.h"
#include "desktop/AccessibleRole.h"
#include "desktop/BalloonToolTip.h"
#include "desktop/MouseArgs.h"
#include "desktop/Twips.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetricsF>
#include <QPointer>

namespace {

// The skin images im(0) to im(3): disabled, rest, hover, pressed.
const char *const kSkinFiles[4] = {"robutton-disabled.png", "robutton-rest.png",
                                   "robutton-hover.png", "robutton-pressed.png"};

constexpr double kDesignedFaceWidth = 1455;
constexpr double kDesignedFaceHeight = 735;
constexpr double kDesignedPictureSize = 375;
constexpr std::uint32_t kFaceBackground = 0x00D7D7D7;
constexpr std::uint32_t kButtonText = 0x80000012;
constexpr std::uint32_t kToolTipBackground = 0x0000FFFF; // yellow
constexpr int kToolTipMaxWidth = 80;                     // pixels

const Variant kRest = Variant::fromInt(1);

Variant fontValue(const QFont &font) {
  return Variant::fromObject(QVariant::fromValue(font));
}
Variant pictureValue(const Picture &picture) {
  return Variant::fromObject(QVariant::fromValue(picture));
}

} // namespace

ROButton::ROButton(QWidget *parent) : QWidget(parent) {
  Pback = new PictureBox(this);
  Pback->setObjectName(QStringLiteral("Pback"));
  Pback->setBackColor(kFaceBackground);
  // The face takes the keyboard; the control hands the focus on to it, so a
  // host orders the controls in its tab chain and screen readers announce the
  // face as a button named by the caption.
  accessiblerole::setRole(Pback, QAccessible::Button, QString());
  setFocusPolicy(Qt::StrongFocus);
  setFocusProxy(Pback);
  const double dpi = logicalDpiX();
  Pback->setGeometry(0, 0, twips::toPixels(kDesignedFaceWidth, dpi),
                     twips::toPixels(kDesignedFaceHeight, dpi));

  IM1 = new ImageBox(this);
  IM1->setObjectName(QStringLiteral("IM1"));
  const int pictureSide = twips::toPixels(kDesignedPictureSize, dpi);
  IM1->resize(pictureSide, pictureSide);

  for (int i = 0; i < 4; ++i) {
    im[i] = new ImageBox(this);
    im[i]->setObjectName(QStringLiteral("im%1").arg(i));
    im[i]->setPicture(Picture::fromAsset(QString::fromLatin1(kSkinFiles[i])));
  }

  connect(Pback, &PictureBox::MouseMove, this, &ROButton::Pback_MouseMove);
  connect(Pback, &PictureBox::MouseDown, this, &ROButton::Pback_MouseDown);
  connect(Pback, &PictureBox::MouseUp, this, &ROButton::Pback_MouseUp);
  connect(Pback, &PictureBox::Click, this, &ROButton::Pback_Click);
  connect(Pback, &PictureBox::KeyDown, this, &ROButton::Pback_KeyDown);
  connect(Pback, &PictureBox::PointerLeft, this, &ROButton::Pback_PointerLeft);

  PrintB(kRest);
}

QFont ROButton::ambientFont() const {
  return parentWidget() ? parentWidget()->font() : QApplication::font();
}

void ROButton::ReadProperties(const PropertyBag &bag) {
  m_style = bag.ReadProperty(QStringLiteral("style"), Variant()).toInt();
  Pback->setEnabled(bag.ReadProperty(QStringLiteral("Enabled"), Variant()).toBool());
  storeCaption(bag.ReadProperty(QStringLiteral("caption"), Variant::fromString(QStringLiteral("0")))
                   .toString());
  const QVariant font =
      bag.ReadProperty(QStringLiteral("Font"), fontValue(ambientFont())).toObject();
  Pback->setFont(font.metaType() == QMetaType::fromType<QFont>() ? font.value<QFont>()
                                                                 : ambientFont());
  const QVariant picture =
      bag.ReadProperty(QStringLiteral("Picture"), pictureValue(Picture())).toObject();
  setPicture(picture.metaType() == QMetaType::fromType<Picture>() ? picture.value<Picture>()
                                                                  : Picture());
  Pback->setForeColor(static_cast<std::uint32_t>(
      bag.ReadProperty(QStringLiteral("ForeColor"),
                       Variant::fromInt(static_cast<std::int32_t>(kButtonText)))
          .toInt()));
  im[1]->setTag(
      bag.ReadProperty(QStringLiteral("MyToolTip"), Variant::fromString(QString())).toString());
}

void ROButton::WriteProperties(PropertyBag &bag) const {
  bag.WriteProperty(QStringLiteral("style"), Variant::fromInt(m_style), Variant());
  bag.WriteProperty(QStringLiteral("Picture"), pictureValue(picture()), pictureValue(Picture()));
  bag.WriteProperty(QStringLiteral("caption"), Variant::fromString(caption()),
                    Variant::fromString(QStringLiteral("0")));
  bag.WriteProperty(QStringLiteral("Font"), fontValue(captionFont()), fontValue(ambientFont()));
  bag.WriteProperty(QStringLiteral("ForeColor"),
                    Variant::fromInt(static_cast<std::int32_t>(foreColor())),
                    Variant::fromInt(static_cast<std::int32_t>(kButtonText)));
  bag.WriteProperty(QStringLiteral("MyToolTip"), Variant::fromString(myToolTip()),
                    Variant::fromString(QString()));
  bag.WriteProperty(QStringLiteral("Enabled"), Variant::fromBool(faceEnabled()),
                    Variant::fromString(QString()));
}

Picture ROButton::picture() const {
  return IM1->picture();
}

void ROButton::setPicture(const Picture &New_Picture) {
  IM1->setPicture(New_Picture);
  repaintRest();
  emit PropertyChanged(QStringLiteral("Picture"));
}

void ROButton::setCaptionStyle(std::int32_t New_style) {
  m_style = New_style;
  repaintRest();
  emit PropertyChanged(QStringLiteral("style"));
}

QFont ROButton::captionFont() const {
  return Pback->font();
}

void ROButton::setCaptionFont(const QFont &New_Font) {
  Pback->setFont(New_Font);
  emit PropertyChanged(QStringLiteral("Font"));
  repaintRest();
}

std::uint32_t ROButton::foreColor() const {
  return Pback->foreColor();
}

void ROButton::setForeColor(std::uint32_t New_ForeColor) {
  Pback->setForeColor(New_ForeColor);
  emit PropertyChanged(QStringLiteral("ForeColor"));
  repaintRest();
}

bool ROButton::faceEnabled() const {
  return Pback->isEnabledTo(this);
}

void ROButton::setFaceEnabled(bool New_Enabled) {
  Pback->setEnabled(New_Enabled);
  emit PropertyChanged(QStringLiteral("Enabled"));
  repaintRest();
}

QString ROButton::caption() const {
  return Pback->tag();
}

void ROButton::storeCaption(const QString &text) {
  Pback->setTag(text);
  // Spoken without the leading spaces that place the caption on the face.
  Pback->setAccessibleName(text.simplified());
}

void ROButton::setCaption(const QString &New_caption) {
  storeCaption(New_caption);
  repaintRest();
  emit PropertyChanged(QStringLiteral("caption"));
}

QString ROButton::myToolTip() const {
  return im[1]->tag();
}

void ROButton::setMyToolTip(const QString &New_MyToolTip) {
  im[1]->setTag(New_MyToolTip);
  AssignToolTip(Pback, im[1]->tag());
  emit PropertyChanged(QStringLiteral("MyToolTip"));
}

void ROButton::setToolTipSource(BalloonToolTip::TextSource source) {
  m_toolTipSource = std::move(source);
  AssignToolTip(Pback, im[1]->tag());
}

void ROButton::repaintRest() {
  PrintB(kRest);
}

void ROButton::PrintB(const Variant &VV) {
  Pback->Cls();
  const int index = VV == kRest ? (Pback->isEnabled() ? 1 : 0) : static_cast<short>(VV.toInt());
  if (index < 0 || index > 3)
    return;
  const QImage &skin = im[index]->picture().forRatio(Pback->devicePixelRatioF());
  for (const facelayout::Piece &piece :
       facelayout::ninePieces(Pback->scaleWidth(), Pback->scaleHeight()))
    Pback->PaintPicture(skin, piece.dest, piece.source);
  SetText(Variant::fromString(Pback->tag()));
}

// Measures with the control surface's own font, not the Font property, and
// prints in the face's font and colour. None of the steps can fail: a picture
// that did not load is no picture, and every place is a finite division.
void ROButton::SetText(const Variant &caption) {
  const QString text = caption.toString();
  const double tpp = Pback->twipsPerPixel();
  const Picture &picture = IM1->picture();
  const double pw = static_cast<double>(twips::roundHalfEven(IM1->width() * tpp));
  const double ph = static_cast<double>(twips::roundHalfEven(IM1->height() * tpp));
  const QFontMetricsF metrics(font(), Pback);
  const double tw = metrics.horizontalAdvance(text) * tpp;
  const double th = metrics.height() * tpp;

  const facelayout::CaptionPlan plan =
      facelayout::planCaption(!picture.isNull(), text.isEmpty(), m_style, Pback->scaleWidth(),
                              Pback->scaleHeight(), pw, ph, tw, th);
  if (plan.drawPicture)
    Pback->PaintPicture(picture.forRatio(Pback->devicePixelRatioF()),
                        QRectF(plan.picture, QSizeF(pw, ph)),
                        QRectF(0, 0, picture.image.width() * tpp, picture.image.height() * tpp));
  if (plan.movePrintPos)
    Pback->setPrintPos(plan.printPos);
  if (plan.printCaption)
    Pback->Print(text);
}

void ROButton::AssignToolTip(QWidget *hTarget, const QString &sMessage) {
  if (!hTarget)
    return;
  const auto earlier = hTarget->findChildren<BalloonToolTip *>(Qt::FindDirectChildrenOnly);
  qDeleteAll(earlier);
  auto *tip = new BalloonToolTip(hTarget);
  tip->addTool(hTarget->rect(), sMessage);
  tip->setMaxTipWidth(kToolTipMaxWidth);
  tip->setTipBkColor(kToolTipBackground);
  tip->setTipTextColor(0);
  tip->setTextSource(m_toolTipSource);
}

void ROButton::UserControl_Resize() {
  Pback->setGeometry(0, 0, width(), height());
  repaintRest();
}

void ROButton::resizeEvent(QResizeEvent *) {
  UserControl_Resize();
}

void ROButton::showEvent(QShowEvent *) {
  AssignToolTip(Pback, im[1]->tag());
  repaintRest();
}

void ROButton::changeEvent(QEvent *event) {
  // Disabled through QWidget::setEnabled (or a disabled ancestor): the face
  // cannot take input any more and shows so.
  if (event->type() == QEvent::EnabledChange)
    repaintRest();
  QWidget::changeEvent(event);
}

void ROButton::Pback_MouseMove(short &Button, short &Shift, float &X, float &Y) {
  const QPointer<ROButton> alive(this);
  emit MouseMove(Button, Shift, X, Y);
  if (!alive)
    return;
  if (twips::isInside(X, Y, Pback->scaleWidth(), Pback->scaleHeight())) {
    if (!bHover) {
      PrintB(Variant::fromInt(2));
      bHover = true;
    }
    m_followsPointer = true;
  } else {
    pointerOutside();
  }
}

void ROButton::pointerOutside() {
  repaintRest();
  bHover = false;
  m_followsPointer = false;
}

// Once the pointer is off the face Qt reports no move to it (there is no
// lasting grab), so the leave stands for the first move outside: it raises
// MouseMove with the pointer's place and ends the hover whatever that place
// is, since the pointer may still be over the face when a modal window blocks
// this one or the face is hidden. A leave after the face already saw the
// pointer outside (a press dragged off it, then released) raises nothing.
void ROButton::Pback_PointerLeft() {
  if (!m_followsPointer)
    return;
  m_followsPointer = false;
  if (!Pback->isEnabled())
    return;
  const QPoint at = Pback->mapFromGlobal(QCursor::pos());
  const double tpp = Pback->twipsPerPixel();
  short Button = static_cast<short>(mouseargs::buttonCode(QGuiApplication::mouseButtons()));
  short Shift = static_cast<short>(mouseargs::shiftCode(QGuiApplication::keyboardModifiers()));
  float X = static_cast<float>(at.x() * tpp), Y = static_cast<float>(at.y() * tpp);
  const QPointer<ROButton> alive(this);
  emit MouseMove(Button, Shift, X, Y);
  if (alive)
    pointerOutside();
}

void ROButton::Pback_MouseDown(short &Button, short &Shift, float &X, float &Y) {
  const QPointer<ROButton> alive(this);
  emit MouseDown(Button, Shift, X, Y);
  if (!alive)
    return;
  if (Button == 1) {
    PrintB(Variant::fromInt(3));
    bLeftDown = true;
  } else {
    bLeftDown = false;
  }
}

void ROButton::Pback_MouseUp(short &Button, short &Shift, float &X, float &Y) {
  const QPointer<ROButton> alive(this);
  emit MouseUp(Button, Shift, X, Y);
  if (!alive)
    return;
  bHover = false;
  repaintRest();
}

void ROButton::Pback_Click() {
  if (bLeftDown)
    emit Click();
}

// Enter acts as a click of the face, and Space the same: both click only
// after a left press on the face (bLeftDown), the same rule as the mouse.
void ROButton::Pback_KeyDown(short &KeyCode, short &) {
  if (KeyCode == 13 || KeyCode == 32)
    Pback_Click();
}
