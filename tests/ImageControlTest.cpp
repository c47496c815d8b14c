/*
 * Tests the mouse codes and an ImageControl holding a 10 x 15 red picture inside a 20 x 20
 * control. Single buttons and keys have their own codes, and combinations add them up. The picture
 * is painted at its own size from the top-left corner. A press or a move emits its button and
 * shift codes with a position in twips, and Click comes only from a left press followed by a
 * release inside the control.
 */
#include "app/ImageControl.h"
#include "desktop/MouseArgs.h"
#include "desktop/Twips.h"
#include "support/SendMouse.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using testsupport::sendMouse;

// Combined codes are sums of the single ones: Left with Right gives 1 + 2 = 3. Buttons and keys
// that have no code, such as Back or Meta, add 0.
TEST(MouseArgs, ButtonsAndKeysAddUpToTheirCodes) {
  const struct {
    Qt::MouseButtons buttons;
    int code;
  } buttonCases[] = {{Qt::NoButton, 0},
                     {Qt::LeftButton, 1},
                     {Qt::RightButton, 2},
                     {Qt::MiddleButton, 4},
                     {Qt::LeftButton | Qt::RightButton, 3},
                     {Qt::BackButton, 0}};
  for (const auto &c : buttonCases)
    EXPECT_EQ(mouseargs::buttonCode(c.buttons), c.code) << c.buttons.toInt();

  const struct {
    Qt::KeyboardModifiers modifiers;
    int code;
  } shiftCases[] = {{Qt::NoModifier, 0},
                    {Qt::ShiftModifier, 1},
                    {Qt::ControlModifier, 2},
                    {Qt::AltModifier, 4},
                    {Qt::ShiftModifier | Qt::AltModifier, 5},
                    {Qt::MetaModifier, 0}};
  for (const auto &c : shiftCases)
    EXPECT_EQ(mouseargs::shiftCode(c.modifiers), c.code) << c.modifiers.toInt();
}

class ImageControlFixture : public ::testing::Test {
protected:
  // The control is larger than its picture, so pixels past 10 x 15 show the control's own
  // background instead of red.
  void SetUp() override {
    QImage red(10, 15, QImage::Format_RGB32);
    red.fill(Qt::red);
    image.setPicture(Picture{QString(), red, QImage()});
    image.setGeometry(0, 0, 20, 20);
  }
  // Each expected coordinate uses the same conversion and the control's own logical DPI, so the
  // checks hold at any screen DPI.
  float twipsX(double pixels) const { return twips::fromPixels(pixels, image.logicalDpiX()); }
  float twipsY(double pixels) const { return twips::fromPixels(pixels, image.logicalDpiY()); }

  ImageControl image;
};

TEST_F(ImageControlFixture, ShowsThePictureUnscaledFromTheTopLeft) {
  EXPECT_EQ(image.sizeHint(), QSize(10, 15));
  const QImage shot = image.grab().toImage();
  EXPECT_EQ(shot.pixelColor(0, 0), QColor(Qt::red));
  EXPECT_EQ(shot.pixelColor(9, 14), QColor(Qt::red));
  // The point (15, 17) lies outside the 10 x 15 picture, so it stays unpainted unless the picture
  // were stretched to fill the control.
  EXPECT_NE(shot.pixelColor(15, 17), QColor(Qt::red));
}

TEST_F(ImageControlFixture, ReportsMouseInTwipsWithButtonAndShiftCodes) {
  QSignalSpy down(&image, &ImageControl::MouseDown);
  QSignalSpy move(&image, &ImageControl::MouseMove);
  // A right press with Control held should arrive as the codes kRight and kCtrl.
  sendMouse(&image, QEvent::MouseButtonPress, {4, 6}, Qt::RightButton, Qt::RightButton,
            Qt::ControlModifier);
  sendMouse(&image, QEvent::MouseMove, {5, 7}, Qt::NoButton, Qt::NoButton, Qt::ShiftModifier);
  ASSERT_EQ(down.count(), 1);
  EXPECT_EQ(down[0][0].toInt(), mouseargs::kRight);
  EXPECT_EQ(down[0][1].toInt(), mouseargs::kCtrl);
  EXPECT_FLOAT_EQ(down[0][2].toFloat(), twipsX(4));
  EXPECT_FLOAT_EQ(down[0][3].toFloat(), twipsY(6));
  // A move reports the buttons still held: none here, after no release, as
  // the hover looks see it when the pointer merely passes over.
  ASSERT_EQ(move.count(), 1);
  EXPECT_EQ(move[0][0].toInt(), 0);
  EXPECT_EQ(move[0][1].toInt(), mouseargs::kShift);
  EXPECT_FLOAT_EQ(move[0][2].toFloat(), twipsX(5));
}

TEST_F(ImageControlFixture, ClickNeedsALeftPressAndReleaseOnTheControl) {
  const struct {
    const char *name;
    Qt::MouseButton button;
    QPointF releaseAt;
    int clicks;
  } cases[] = {{"left, released inside", Qt::LeftButton, {8, 8}, 1},
               {"left, released outside", Qt::LeftButton, {30, 8}, 0},
               {"right, released inside", Qt::RightButton, {8, 8}, 0},
               {"middle, released inside", Qt::MiddleButton, {8, 8}, 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new spy, so it counts only the clicks from its own press and release.
    QSignalSpy click(&image, &ImageControl::Click);
    sendMouse(&image, QEvent::MouseButtonPress, {5, 5}, c.button, c.button);
    // The release passes NoButton as the buttons still held, because the released button is no
    // longer down.
    sendMouse(&image, QEvent::MouseButtonRelease, c.releaseAt, c.button, Qt::NoButton);
    EXPECT_EQ(click.count(), c.clicks);
  }
  // A release without a press on the control is no click.
  QSignalSpy click(&image, &ImageControl::Click);
  sendMouse(&image, QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(click.count(), 0);
}
