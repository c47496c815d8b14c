// The skinned push button: persistence through the property bag, the face it
// paints, where picture and caption land, and its answers to real mouse and
// key events.
#include "button/ROButton.h"
#include "button/PictureBox.h"
#include "desktop/BalloonToolTip.h"
#include "desktop/Colour.h"
#include "desktop/FormDefinition.h"
#include "desktop/Twips.h"

#include <QDialog>
#include <QFontMetricsF>
#include <QJsonObject>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The default foreColor of a new button, which colour::toQColor turns into the text pen colour.
constexpr std::uint32_t kButtonText = 0x80000012;
// The grey the face shows wherever a skin pixel is fully transparent.
const QColor kFaceBackground(0xD7, 0xD7, 0xD7);

// The JSON shapes that PropertyBag::fromJson reads as a font value and as a picture value.
QJsonObject fontJson(const char *name, double size) {
  return QJsonObject{{"type", "font"}, {"name", name}, {"size", size}};
}

QJsonObject pictureJson(const char *file) {
  return QJsonObject{{"type", "picture"}, {"file", file}};
}

// Loads the form definition from the resource assets and takes one control's bag from it.
PropertyBag storedBag(const char *form, const char *control) {
  return FormDefinition::load(QStringLiteral(":/assets/") + QLatin1String(form))
      .bag(QLatin1String(control));
}

// Index 0 is disabled, 1 rest, 2 hover and 3 pressed, the same numbers PrintB takes for its looks.
QImage skin(int index) {
  const char *files[] = {"robutton-disabled.png", "robutton-rest.png", "robutton-hover.png",
                         "robutton-pressed.png"};
  return QImage(QStringLiteral(":/assets/") + QLatin1String(files[index]));
}

// A skin pixel as the face shows it: transparent pixels show the background.
QColor onFace(const QColor &pixel) {
  return pixel.alpha() == 0 ? kFaceBackground : pixel;
}

QColor facePixel(const ROButton &button, int x, int y) {
  return button.face()->image().pixelColor(x, y);
}

// Which skin image the face shows, told by the middle of its right column,
// where every skin has its own grey; "bare" when no skin was drawn.
std::string lookOf(const ROButton &button) {
  const QSize size = button.face()->image().size();
  // The right column of the face is the skin's last column, x = 17, stretched. Its middle row
  // holds a grey that differs between the skins; for example, hover has 92 and pressed has 171.
  const QColor c = facePixel(button, size.width() - 1, size.height() / 2);
  for (int i = 0; i < 4; ++i)
    if (onFace(skin(i).pixelColor(17, 10)) == c)
      return std::vector<std::string>{"disabled", "rest", "hover", "pressed"}[i];
  // "unknown" means the face holds a colour that matches no skin and is not the bare background
  // either.
  return c == kFaceBackground ? "bare" : "unknown";
}

// 1665 x 315 twips, the size of ROButton1.
std::unique_ptr<ROButton> sizedButton(QWidget *host, const QString &caption = QString()) {
  // 111 x 21 pixels is 1665 x 315 twips at 15 twips per pixel. UserControl_Resize is called
  // directly because Qt postpones resize events for a widget that is not shown, so without the
  // call the face would not yet be fitted.
  auto button = std::make_unique<ROButton>(host);
  button->setGeometry(40, 30, 111, 21);
  button->UserControl_Resize();
  // A null caption leaves the button's own caption in place, whereas an empty but non-null string
  // would set it to empty.
  if (!caption.isNull())
    button->setCaption(caption);
  return button;
}

} // namespace

// ---------------------------------------------------------------- persistence

TEST(ROButtonProperties, NewInstanceState) {
  QWidget host;
  ROButton button(&host);
  // A new instance holds these defaults until a bag or a setter changes them.
  EXPECT_EQ(button.captionStyle(), 0);
  EXPECT_TRUE(button.picture().isNull());
  EXPECT_TRUE(button.faceEnabled());
  EXPECT_EQ(button.caption(), QString());
  EXPECT_EQ(button.myToolTip(), QString());
  EXPECT_EQ(button.foreColor(), kButtonText);
  EXPECT_EQ(button.captionFont(), host.font());
  EXPECT_FALSE(button.hoverFlag());
  EXPECT_FALSE(button.leftDownFlag());
  // The face starts at its designed 1455 x 735 twips, painted in the rest look.
  EXPECT_EQ(button.face()->size(), QSize(97, 49));
  EXPECT_EQ(lookOf(button), "rest");
}

TEST(ROButtonProperties, StoredInstancesLoad) {
  struct Case {
    const char *form, *name, *caption;
    int pictureSide; // 0: no picture
  };
  // pictureSide is the side of the loaded picture in pixels, 16 or 32; 0 means the control stores
  // no picture.
  const Case cases[] = {
      {"Form1.json", "ROButton1", "拷贝 选择文字", 16},
      {"Form1.json", "ROButton2", "改 名 ！", 32},
      {"Form1.json", "AboutButton1", " Web", 0},
      {"Form1.json", "AboutButton2", "  Me", 0},
      {"Form2.json", "Abtton1", " Exit", 0},
  };
  QWidget host;
  for (const Case &k : cases) {
    SCOPED_TRACE(k.name);
    ROButton button(&host);
    button.ReadProperties(storedBag(k.form, k.name));
    EXPECT_EQ(button.caption(), QString::fromUtf8(k.caption));
    EXPECT_TRUE(button.faceEnabled());
    EXPECT_EQ(button.captionStyle(), 0);
    EXPECT_EQ(button.foreColor(), kButtonText);
    EXPECT_EQ(button.myToolTip(), QString());
    EXPECT_EQ(button.captionFont().family(), "MS Sans Serif");
    EXPECT_DOUBLE_EQ(button.captionFont().pointSizeF(), 8.25);
    EXPECT_EQ(button.picture().isNull(), k.pictureSide == 0);
    if (k.pictureSide) {
      EXPECT_EQ(button.picture().image.size(), QSize(k.pictureSide, k.pictureSide));
    }
  }
}

