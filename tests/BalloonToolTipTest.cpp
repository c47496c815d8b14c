// The balloon tooltip window on its own: size and wrapping, colours, and its
// life bound to its owner.
#include "desktop/BalloonToolTip.h"
#include "support/TestSupport.h"

#include <QFontMetrics>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

TEST(BalloonToolTip, WrapsAtTheLargestTipWidth) {
  QWidget owner;
  owner.resize(100, 30);
  BalloonToolTip shortTip(&owner), longTip(&owner);
  shortTip.addTool(owner.rect(), "OK");
  longTip.addTool(owner.rect(), "A tooltip text that is far wider than eighty pixels");
  for (BalloonToolTip *tip : {&shortTip, &longTip})
    tip->setMaxTipWidth(80);
  const int lineHeight = QFontMetrics(longTip.font()).height();
  EXPECT_LT(shortTip.height(), longTip.height());
  EXPECT_GE(longTip.height() - shortTip.height(), 2 * lineHeight);
  // Text at most 80 pixels wide, plus the padding on both sides.
  EXPECT_LE(longTip.width(), 80 + 12);
}

TEST(BalloonToolTip, PaintsItsColoursAndPointsUp) {
  QWidget owner;
  BalloonToolTip tip(&owner);
  tip.addTool(QRect(0, 0, 50, 20), "Tip");
  tip.setTipBkColor(0x0000FFFF);
  tip.setTipTextColor(0);
  const QImage image = tip.grab().toImage();
  // Inside the body, below the text: the background colour.
  EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() - 3), QColor(255, 255, 0));
  // The tail's tip at the top centre, outlined in the text colour; the top
  // corners are outside the balloon's shape.
  EXPECT_EQ(image.pixelColor(image.width() / 2, 1).lightness() < 100, true);
  EXPECT_FALSE(tip.mask().contains(QPoint(0, 0)));
  EXPECT_TRUE(tip.mask().contains(QPoint(image.width() / 2, image.height() / 2)));
  image.save(testsupport::buildPath("button-balloon.png"));
}

TEST(BalloonToolTip, EndsWithItsOwner) {
  auto *owner = new QWidget;
  QPointer<BalloonToolTip> tip = new BalloonToolTip(owner);
  EXPECT_TRUE(tip->isWindow());
  delete owner;
  EXPECT_TRUE(tip.isNull());
}
