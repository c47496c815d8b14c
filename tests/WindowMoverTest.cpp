#include "app/WindowMover.h"
#include "app/ImageControl.h"
#include "desktop/Twips.h"
#include "support/SendMouse.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using testsupport::sendMouse;

namespace {

// A borderless window with a title strip whose MouseDown starts the move,
// wired as the main window wires it. On the offscreen platform the window
// system refuses a system move, so these tests drive the fallback.
class WindowMoverFixture : public ::testing::Test {
protected:
  void SetUp() override {
    window.setWindowFlags(Qt::FramelessWindowHint);
    window.resize(478, 446);
    window.move(100, 80);
    title = new ImageControl(&window);
    title->setGeometry(0, 0, 478, 41);
    mover = new WindowMover(&window);
    QObject::connect(title, &ImageControl::MouseDown, [this](int, int, float x, float y) {
      const QPointF local(twips::toPixelsF(x, title->logicalDpiX()),
                          twips::toPixelsF(y, title->logicalDpiY()));
      systemTookIt = mover->begin(title->mapToGlobal(local));
    });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  // The press's implicit grab sends every move to the title strip, in its
  // coordinates, however far the window has gone.
  void dragTo(const QPoint &global, Qt::MouseButtons held) {
    sendMouse(title, QEvent::MouseMove, title->mapFromGlobal(QPointF(global)), Qt::NoButton, held);
  }

  QWidget window;
  ImageControl *title = nullptr;
  WindowMover *mover = nullptr;
  bool systemTookIt = true;
};

} // namespace

TEST_F(WindowMoverFixture, AnyButtonDragsTheWindowUntilReleased) {
  for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
    SCOPED_TRACE(button);
    const QPoint start = window.pos();
    const QPoint press = title->mapToGlobal(QPoint(200, 20));
    sendMouse(title, QEvent::MouseButtonPress, {200, 20}, button, button);
    EXPECT_FALSE(systemTookIt);
    EXPECT_TRUE(mover->isFollowing());

    dragTo(press + QPoint(30, 40), button);
    EXPECT_EQ(window.pos(), start + QPoint(30, 40));
    dragTo(press + QPoint(-50, 15), button);
    EXPECT_EQ(window.pos(), start + QPoint(-50, 15));

    const QPoint end = press + QPoint(-45, 12);
    sendMouse(title, QEvent::MouseButtonRelease, title->mapFromGlobal(QPointF(end)), button,
              Qt::NoButton);
    EXPECT_EQ(window.pos(), start + QPoint(-45, 12));
    EXPECT_FALSE(mover->isFollowing());

    // Moves after the release leave the window where it is.
    dragTo(end + QPoint(60, 60), Qt::NoButton);
    EXPECT_EQ(window.pos(), start + QPoint(-45, 12));
  }
}

TEST_F(WindowMoverFixture, AMoveWithNoButtonHeldEndsTheDragWithoutMoving) {
  const QPoint start = window.pos();
  const QPoint press = title->mapToGlobal(QPoint(100, 10));
  sendMouse(title, QEvent::MouseButtonPress, {100, 10}, Qt::LeftButton, Qt::LeftButton);
  dragTo(press + QPoint(10, 10), Qt::LeftButton);
  // The release was delivered elsewhere; the next move shows no button held.
  dragTo(press + QPoint(90, 90), Qt::NoButton);
  EXPECT_EQ(window.pos(), start + QPoint(10, 10));
  EXPECT_FALSE(mover->isFollowing());
}

TEST_F(WindowMoverFixture, ReleasingOneOfTwoHeldButtonsKeepsDragging) {
  const QPoint start = window.pos();
  const QPoint press = title->mapToGlobal(QPoint(100, 10));
  sendMouse(title, QEvent::MouseButtonPress, {100, 10}, Qt::LeftButton, Qt::LeftButton);
  sendMouse(title, QEvent::MouseButtonPress, {100, 10}, Qt::RightButton,
            Qt::LeftButton | Qt::RightButton);
  sendMouse(title, QEvent::MouseButtonRelease, {100, 10}, Qt::RightButton, Qt::LeftButton);
  EXPECT_TRUE(mover->isFollowing());
  dragTo(press + QPoint(7, 3), Qt::LeftButton);
  EXPECT_EQ(window.pos(), start + QPoint(7, 3));
}