TEST(ROButtonProperties, ReadingABag) {
  struct Case {
    const char *name;
    QJsonObject stored;
    bool enabled;
    const char *caption;
    int style;
    std::uint32_t foreColor;
    const char *toolTip;
  };
  // Reading falls back to its own defaults, which differ from a new instance's: a missing
  // "enabled" loads as false and a missing caption loads as "0". Keys are matched in any letter
  // case.
  const Case cases[] = {
      {"missing enabled loads disabled", {{"caption", "Go"}}, false, "Go", 0, kButtonText, ""},
      {"missing caption shows 0", {{"enabled", true}}, true, "0", 0, kButtonText, ""},
      {"enabled stored as False",
       {{"enabled", false}, {"caption", ""}},
       false,
       "",
       0,
       kButtonText,
       ""},
      {"keys in another case are found",
       {{"ENABLED", true},
        {"Caption", "Go"},
        {"STYLE", 1},
        {"forecolor", 255},
        {"mytooltip", "tip"},
        {"FONT", fontJson("Courier", 12)},
        {"pIcTuRe", pictureJson("copy16.png")}},
       true,
       "Go",
       1,
       255,
       "tip"},
  };
  QWidget host;
  for (const Case &k : cases) {
    SCOPED_TRACE(k.name);
    ROButton button(&host);
    button.ReadProperties(PropertyBag::fromJson(k.stored));
    EXPECT_EQ(button.faceEnabled(), k.enabled);
    EXPECT_EQ(button.caption(), QString::fromUtf8(k.caption));
    EXPECT_EQ(button.captionStyle(), k.style);
    EXPECT_EQ(button.foreColor(), k.foreColor);
    EXPECT_EQ(button.myToolTip(), QString::fromUtf8(k.toolTip));
  }
  // The one with every key read the font and picture too.
  ROButton button(&host);
  // The fourth case is read again to check the font and picture, which the table does not cover.
  button.ReadProperties(PropertyBag::fromJson(cases[3].stored));
  EXPECT_EQ(button.captionFont().family(), "Courier");
  EXPECT_EQ(button.picture().source, "copy16.png");
  EXPECT_FALSE(button.picture().isNull());
}

TEST(ROButtonProperties, ReadOrderAndOnlyThePictureNotifies) {
  QWidget host;
  ROButton button(&host);
  QSignalSpy changes(&button, &ROButton::PropertyChanged);
  const PropertyBag bag = storedBag("Form1.json", "ROButton1");
  button.ReadProperties(bag);
  // readLog records the order in which the button asks for keys.
  EXPECT_EQ(bag.readLog(), QStringList({"style", "Enabled", "caption", "Font", "Picture",
                                        "ForeColor", "MyToolTip"}));
  // Of all the values read, only the picture raises PropertyChanged.
  ASSERT_EQ(changes.count(), 1);
  EXPECT_EQ(changes.at(0).at(0).toString(), "Picture");
  // No tooltip is registered while loading.
  EXPECT_EQ(button.face()->findChildren<BalloonToolTip *>().size(), 0);
}

TEST(ROButtonProperties, WritingABag) {
  struct Case {
    const char *name;
    std::function<void(ROButton &)> setUp;
    QStringList keys;
  };
  // Only values that differ from the read defaults are written, except Enabled, which is always
  // written. A caption of "0" equals the read default and is left out, while a new instance's
  // empty caption differs from "0" and is written. The last case shows the full write order, which
  // is not the read order.
  const Case cases[] = {
      {"a stored instance saves what it loaded",
       [](ROButton &b) { b.ReadProperties(storedBag("Form1.json", "ROButton1")); },
       {"Picture", "caption", "Font", "Enabled"}},
      {"defaults are not written, Enabled always is",
       [](ROButton &b) { b.setCaption("0"); },
       {"Enabled"}},
      {"a new instance saves its empty caption", [](ROButton &) {}, {"caption", "Enabled"}},
      {"every property differs: the write order",
       [](ROButton &b) {
         b.setFaceEnabled(false);
         b.setMyToolTip("tip");
         b.setForeColor(255);
         b.setCaptionFont(QFont("Courier", 12));
         b.setCaption("Go");
         b.setPicture(Picture::fromAsset("copy16.png"));
         b.setCaptionStyle(1);
       },
       {"style", "Picture", "caption", "Font", "ForeColor", "MyToolTip", "Enabled"}},
  };
  QWidget host;
  for (const Case &k : cases) {
    SCOPED_TRACE(k.name);
    ROButton button(&host);
    k.setUp(button);
    PropertyBag bag;
    button.WriteProperties(bag);
    EXPECT_EQ(bag.keys(), k.keys);
  }
}

TEST(ROButtonProperties, ADisabledButtonSavesFalse) {
  QWidget host;
  ROButton button(&host);
  button.setFaceEnabled(false);
  PropertyBag bag;
  button.WriteProperties(bag);
  // The default of 7 would come back if Enabled were missing, and the Boolean kind shows it was
  // stored as a boolean rather than a number.
  const Variant saved = bag.ReadProperty("Enabled", Variant::fromInt(7));
  EXPECT_EQ(saved.kind(), Variant::Kind::Boolean);
  EXPECT_FALSE(saved.toBool());
}

