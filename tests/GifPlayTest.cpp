/*
 * Exercises the GifPlay control from outside. The fixture tests write a generated GIF into a
 * temporary folder and hand its path to Play. They then drive the control's "tmrRun" timer by hand
 * through tick() and read the colour at pixel (0, 0) of a grab. Because tick() delivers the timer
 * event synchronously, each expected interval and colour is checked right after the tick that set
 * it. Other tests cover the pure rules in gifplay, twips and mouseargs, the persisted background
 * colour, mouse signals, and the release of GDI objects when the control ends.
 */
#include "gif/GifPlay.h"
#include "desktop/Colour.h"
#include "desktop/Gdi.h"
#include "desktop/MouseArgs.h"
#include "desktop/Twips.h"
#include "gif/GifPlayRules.h"
#include "support/GifWriter.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTimerEvent>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

const QVector<Rgb> kPalette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
const QRgb kRed = qRgb(255, 0, 0), kGreen = qRgb(0, 255, 0), kBlue = qRgb(0, 0, 255);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kFrameColours[] = {kRed, kGreen, kBlue};

// Opaque frames covering a 16 x 4 screen, frame i in kFrameColours[i].
QByteArray framesWithDelays(const QVector<std::uint16_t> &delays) {
  // The 16 x 4 screen matches the fixture's control size. Each frame fills it with 64 pixels of
  // index i % 3, so frames cycle red, green, blue.
  GifWriter gif(16, 4, kPalette);
  for (int i = 0; i < delays.size(); ++i)
    gif.control(delays[i]).image(0, 0, 16, 4, solid(64, std::uint8_t(i % 3)));
  return gif.trailer().bytes();
}

class GifPlayTest : public ::testing::Test {
protected:
  GifPlayTest() { control.resize(16, 4); }

  QString file(const QByteArray &bytes, const QString &name = QStringLiteral("logo.gif")) {
    const QString path = dir.filePath(name);
    writeFile(path, bytes);
    return path;
  }
  QTimer *timer() { return control.findChild<QTimer *>(QStringLiteral("tmrRun")); }
  // Runs one tick of tmrRun now, as its expiry would.
  void tick() {
    // Sending the timer's own id makes QTimer emit timeout at once, in this thread, without
    // waiting. The interval and active state stay as the control left them.
    QTimerEvent expiry(timer()->timerId());
    QCoreApplication::sendEvent(timer(), &expiry);
  }
  QRgb shown() { return control.grab().toImage().pixel(0, 0); }

  QTemporaryDir dir;
  GifPlay control;
};

} // namespace

// The expected waits fit this rule. A frame delay under 100 gives delay × 10 plus the extra delay:
// 99 gives 990 + 1 = 991. A delay of 100 or more gives 100 plus it: 150 gives 100 + 1 = 101. A
// point on the width or height is inside, and a fraction past either edge is outside.
TEST(GifPlayRules, WaitRuleAndPointerBounds) {
  EXPECT_EQ(gifplay::waitForFrame(150, 1), 101);
  EXPECT_EQ(gifplay::waitForFrame(100, 1), 101);
  EXPECT_EQ(gifplay::waitForFrame(99, 1), 991);
  EXPECT_TRUE(twips::isInside(1335, 465, 1335, 465));
  EXPECT_FALSE(twips::isInside(1335.5, 0, 1335, 465));
  EXPECT_FALSE(twips::isInside(0, -0.5, 1335, 465));
  EXPECT_EQ(mouseargs::buttonCode(Qt::LeftButton | Qt::MiddleButton), 5);
  EXPECT_EQ(mouseargs::shiftCode(Qt::ShiftModifier | Qt::AltModifier), 5);
}

