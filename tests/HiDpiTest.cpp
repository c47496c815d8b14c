// Drawing on a 200% desktop. CTest runs this program with QT_SCALE_FACTOR=2,
// so every widget has a device pixel ratio of 2: the window, the faces and
// their pictures and captions, the balloon and the logo must be drawn with
// the device's pixels, not enlarged from the logical ones, while the layout
// in twips stays as it is.
#include "app/Form1.h"
#include "app/ImageControl.h"
#include "button/PictureBox.h"
#include "button/ROButton.h"
#include "desktop/BalloonToolTip.h"
#include "desktop/Picture.h"
#include "gif/GifPlay.h"

#include <QApplication>
#include <QPainter>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The 2 x 2 blocks of `image` (on even pixels) whose four pixels are not all
// the same. An image enlarged from one of half its size has none; one drawn
// with its own pixels has them wherever an edge or a glyph runs.
int finerBlocks(const QImage &image) {
  int count = 0;
  for (int y = 0; y + 1 < image.height(); y += 2)
    for (int x = 0; x + 1 < image.width(); x += 2) {
      const QRgb p = image.pixel(x, y);
      if (image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p ||
          image.pixel(x + 1, y + 1) != p)
        ++count;
    }
  return count;
}

int colourCount(const QImage &image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      colours.insert(image.pixel(x, y));
  return colours.size();
}

class HiDpi : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(qApp->devicePixelRatio(), 2.0) << "run with QT_SCALE_FACTOR=2";
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  }
  Form1 form;
};

} // namespace

TEST_F(HiDpi, TheLayoutInTwipsStaysAsItIs) {
  EXPECT_EQ(form.size(), QSize(478, 446));
  EXPECT_EQ(form.ROButton2->geometry(), QRect(340, 370, 116, 46));
  EXPECT_EQ(form.ImageBTN3->geometry(), QRect(461, 6, 10, 15));
  EXPECT_EQ(form.GifPlay1->geometry(), QRect(375, 145, 89, 31));
}

// Each painted thing, at twice its logical size in pixels; those with smooth
// edges or text show detail finer than a logical pixel, and the logo, being
// pixel art, shows none: each of its pixels is a whole 2 x 2 block.
TEST_F(HiDpi, EverythingIsDrawnWithTheDevicesPixels) {
  // Let the logo draw its first frame.
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return colourCount(form.GifPlay1->grab().toImage()) > 3; }, 5000))
      << "the logo was not drawn";
  BalloonToolTip balloon(form.ROButton1->face());
  balloon.addTool(form.ROButton1->face()->rect(), QStringLiteral("Copies the selected text"));

  QImage background(form.size() * 2, QImage::Format_RGB32);
  background.setDevicePixelRatio(2);
  form.render(&background, QPoint(), QRegion(), QWidget::DrawWindowBackground);

  const struct {
    const char *name;
    QImage image;
    QSize logicalSize;
    bool pixelArt;
  } cases[] = {
      {"window background", background, form.size(), false},
      {"title strip", form.Image2->grab().toImage(), form.Image2->size(), false},
      {"close picture", form.ImageBTN3->grab().toImage(), form.ImageBTN3->size(), false},
      {"face with picture and caption", form.ROButton2->face()->image(), form.ROButton2->size(),
       false},
      {"face with a caption alone", form.AboutButton1->face()->image(), form.AboutButton1->size(),
       false},
      {"balloon", balloon.grab().toImage(), balloon.size(), false},
      {"logo", form.GifPlay1->grab().toImage(), form.GifPlay1->size(), true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.image.devicePixelRatio(), 2.0);
    EXPECT_EQ(c.image.size(), c.logicalSize * 2);
    if (c.pixelArt) {
      EXPECT_EQ(finerBlocks(c.image), 0);
    } else {
      EXPECT_GT(finerBlocks(c.image), 10);
    }
  }
}

// The face's frame comes from the fine skin pixel for pixel: the rounded
// corner as drawn there, and a straight edge of exactly the outline's grey
// with the fill right inside it, nothing blended.
TEST_F(HiDpi, FaceEdgesAreSharp) {
  QWidget host;
  ROButton button(&host);
  button.setGeometry(0, 0, 60, 24);
  button.UserControl_Resize();
  const QImage face = button.face()->image();
  const Picture rest = Picture::fromAsset(QStringLiteral("robutton-rest.png"));
  const QImage &skin = rest.forRatio(2);
  ASSERT_EQ(skin.size(), QSize(36, 42));
  EXPECT_EQ(skin.devicePixelRatio(), 2.0);
  // The skin over the face's background, as the face lays it down.
  QImage expected(skin.size(), QImage::Format_RGB32);
  expected.fill(QColor(0xD7, 0xD7, 0xD7));
  QImage unscaledSkin = skin;
  unscaledSkin.setDevicePixelRatio(1);
  QPainter(&expected).drawImage(0, 0, unscaledSkin);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x)
      EXPECT_EQ(face.pixel(x, y), expected.pixel(x, y)) << "corner pixel " << x << "," << y;
  const int middle = face.width() / 2;
  EXPECT_EQ(face.pixelColor(middle, 0), QColor(119, 119, 119));
  EXPECT_EQ(face.pixelColor(middle, 1), QColor(119, 119, 119));
  EXPECT_EQ(face.pixelColor(middle, 2), QColor(250, 250, 250));
  EXPECT_EQ(face.pixelColor(face.width() - 2, face.height() / 2), QColor(119, 119, 119));
  EXPECT_EQ(face.pixelColor(face.width() - 3, face.height() / 2), QColor(250, 250, 250));
}