TEST(ROButtonProperties, SaveAndLoadAgainThroughJson) {
  QWidget host;
  ROButton original(&host);
  original.ReadProperties(storedBag("Form1.json", "ROButton2"));
  original.setCaptionStyle(1);
  original.setForeColor(0x00336699);
  original.setMyToolTip("改名");
  PropertyBag bag;
  original.WriteProperties(bag);

  ROButton copy(&host);
  // The bag goes through JSON and back before reading, so every property has to survive
  // serialisation.
  copy.ReadProperties(PropertyBag::fromJson(bag.toJson()));
  EXPECT_EQ(copy.caption(), original.caption());
  EXPECT_EQ(copy.captionStyle(), 1);
  EXPECT_EQ(copy.foreColor(), 0x00336699u);
  EXPECT_EQ(copy.myToolTip(), "改名");
  EXPECT_EQ(copy.faceEnabled(), true);
  EXPECT_EQ(copy.captionFont().family(), "MS Sans Serif");
  EXPECT_EQ(copy.picture(), original.picture());
}

// Each setter stores, then repaints the rest look before or after its
// notification (the tooltip setter registers instead), also when the value
// is the one already held.
TEST(ROButtonProperties, SettersRepaintAndNotifyInOrder) {
  struct Case {
    const char *property;
    std::function<void(ROButton &)> set;
    const char *lookAtNotification; // "rest": repainted first
    const char *lookAfter;
  };
  const Case cases[] = {
      {"Picture", [](ROButton &b) { b.setPicture(Picture::fromAsset("copy16.png")); }, "rest",
       "rest"},
      {"style", [](ROButton &b) { b.setCaptionStyle(0); }, "rest", "rest"},
      {"Font", [](ROButton &b) { b.setCaptionFont(b.captionFont()); }, "hover", "rest"},
      {"ForeColor", [](ROButton &b) { b.setForeColor(b.foreColor()); }, "hover", "rest"},
      {"Enabled", [](ROButton &b) { b.setFaceEnabled(true); }, "hover", "rest"},
      {"caption", [](ROButton &b) { b.setCaption("Go"); }, "rest", "rest"},
      {"MyToolTip", [](ROButton &b) { b.setMyToolTip("tip"); }, "hover", "hover"},
  };
  QWidget host;
  for (const Case &k : cases) {
    SCOPED_TRACE(k.property);
    auto button = sizedButton(&host);
    std::vector<std::pair<QString, std::string>> seen;
    QObject::connect(button.get(), &ROButton::PropertyChanged,
                     [&](const QString &name) { seen.emplace_back(name, lookOf(*button)); });
    for (int round = 0; round < 2; ++round) {
      button->PrintB(Variant::fromInt(2));
      k.set(*button);
      EXPECT_EQ(lookOf(*button), k.lookAfter);
    }
    ASSERT_EQ(seen.size(), 2u);
    for (const auto &[name, look] : seen) {
      EXPECT_EQ(name, k.property);
      EXPECT_EQ(look, k.lookAtNotification);
    }
  }
}

TEST(ROButtonProperties, TheToolTipSetterRegistersOneBalloon) {
  QWidget host;
  auto button = sizedButton(&host);
  // Setting the tooltip twice leaves a single balloon carrying the latest text, with the face's
  // rectangle at the time of the call.
  button->setMyToolTip("first");
  button->setMyToolTip("second");
  const auto balloons = button->face()->findChildren<BalloonToolTip *>();
  ASSERT_EQ(balloons.size(), 1);
  EXPECT_EQ(balloons[0]->text(), "second");
  EXPECT_EQ(balloons[0]->toolRect(), QRect(0, 0, 111, 21));
}

// ---------------------------------------------------------------- the face

TEST(ROButtonFace, PrintBChoosesTheSkin) {
  struct Case {
    bool enabled;
    int VV;
    const char *look;
  };
  // A disabled face turns only look 1 (rest) into disabled. Look 0 is always disabled, looks 2 and
  // 3 ignore the enabled flag, and values outside 0 to 3 draw no skin, leaving the bare
  // background.
  const Case cases[] = {
      {true, 1, "rest"},  {false, 1, "disabled"}, {true, 0, "disabled"}, {false, 0, "disabled"},
      {true, 2, "hover"}, {false, 2, "hover"},    {true, 3, "pressed"},  {false, 3, "pressed"},
      {true, 4, "bare"},  {true, -1, "bare"},
  };
  QWidget host;
  for (const Case &k : cases) {
    SCOPED_TRACE(testing::Message() << "enabled " << k.enabled << ", look " << k.VV);
    auto button = sizedButton(&host);
    button->setFaceEnabled(k.enabled);
    button->PrintB(Variant::fromInt(k.VV));
    EXPECT_EQ(lookOf(*button), k.look);
  }
}