TEST_F(GifPlayTest, TheFirstWaitFollowsTheWaitRuleWithTheKeptExtraDelay) {
  struct Case {
    std::uint16_t delay;
    int intDelay;
    int wait;
  };
  // The extra delay is kept within 1 to 1000 before the rule adds it. So 0 and -3 count as 1, 7
  // with 30 gives 70 + 30 = 100, and 7 with 5000 gives 70 + 1000 = 1070.
  const Case cases[] = {{150, 0, 101}, {7, 30, 100},    {99, 0, 991},
                        {0, 0, 1},     {7, 5000, 1070}, {100, -3, 101}};
  for (const Case &c : cases) {
    GifPlay fresh;
    fresh.Play(file(framesWithDelays({c.delay, 5})), true, 0, c.intDelay);
    const QTimer *t = fresh.findChild<QTimer *>(QStringLiteral("tmrRun"));
    EXPECT_TRUE(t->isActive());
    EXPECT_EQ(t->interval(), c.wait) << c.delay << " " << c.intDelay;
  }
}

TEST_F(GifPlayTest, NamesThatFindNoNormalFileChangeNothing) {
  EXPECT_EQ(control.GetFrameNum(), 0);
  const QString hidden = file(framesWithDelays({1, 1}), QStringLiteral(".hidden.gif"));
  // A missing file, a folder and a name starting with a dot are all refused: the frame count stays
  // 0 and the timer never starts.
  for (const QString &name : {dir.filePath("missing.gif"), dir.path(), hidden}) {
    control.Play(name);
    EXPECT_EQ(control.GetFrameNum(), 0);
    EXPECT_FALSE(timer()->isActive());
  }
  control.Play(file(framesWithDelays({10, 20, 30})));
  tick();
  // A refused name leaves the loaded animation untouched. The three frames stay, the timer keeps
  // frame 1's wait of 20 × 10 + 1 = 201, and frame 0 is still shown.
  control.Play(dir.filePath("missing.gif"));
  EXPECT_EQ(control.GetFrameNum(), 3);
  EXPECT_TRUE(timer()->isActive());
  EXPECT_EQ(timer()->interval(), 201);
  EXPECT_EQ(shown(), kRed);
}

TEST_F(GifPlayTest, ASingleFrameDrawsNothingAndStartsNoTimer) {
  control.Play(file(framesWithDelays({10})));
  EXPECT_EQ(control.GetFrameNum(), 1);
  EXPECT_FALSE(timer()->isActive());

  // A timer still running from an earlier file goes on without drawing.
  control.Play(file(framesWithDelays({10, 20}), "two.gif"));
  // The one-frame file replaces the frames, but the timer started for the two-frame file keeps
  // running through GifFrame and GifStop. Its next tick draws nothing, so the default white
  // background stays.
  control.Play(file(framesWithDelays({10}), "one.gif"));
  control.GifFrame(true, 2);
  control.GifStop();
  EXPECT_TRUE(timer()->isActive());
  tick();
  EXPECT_EQ(shown(), kWhite);
}

TEST_F(GifPlayTest, AnimatesWithTheWaitOfEachFrameAndTheUseDelayBetweenPasses) {
  control.Play(file(framesWithDelays({10, 20, 30})), true, 2000, 0);
  EXPECT_EQ(timer()->interval(), 101); // before the first frame: the wait rule
  // After each tick the interval is the wait for the frame the next tick draws. After the last
  // frame it is the 2000 passed to Play, and the next pass starts again at 201.
  const int waits[] = {201, 301, 2000, 201};
  const int drawn[] = {0, 1, 2, 0};
  for (int i = 0; i < 4; ++i) {
    tick();
    EXPECT_EQ(shown(), kFrameColours[drawn[i]]) << i;
    EXPECT_EQ(timer()->interval(), waits[i]) << i;
  }
}

TEST_F(GifPlayTest, HoldingAndResuming) {
  // bFlags false holds frame 0 until GifRestart, which starts from frame 0.
  control.Play(file(framesWithDelays({10, 20, 30})), false);
  for (int i = 0; i < 3; ++i) {
    tick();
    EXPECT_EQ(shown(), kRed);
    EXPECT_EQ(timer()->interval(), 101);
  }
  control.GifRestart();
  for (const QRgb expected : {kRed, kGreen}) {
    tick();
    EXPECT_EQ(shown(), expected);
  }
  // GifStop holds the frame the next tick would draw; GifRestart goes on from it.
  control.GifStop();
  for (const QRgb expected : {kBlue, kBlue}) {
    tick();
    EXPECT_EQ(shown(), expected);
  }
  control.GifRestart();
  for (const QRgb expected : {kBlue, kRed, kGreen}) {
    tick();
    EXPECT_EQ(shown(), expected);
  }
}

