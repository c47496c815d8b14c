#include "app/Form1.h"
#include "app/ImageControl.h"
#include "app/FileListBox.h"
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
  EXPECT_EQ(form.Label1->geometry(), at(5100, 5100, 1815, 240));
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