// The four skin pictures as generated: 18 x 21, transparent exactly at the
// described corner pixels (none for the pressed bitmap), and the described
// greys of fill, outline and shadow.
TEST(ROButtonFace, TheSkinPictures) {
  struct Case {
    int index;
    int transparentPixels;
    std::vector<std::pair<QPoint, QColor>> samples;
  };
  const Case cases[] = {
      {0, 4, {{{9, 10}, QColor(247, 244, 239)}, {{9, 0}, QColor(198, 195, 190)}}},
      {1,
       12,
       {{{9, 10}, QColor(250, 250, 250)},
        {{9, 0}, QColor(119, 119, 119)},
        {{1, 1}, QColor(126, 126, 126)}}},
      {2,
       12,
       {{{9, 10}, Qt::white},
        {{0, 10}, QColor(143, 143, 143)},
        {{15, 10}, QColor(244, 244, 244)},
        {{16, 10}, QColor(209, 209, 209)},
        {{17, 10}, QColor(92, 92, 92)},
        {{9, 20}, QColor(92, 92, 92)}}},
      {3,
       0,
       {{{9, 10}, Qt::white},
        {{9, 0}, QColor(134, 134, 134)},
        {{9, 1}, QColor(221, 221, 221)},
        {{9, 2}, QColor(247, 247, 247)},
        {{17, 10}, QColor(171, 171, 171)},
        {{9, 20}, QColor(171, 171, 171)},
        {{0, 0}, QColor(214, 214, 214)},
        {{17, 20}, QColor(214, 214, 214)}}},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(testing::Message() << "im(" << k.index << ")");
    const QImage image = skin(k.index);
    ASSERT_EQ(image.size(), QSize(18, 21));
    // Only the pressed skin, index 3, has no alpha channel, which is why it also counts no
    // transparent pixels.
    EXPECT_EQ(image.hasAlphaChannel(), k.index != 3);
    int transparent = 0;
    for (int y = 0; y < 21; ++y)
      for (int x = 0; x < 18; ++x)
        transparent += image.pixelColor(x, y).alpha() == 0 ? 1 : 0;
    EXPECT_EQ(transparent, k.transparentPixels);
    for (const auto &[at, colour] : k.samples)
      EXPECT_EQ(image.pixelColor(at), colour) << at.x() << "," << at.y();
  }
}

// QWidget::setEnabled keeps Qt's meaning: the whole control takes no input
// and shows the disabled look, but the stored Enabled property is the face's
// own and stays True.
TEST(ROButtonFace, DisablingTheWholeControl) {
  QWidget host;
  auto button = sizedButton(&host);
  // Qt's setEnabled only changes what the face shows; the stored Enabled property is checked
  // through WriteProperties and stays true.
  button->setEnabled(false);
  EXPECT_EQ(lookOf(*button), "disabled");
  EXPECT_TRUE(button->faceEnabled());
  PropertyBag bag;
  button->WriteProperties(bag);
  EXPECT_TRUE(bag.ReadProperty("Enabled").toBool());
  button->setEnabled(true);
  EXPECT_EQ(lookOf(*button), "rest");
}

// Corners are copied 1:1 at any size; transparent icon corners show the face
// background, the opaque pressed skin its own corner grey.
TEST(ROButtonFace, CornersKeepTheirShape) {
  // The skin is 18 x 21, so the far corners come from columns 15 to 17 and rows 18 to 20. On a
  // face of width W, pixel W - 3 + dx therefore maps to skin column 15 + dx. The small size leaves
  // little room between the corners.
  const QSize sizes[] = {{31, 11}, {116, 46}}; // 465 x 165 and 1740 x 690 twips
  QWidget host;
  for (const QSize &size : sizes) {
    ROButton button(&host);
    button.resize(size);
    button.UserControl_Resize();
    for (int look = 0; look < 4; ++look) {
      SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << " look " << look);
      button.PrintB(Variant::fromInt(look));
      const QImage image = skin(look);
      for (int dx = 0; dx < 3; ++dx)
        for (int dy = 0; dy < 3; ++dy) {
          EXPECT_EQ(facePixel(button, dx, dy), onFace(image.pixelColor(dx, dy)));
          EXPECT_EQ(facePixel(button, size.width() - 3 + dx, size.height() - 3 + dy),
                    onFace(image.pixelColor(15 + dx, 18 + dy)));
          EXPECT_EQ(facePixel(button, size.width() - 3 + dx, dy),
                    onFace(image.pixelColor(15 + dx, dy)));
          EXPECT_EQ(facePixel(button, dx, size.height() - 3 + dy),
                    onFace(image.pixelColor(dx, 18 + dy)));
        }
      // The middle of the top edge and the centre come from the stretched middles.
      EXPECT_EQ(facePixel(button, size.width() / 2, 0), onFace(image.pixelColor(9, 0)));
      EXPECT_EQ(facePixel(button, size.width() / 2, size.height() / 2),
                onFace(image.pixelColor(9, 10)));
    }
    button.PrintB(Variant::fromInt(1));
    // Rest has a transparent corner, which shows the background; pressed is opaque and shows its
    // own corner grey, 214.
    EXPECT_EQ(facePixel(button, 0, 0), kFaceBackground);
    button.PrintB(Variant::fromInt(3));
    EXPECT_EQ(facePixel(button, 0, 0), QColor(214, 214, 214));
  }
}

TEST(ROButtonFace, RetainedDrawingSurvivesARepaint) {
  QWidget host;
  auto button = sizedButton(&host, "Go");
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  button->PrintB(Variant::fromInt(3));
  // Once the window has really painted, the grab equals the stored face image, so painting shows
  // the retained drawing and does not redraw it. The grab is converted to RGB32 so the two images
  // compare on pixels.
  const QImage grabbed = button->face()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(grabbed, button->face()->image());
}

// ---------------------------------------------------------------- caption