TEST_F(GifPlayTest, GifFrameHoldsTheChosenFrame) {
  control.GifFrame(true, 2); // nothing loaded: nothing to hold
  control.Play(file(framesWithDelays({10, 20, 30})));
  struct Case {
    bool flag;
    short num;
    QRgb drawn;
  };
  // Frame numbers count from 1, so 2 draws green and 3 blue. Numbers out of range are clamped to
  // the first or last frame: -1 draws red and 9 blue. With false the hold is released, so the two
  // ticks move on from where the previous case left the animation.
  const Case cases[] = {{true, 3, kBlue},  {true, -1, kRed}, {false, 0, kBlue},
                        {true, 2, kGreen}, {true, 9, kBlue}, {false, 1, kRed}};
  for (const Case &c : cases) {
    control.GifFrame(c.flag, c.num);
    tick();
    tick();
    EXPECT_EQ(shown(), c.drawn) << c.flag << " " << c.num;
  }
}

TEST_F(GifPlayTest, KeepsTheLastImageThroughRepaintsAndResizes) {
  control.setGifBKColor(0x00000000);
  control.Play(file(framesWithDelays({10, 20})));
  tick();
  tick();
  EXPECT_EQ(shown(), kGreen);
  control.repaint();
  EXPECT_EQ(shown(), kGreen);
  control.resize(40, 6);
  // The frame is not stretched: its last pixel stays at (15, 3), and everything past the 16 x 4
  // frame shows the black background.
  const QImage image = control.grab().toImage();
  EXPECT_EQ(image.pixel(15, 3), kGreen);
  EXPECT_EQ(image.pixel(39, 5), qRgb(0, 0, 0));
}

TEST_F(GifPlayTest, BackgroundColourIsPersistedWithWhiteAsDefault) {
  PropertyBag empty, written;
  control.setGifBKColor(0x00123456);
  // Reading an empty bag resets the colour to white and repaints. Writing then stores nothing,
  // because the value equals the default.
  control.ReadProperties(empty);
  EXPECT_EQ(control.GifBKColor(), 0x00FFFFFFu);
  EXPECT_EQ(shown(), kWhite);
  control.WriteProperties(written);
  EXPECT_TRUE(written.keys().isEmpty());

  PropertyBag stored;
  // -2147483633 is 0x8000000F read as a signed 32-bit int. The control reports it unsigned, paints
  // the colour colour::toQColor gives for it, and writes it back as the same signed int.
  stored.WriteProperty("gifbkcolor", Variant::fromInt(-2147483633));
  control.ReadProperties(stored);
  EXPECT_EQ(control.GifBKColor(), 0x8000000Fu);
  EXPECT_EQ(shown(), colour::toQColor(0x8000000F).rgb());
  control.WriteProperties(written);
  EXPECT_EQ(written.ReadProperty("GifBKColor").toInt(), -2147483633);
}

