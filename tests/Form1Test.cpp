#include "app/Form1.h"
#include "app/FileListBox.h"
#include "app/FileListIntake.h"
#include "app/ImageControl.h"
#include "app/TwipsRect.h"

#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

TEST(TwipsRect, FifteenTwipsAPixelAt96Dpi) {
  EXPECT_EQ(twipsRectToPixels(QRect(225, 1125, 4740, 5100), 96, 96), QRect(15, 75, 316, 340));
  EXPECT_EQ(twipsRectToPixels(QRect(0, 0, 7170, 6690), 96, 96), QRect(0, 0, 478, 446));
  // 144 DPI: 10 twips a pixel, halves to the even neighbour.
  EXPECT_EQ(twipsRectToPixels(QRect(5, 15, 25, 35), 144, 144), QRect(0, 2, 2, 4));
}

TEST(Form1, ControlsSitAtTheirPlaces) {
  Form1 form;
  const double dx = form.logicalDpiX(), dy = form.logicalDpiY();
  auto at = [&](int l, int t, int w, int h) {
    return twipsRectToPixels(QRect(l, t, w, h), dx, dy);
  };
  EXPECT_EQ(form.size(), at(0, 0, 7170, 6690).size());
  EXPECT_EQ(form.List1->geometry(), at(225, 1125, 4740, 5100));
  EXPECT_EQ(form.Option1->parentWidget(), static_cast<QWidget *>(form.Picture1));
  EXPECT_EQ(form.Label4->geometry(), at(375, 450, 1290, 240));
  EXPECT_EQ(form.Label1->geometry(), at(5100, 5100, 7170 - 5100, 240));
}

TEST(Form1, TheCountLabelShowsTheLargestCountWholeAndOverlapsNothing) {
  // CTest runs this executable at scale 1 and again with QT_SCALE_FACTOR=2.
  Form1 form;
  form.show();
  form.Label1->setText(filelistintake::countCaption(32767));
  const QRect label = form.Label1->geometry();
  const int needed = form.Label1->fontMetrics().horizontalAdvance(form.Label1->text());
  EXPECT_LE(needed, form.Label1->contentsRect().width()) << "the count is cut";
  EXPECT_TRUE(form.rect().contains(label));
  for (QWidget *other : form.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
    if (other == form.Label1 || other->isHidden())
      continue;
    EXPECT_FALSE(other->geometry().intersects(label))
        << qPrintable(other->objectName()) << " " << other->metaObject()->className();
  }
}

TEST(Form1, LabelClicksSelectTheirOptionsAndPairsAreIndependent) {
  Form1 form;
  form.show();
  QTest::mouseClick(form.Label4, Qt::LeftButton);
  EXPECT_TRUE(form.Option2->isChecked());
  EXPECT_TRUE(form.Option3->isChecked()); // the other pair is untouched
  QTest::mouseClick(form.Label3, Qt::LeftButton);
  EXPECT_TRUE(form.Option4->isChecked());
  EXPECT_FALSE(form.Option3->isChecked());
  EXPECT_TRUE(form.Option2->isChecked());
  QTest::mouseClick(form.Label5, Qt::LeftButton);
  QTest::mouseClick(form.Label2, Qt::LeftButton);
  EXPECT_TRUE(form.Option1->isChecked());
  EXPECT_TRUE(form.Option3->isChecked());
}