namespace {

// The face of `button` as the rest skin with nothing on it.
QImage bareRestFace(QWidget *host, const QSize &size) {
  // A throwaway button of the same size gives the exact stretched rest skin that the button under
  // test starts from.
  ROButton blank(host);
  blank.resize(size);
  blank.UserControl_Resize();
  return blank.face()->image();
}

// Whether `picture` sits with its top-left corner at `at` on the face.
bool pictureAt(const ROButton &button, const QImage &picture, const QPoint &at) {
  // Fills the area with the rest skin's centre colour and draws the picture on it. This holds only
  // where the picture sits on the flat middle of the face.
  const QImage face = button.face()->image();
  QImage expected = face.copy(QRect(at, picture.size()));
  {
    QPainter painter(&expected);
    painter.fillRect(expected.rect(), onFace(skin(1).pixelColor(9, 10)));
    painter.drawImage(0, 0, picture);
  }
  return expected == face.copy(QRect(at, picture.size()));
}

int twipsToPixel(double value) {
  return twips::toPixels(value);
}

} // namespace

// The picture and the caption land where the three equal gaps put them,
// with tw and th measured in the control surface's font.
TEST(ROButtonCaption, WorkedExamples) {
  struct Case {
    const char *name;
    QSize size;
    double W, H, pw;
  };
  // W and H are the face size in twips and pw is the picture side in twips: 16 pixels is 240 and
  // 32 pixels is 480.
  const Case cases[] = {{"ROButton1", {111, 21}, 1665, 315, 240},
                        {"ROButton2", {116, 46}, 1740, 690, 480}};
  QWidget host;
  for (const Case &k : cases) {
    SCOPED_TRACE(k.name);
    ROButton button(&host);
    button.resize(k.size);
    button.ReadProperties(storedBag("Form1.json", k.name));
    button.UserControl_Resize();
    const QFontMetricsF surface(button.font(), button.face());
    // Font metrics are in pixels; multiplying by 15 gives twips, as the button measures.
    const double tw = surface.horizontalAdvance(button.caption()) * 15;
    const double th = surface.height() * 15;
    // Three equal gaps of (W - pw - tw) / 3 twips go before the picture, between the picture and
    // the caption, and after the caption; the picture is centred vertically. For ROButton2 the
    // picture's top is (690 - 480) / 2 = 105 twips, which is 7 pixels.
    const QPoint at(twipsToPixel((k.W - k.pw - tw) / 3), twipsToPixel((k.H - k.pw) / 2));
    // The caption starts one picture and two gaps from the left. Rounding through float before
    // dividing by 15 gives the fractional text origin that the exact image comparison below needs.
    const QPointF print(static_cast<float>(k.pw + 2 * (k.W - k.pw - tw) / 3) / 15.0,
                        static_cast<float>((k.H - th) / 2) / 15.0);

    QImage expected = bareRestFace(&host, k.size);
    {
      QPainter painter(&expected);
      painter.drawImage(at, button.picture().image);
      painter.setFont(button.captionFont());
      painter.setPen(colour::toQColor(kButtonText));
      // drawText takes the baseline, so the font's ascent is added to the caption's top.
      painter.drawText(print + QPointF(0, QFontMetricsF(button.captionFont(), &expected).ascent()),
                       button.caption());
    }
    EXPECT_EQ(button.face()->image(), expected);

    // A bigger Font prints bigger but measures in the surface font: the
    // picture does not move.
    button.setCaptionFont(QFont("DejaVu Sans", 20));
    EXPECT_TRUE(pictureAt(button, button.picture().image, at));
  }
}

// A caption without a picture starts in the face's top-left corner, printed
// in the face's font and colour over the skin without a fill behind it.
TEST(ROButtonCaption, CaptionAlonePrintsFromTheCorner) {
  QWidget host;
  for (const char *name : {"AboutButton1", "AboutButton2"}) {
    SCOPED_TRACE(name);
    ROButton button(&host);
    button.resize(31, 11);
    button.ReadProperties(storedBag("Form1.json", name));
    // The colour is stored as 0x00BBGGRR, so 0x000000C0 is red 0xC0, the pen used below.
    button.setForeColor(0x000000C0); // dark red: the text colour is the face's
    button.UserControl_Resize();
    QImage expected = bareRestFace(&host, button.size());
    {
      QPainter painter(&expected);
      painter.setFont(button.captionFont());
      painter.setPen(QColor(0xC0, 0, 0));
      painter.drawText(QPointF(0, QFontMetricsF(button.captionFont(), &expected).ascent()),
                       button.caption());
    }
    EXPECT_EQ(button.face()->image(), expected);
  }
}

TEST(ROButtonCaption, OtherStylesDrawNeitherPictureNorCaption) {
  QWidget host;
  auto button = sizedButton(&host);
  button->setPicture(Picture::fromAsset("copy16.png"));
  button->setCaption("Go");
  // Style 2 leaves just the rest skin even though a picture and a caption are set.
  button->setCaptionStyle(2);
  EXPECT_EQ(button->face()->image(), bareRestFace(&host, button->size()));
  // A picture with an empty caption is centred whatever the style.
  button->setCaption(QString());
  // With an empty caption, a 16-pixel picture on the 111 x 21 face is centred: (111 - 16) / 2 =
  // 47.5 and (21 - 16) / 2 = 2.5 land at 48 and 2.
  EXPECT_TRUE(pictureAt(*button, button->picture().image, QPoint(48, 2)));
}

// ---------------------------------------------------------------- interaction