// The control follows the pointer without grabbing the mouse: one MouseLeave
// for each stay inside, raised by the first move outside (which reaches it
// only while a press holds the pointer) or by Qt's leave event.
TEST_F(GifPlayTest, TracksThePointerWithoutAGrabAndPassesMouseEvents) {
  control.show();
  QSignalSpy moves(&control, &GifPlay::MouseMove), leaves(&control, &GifPlay::MouseLeave);
  QSignalSpy downs(&control, &GifPlay::MouseDown), ups(&control, &GifPlay::MouseUp);
  QSignalSpy clicks(&control, &GifPlay::Click);
  auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, control.mapToGlobal(at), button, buttons, Qt::ShiftModifier);
    QCoreApplication::sendEvent(&control, &event);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  };
  auto leave = [&] {
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(&control, &event);
  };
  // Signal coordinates are pixel coordinates times twips per pixel at the control's horizontal
  // logical DPI, used for both x and y.
  const double perPixel = twips::perPixel(control.logicalDpiX());

  send(QEvent::MouseMove, QPointF(16, 4), Qt::NoButton, Qt::NoButton); // on the edge: inside
  ASSERT_EQ(moves.size(), 1);
  EXPECT_EQ(moves[0][0].value<short>(), 0);
  EXPECT_EQ(moves[0][1].value<short>(), 1);
  EXPECT_FLOAT_EQ(moves[0][2].toFloat(), float(16 * perPixel));
  EXPECT_FLOAT_EQ(moves[0][3].toFloat(), float(4 * perPixel));
  EXPECT_EQ(leaves.size(), 0);

  // One pixel past the edge is outside. The move raises MouseLeave instead of MouseMove, and the
  // Leave event that follows adds no second one.
  send(QEvent::MouseMove, QPointF(17, 4), Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(leaves.size(), 1);
  EXPECT_EQ(moves.size(), 1);
  leave(); // the leave that follows the same departure
  EXPECT_EQ(leaves.size(), 1);

  send(QEvent::MouseMove, QPointF(3, 2), Qt::NoButton, Qt::NoButton);
  leave();
  EXPECT_EQ(leaves.size(), 2);
  leave();
  EXPECT_EQ(leaves.size(), 2);

  send(QEvent::MouseButtonPress, QPointF(3, 2), Qt::LeftButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, QPointF(3, 2), Qt::LeftButton, Qt::NoButton);
  ASSERT_EQ(downs.size(), 1);
  ASSERT_EQ(ups.size(), 1);
  // The left button is reported as 1. The release raises MouseUp with x in twips and exactly one
  // Click.
  EXPECT_EQ(downs[0][0].value<short>(), 1);
  EXPECT_FLOAT_EQ(ups[0][2].toFloat(), float(3 * perPixel));
  EXPECT_EQ(clicks.size(), 1);
}

TEST(GifPlayLifetime, TheControlsEndReleasesEverythingEvenDuringItsOwnDraw) {
  QTemporaryDir dir;
  const QString path = dir.filePath("logo.gif");
  writeFile(path, framesWithDelays({10, 20}));
  const int before = gdi::liveObjectCount();
  {
    GifPlay control;
    control.Play(path);
    control.findChild<QTimer *>()->start();
  }
  EXPECT_EQ(gdi::liveObjectCount(), before);

  // The holder ends the control from an event handled inside an opaque draw.
  QPointer<GifPlay> control = new GifPlay;
  control->Play(path);
  QTimer *timer = control->findChild<QTimer *>(QStringLiteral("tmrRun"));
  // The lambda runs at the next event processing, which happens inside the draw that the timer
  // event below starts. The QPointer turns null once the control is deleted there.
  QTimer::singleShot(0, [&] { delete control.data(); });
  QTimerEvent expiry(timer->timerId());
  QCoreApplication::sendEvent(timer, &expiry);
  EXPECT_TRUE(control.isNull());
  EXPECT_EQ(gdi::liveObjectCount(), before);
}

// The logo is pixel art: on a screen of device pixel ratio r it is enlarged
// by the whole factor floor(r), each pixel a square block, and drawn one
// image pixel per device pixel, so it never outgrows its box.
TEST(GifPlayRules, TheLogoIsEnlargedByWholePixels) {
  QImage frame(3, 2, QImage::Format_RGB32);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      frame.setPixel(x, y, qRgb(40 * x, 100 * y, 7));
  const struct {
    double ratio;
    int factor;
  } cases[] = {{1, 1}, {1.5, 1}, {2, 2}, {2.5, 2}, {3, 3}, {0.75, 1}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.ratio);
    const QImage image = gifplay::wholePixelImage(frame, c.ratio);
    ASSERT_EQ(image.size(), frame.size() * c.factor);
    EXPECT_EQ(image.devicePixelRatio(), std::max(1.0, c.ratio));
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        ASSERT_EQ(image.pixel(x, y), frame.pixel(x / c.factor, y / c.factor)) << x << "," << y;
  }
}