namespace {

enum class Step {
  MoveIn,
  MoveIn2,
  MoveOut,
  MoveRightEdge, // on the pixel just right of the face: X = W exactly
  MovePastEdge,
  PressLeft,
  ReleaseLeft,
  PressRight,
  ReleaseRight,
  KeyEnter,
  KeySpace,
  KeyOther,
  SetCaption,
  DisableFace,
  HideButton,
  DoubleClickLeft,
  OpenModal, // a modal window elsewhere on the screen blocks the host
};

// A shown window with one button at (40, 30), 111 x 21 pixels, driven by mouse
// events through the window, so that Qt makes the enter and leave events and
// the press's implicit grab as on screen.
class Driver {
public:
  // The exposure result is recorded rather than asserted, and each test asserts it before driving
  // the button.
  Driver() {
    host.resize(220, 90);
    button = sizedButton(&host, "OK");
    host.show();
    exposed = QTest::qWaitForWindowExposed(&host);
    // Qt drops a move to where the pointer already is: start from a place
    // that no earlier window left it at.
    move({3, 3});
    move({5, 5});
    // The handlers are connected after the settling moves, so the log holds only a case's own
    // steps.
    QObject::connect(button.get(), &ROButton::MouseMove,
                     [this](short &, short &, float &, float &) { log("Move"); });
    QObject::connect(button.get(), &ROButton::MouseDown,
                     [this](short &, short &, float &, float &) { log("Down"); });
    QObject::connect(button.get(), &ROButton::MouseUp,
                     [this](short &, short &, float &, float &) { log("Up"); });
    QObject::connect(button.get(), &ROButton::Click, [this] { log("Click"); });
  }
  // Releasing any held button ends Qt's implicit grab, so the next Driver's window gets its mouse
  // events.
  ~Driver() {
    // Leave no button held for the next window.
    if (held & Qt::LeftButton)
      QTest::mouseRelease(window(), Qt::LeftButton, {}, pos);
    if (held & Qt::RightButton)
      QTest::mouseRelease(window(), Qt::RightButton, {}, pos);
  }

  void run(Step step) {
    switch (step) {
    case Step::MoveIn:
      // (90, 40) in the window is (50, 10) on the face, since the button sits at (40, 30).
      move({90, 40});
      break;
    case Step::MoveIn2:
      move({100, 42});
      break;
    case Step::MoveOut:
      move({10, 10});
      break;
    case Step::MoveRightEdge:
      // x = 40 + 111 = 151 in the window is x = 111 on the face, exactly its width.
      move({40 + 111, 40});
      break;
    case Step::MovePastEdge:
      move({40 + 112, 40});
      break;
    case Step::PressLeft:
      press(Qt::LeftButton);
      break;
    case Step::ReleaseLeft:
      release(Qt::LeftButton);
      break;
    case Step::PressRight:
      press(Qt::RightButton);
      break;
    case Step::ReleaseRight:
      release(Qt::RightButton);
      break;
    case Step::KeyEnter:
      QTest::keyClick(button->face(), Qt::Key_Return);
      break;
    case Step::KeySpace:
      QTest::keyClick(button->face(), Qt::Key_Space);
      break;
    case Step::KeyOther:
      QTest::keyClick(button->face(), Qt::Key_A);
      break;
    case Step::SetCaption:
      button->setCaption("OK");
      break;
    case Step::DisableFace:
      button->setFaceEnabled(false);
      break;
    case Step::HideButton:
      button->hide();
      break;
    case Step::DoubleClickLeft:
      QTest::mouseDClick(window(), Qt::LeftButton, {}, pos);
      break;
    case Step::OpenModal:
      // The dialog is parented to the host so it goes away with the Driver, and it is placed away
      // from the button so it never covers the pointer.
      modal = std::make_unique<QDialog>(&host);
      modal->setWindowModality(Qt::ApplicationModal);
      modal->setGeometry(400, 300, 80, 60);
      modal->show();
      break;
    }
  }

  // The QTest mouse calls go to the QWindow rather than a widget, so Qt makes the enter, leave and
  // grab events itself.
  QWindow *window() { return host.windowHandle(); }
  QWidget host;
  std::unique_ptr<ROButton> button;
  std::unique_ptr<QDialog> modal;
  bool exposed = false;
  std::string events;

private:
  // Joins the events with single spaces, giving the strings the cases compare against.
  void log(const char *event) { events += events.empty() ? event : std::string(" ") + event; }
  void move(const QPoint &to) {
    pos = to;
    QTest::mouseMove(window(), pos);
  }
  void press(Qt::MouseButton which) {
    // Held buttons are tracked so that the destructor can release them.
    held |= which;
    QTest::mousePress(window(), which, {}, pos);
  }
  void release(Qt::MouseButton which) {
    held &= ~Qt::MouseButtons(which);
    QTest::mouseRelease(window(), which, {}, pos);
  }

  QPoint pos{5, 5};
  Qt::MouseButtons held;
};

} // namespace

TEST(ROButtonInteraction, EventSequences) {
  using S = Step;
  struct Case {
    const char *name;
    std::vector<Step> steps;
    const char *look;
    bool hover;
    const char *events;
  };
  // Enter and Space click only after a left click has armed them, they keep clicking after that,
  // and a right press disarms them. A property change paints rest but keeps the hover flag. Hiding
  // the button, or a modal window, ends the hover with a Move. A double click gives one Click and
  // a second Up.
  const Case cases[] = {
      {"arriving shows hover", {S::MoveIn}, "hover", true, "Move"},
      {"moving on inside keeps it", {S::MoveIn, S::MoveIn2}, "hover", true, "Move Move"},
      {"leaving shows rest", {S::MoveIn, S::MoveOut}, "rest", false, "Move Move"},
      // X = W is the pixel just right of the face: only a press's implicit
      // grab brings a move there to the face; without one it is the window
      // around it that the pointer enters.
      {"the right edge counts as inside",
       {S::MoveIn, S::PressLeft, S::MoveOut, S::MoveRightEdge},
       "hover",
       true,
       "Move Down Move Move"},
      {"one pixel past it is outside",
       {S::MoveIn, S::PressLeft, S::MovePastEdge},
       "rest",
       false,
       "Move Down Move"},
      {"without a press the edge pixel is left like any other",
       {S::MoveIn, S::MoveRightEdge},
       "rest",
       false,
       "Move Move"},
      {"a left press shows pressed", {S::MoveIn, S::PressLeft}, "pressed", true, "Move Down"},
      {"a click ends in rest",
       {S::MoveIn, S::PressLeft, S::ReleaseLeft},
       "rest",
       false,
       "Move Down Up Click"},
      {"the next move brings hover back",
       {S::MoveIn, S::PressLeft, S::ReleaseLeft, S::MoveIn2},
       "hover",
       true,
       "Move Down Up Click Move"},
      {"leaving while held shows rest",
       {S::MoveIn, S::PressLeft, S::MoveOut},
       "rest",
       false,
       "Move Down Move"},
      {"coming back while held shows hover, not pressed",
       {S::MoveIn, S::PressLeft, S::MoveOut, S::MoveIn},
       "hover",
       true,
       "Move Down Move Move"},
      {"releasing outside raises no Click",
       {S::MoveIn, S::PressLeft, S::MoveOut, S::ReleaseLeft},
       "rest",
       false,
       "Move Down Move Up"},
      {"a right press keeps the look", {S::MoveIn, S::PressRight}, "hover", true, "Move Down"},
      {"a right click raises no Click",
       {S::MoveIn, S::PressRight, S::ReleaseRight},
       "rest",
       false,
       "Move Down Up"},
      {"Enter before any press does nothing", {S::MoveIn, S::KeyEnter}, "hover", true, "Move"},
      {"Enter after a left click clicks each time",
       {S::MoveIn, S::PressLeft, S::ReleaseLeft, S::KeyEnter, S::KeyEnter},
       "rest",
       false,
       "Move Down Up Click Click Click"},
      {"Space follows the same rule as Enter",
       {S::MoveIn, S::KeySpace, S::PressLeft, S::ReleaseLeft, S::KeySpace},
       "rest",
       false,
       "Move Down Up Click Click"},
      {"other keys do nothing",
       {S::MoveIn, S::PressLeft, S::ReleaseLeft, S::KeyOther},
       "rest",
       false,
       "Move Down Up Click"},
      {"a right press disarms Enter",
       {S::MoveIn, S::PressLeft, S::ReleaseLeft, S::PressRight, S::ReleaseRight, S::KeyEnter},
       "rest",
       false,
       "Move Down Up Click Down Up"},
      {"a second press right after a release",
       {S::MoveIn, S::PressLeft, S::ReleaseLeft, S::PressLeft},
       "pressed",
       false,
       "Move Down Up Click Down"},
      {"and the first move after it shows hover although held",
       {S::MoveIn, S::PressLeft, S::ReleaseLeft, S::PressLeft, S::MoveIn2},
       "hover",
       true,
       "Move Down Up Click Down Move"},
      {"a property change over the button paints rest",
       {S::MoveIn, S::SetCaption},
       "rest",
       true,
       "Move"},
      {"which stays until the pointer leaves and comes back",
       {S::MoveIn, S::SetCaption, S::MoveIn2},
       "rest",
       true,
       "Move Move"},
      {"a disabled face takes no input",
       {S::DisableFace, S::MoveIn, S::PressLeft, S::ReleaseLeft, S::KeyEnter},
       "disabled",
       false,
       ""},
      {"disabling shows the disabled look", {S::MoveIn, S::DisableFace}, "disabled", true, "Move"},
      {"leaving after a click raises one move and shows rest",
       {S::MoveIn, S::PressLeft, S::ReleaseLeft, S::MoveOut},
       "rest",
       false,
       "Move Down Up Click Move"},
      {"hiding the hovered button ends the hover",
       {S::MoveIn, S::HideButton},
       "rest",
       false,
       "Move Move"},
      {"a modal window ends the hover of the blocked button",
       {S::MoveIn, S::OpenModal},
       "rest",
       false,
       "Move Move"},
      {"and so it does after the click that opened it",
       {S::MoveIn, S::PressLeft, S::ReleaseLeft, S::OpenModal},
       "rest",
       false,
       "Move Down Up Click Move"},
      {"a double click clicks once",
       {S::MoveIn, S::DoubleClickLeft},
       "rest",
       false,
       "Move Down Up Click Up"},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.name);
    Driver driver;
    ASSERT_TRUE(driver.exposed);
    // Each case gets a fresh Driver and window, so no state carries over from the case before.
    for (Step step : k.steps)
      driver.run(step);
    EXPECT_EQ(lookOf(*driver.button), k.look);
    EXPECT_EQ(driver.button->hoverFlag(), k.hover);
    // No case leaves the mouse held: a window the button opens must get it.
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(driver.events, k.events);
  }
}

TEST(ROButtonInteraction, EventValuesAreTwipsOnTheFace) {
  Driver driver;
  std::vector<std::tuple<short, short, float, float>> seen;
  QObject::connect(driver.button.get(), &ROButton::MouseDown,
                   [&](short &b, short &s, float &x, float &y) { seen.emplace_back(b, s, x, y); });
  // 50 x 10 pixels on the face is 750 x 150 twips.
  driver.run(Step::MoveIn); // (90, 40) in the window: (50, 10) on the face
  QTest::mousePress(driver.window(), Qt::RightButton, Qt::ControlModifier, QPoint(90, 40));
  QTest::mouseRelease(driver.window(), Qt::RightButton, Qt::ControlModifier, QPoint(90, 40));
  ASSERT_EQ(seen.size(), 1u);
  // The right button and the Control modifier both come out as 2.
  EXPECT_EQ(seen[0], std::make_tuple(short(2), short(2), 750.0f, 150.0f));
}

// The host sees the values first and what it writes back is what the button
// then uses.
TEST(ROButtonInteraction, HandlersRunFirstAndMayChangeTheValues) {
  {
    Driver driver;
    QObject::connect(driver.button.get(), &ROButton::MouseMove,
                     [](short &, short &, float &x, float &) { x = -1; });
    driver.run(Step::MoveIn);
    EXPECT_EQ(lookOf(*driver.button), "rest");
  }
  {
    Driver driver;
    std::string lookSeenByHost;
    QObject::connect(driver.button.get(), &ROButton::MouseDown,
                     [&](short &button, short &, float &, float &) {
                       lookSeenByHost = lookOf(*driver.button);
                       // Turning the press into button 2 makes the button treat it as a right
                       // press: the look stays hover and no Click follows the release.
                       button = 2;
                     });
    driver.run(Step::MoveIn);
    driver.run(Step::PressLeft);
    EXPECT_EQ(lookSeenByHost, "hover");
    EXPECT_EQ(lookOf(*driver.button), "hover");
    driver.run(Step::ReleaseLeft);
    EXPECT_EQ(driver.events, "Move Down Up");
  }
}

TEST(ROButtonInteraction, AResizeFitsTheFaceAndPaintsRest) {
  Driver driver;
  driver.run(Step::MoveIn);
  driver.button->resize(150, 30);
  // The face follows the new size and repaints as rest, yet the hover flag stays set.
  EXPECT_EQ(driver.button->face()->geometry(), QRect(0, 0, 150, 30));
  EXPECT_EQ(driver.button->face()->image().size(), QSize(150, 30));
  EXPECT_EQ(lookOf(*driver.button), "rest");
  EXPECT_TRUE(driver.button->hoverFlag());
}

TEST(ROButtonInteraction, TheClickHandlerSeesTheRestLook) {
  Driver driver;
  std::string look;
  // The Click handler runs after the rest look has been painted.
  QObject::connect(driver.button.get(), &ROButton::Click, [&] { look = lookOf(*driver.button); });
  for (Step step : {Step::MoveIn, Step::PressLeft, Step::ReleaseLeft})
    driver.run(step);
  EXPECT_EQ(look, "rest");
}

// ---------------------------------------------------------------- tooltip

TEST(ROButtonToolTip, EachShowReplacesTheBalloon) {
  Driver driver;
  // Each show registers a new balloon in place of the old one, so only one balloon remains and its
  // text is the empty default.
  driver.button->hide();
  driver.button->show();
  const auto balloons = driver.button->face()->findChildren<BalloonToolTip *>();
  ASSERT_EQ(balloons.size(), 1);
  EXPECT_EQ(balloons[0]->text(), QString());
}

TEST(ROButtonToolTip, ShowsBelowTheFaceWhileThePointerRests) {
  Driver driver;
  driver.button->setMyToolTip("改名 rename");
  auto *balloon = driver.button->face()->findChild<BalloonToolTip *>();
  ASSERT_NE(balloon, nullptr);
  // A short delay keeps the test fast; isShowPending reports the timer that is waiting to show the
  // balloon.
  balloon->setInitialDelay(10);
  driver.run(Step::MoveIn);
  EXPECT_TRUE(balloon->isShowPending());
  ASSERT_TRUE(QTest::qWaitFor([&] { return balloon->isVisible(); }, 2000));
  const QRect face(driver.button->face()->mapToGlobal(QPoint(0, 0)), QSize(111, 21));
  // The balloon is centred under the face to within a pixel, with its top on the row just below
  // the face.
  EXPECT_NEAR(balloon->geometry().center().x(), face.center().x(), 1);
  EXPECT_EQ(balloon->geometry().top(), face.bottom() + 1);
  driver.run(Step::MoveOut);
  EXPECT_FALSE(balloon->isVisible());
}

TEST(ROButtonToolTip, AnEmptyTextNeverShows) {
  Driver driver;
  driver.button->setMyToolTip(QString());
  auto *balloon = driver.button->face()->findChild<BalloonToolTip *>();
  ASSERT_NE(balloon, nullptr);
  driver.run(Step::MoveIn);
  driver.run(Step::MoveIn2);
  // Hidden, and nothing waits to show it: no later moment brings it up.
  EXPECT_FALSE(balloon->isVisible());
  EXPECT_FALSE(balloon->isShowPending());
}

// The rectangle is the face's at the time of the call; a later resize does
// not move it.
TEST(ROButtonToolTip, TheToolRectangleIsFixedAtRegistration) {
  Driver driver;
  // The tool rectangle is taken at 111 x 21 when the tooltip is set and stays that size after the
  // resize to 200 x 40.
  driver.button->setMyToolTip("tip");
  driver.button->resize(200, 40);
  auto *balloon = driver.button->face()->findChild<BalloonToolTip *>();
  ASSERT_NE(balloon, nullptr);
  EXPECT_EQ(balloon->toolRect(), QRect(0, 0, 111, 21));
}
