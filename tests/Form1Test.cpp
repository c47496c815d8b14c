#include "app/Form1.h"
#include "app/FileListBox.h"
#include "app/FileListIntake.h"
#include "app/ImageControl.h"
#include "app/TwipsRect.h"
#include "desktop/Picture.h"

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

namespace {

// The visible controls directly inside `holder`, the unused address box left out.
QList<QWidget *> shownControls(const Form1 &form, const QWidget *holder) {
  QList<QWidget *> controls;
  for (QWidget *child : holder->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
    if (!child->isHidden() && child != form.pathText)
      controls << child;
  }
  return controls;
}

// For failure messages: the name (frame lines have one) or the kind, and the place.
std::string describe(const QWidget *control) {
  const QRect g = control->geometry();
  const QString name = control->objectName().isEmpty()
                           ? QString::fromLatin1(control->metaObject()->className())
                           : control->objectName();
  return QStringLiteral("%1 at (%2, %3) %4 x %5")
      .arg(name)
      .arg(g.x())
      .arg(g.y())
      .arg(g.width())
      .arg(g.height())
      .toStdString();
}

bool isFrameLine(const QWidget *control) {
  return control->objectName().startsWith(QLatin1String("Line"));
}

// Controls that lie over others by design: the minimise and close pictures
// over the title strip, each hover look over its normal look, and the edges
// of a frame where they meet.
bool overlapByDesign(const Form1 &form, const QWidget *a, const QWidget *b) {
  const QList<const QWidget *> chrome{form.ImageBTN1, form.ImageBTN2, form.ImageBTN3,
                                      form.ImageBTN4};
  const auto isChrome = [&](const QWidget *w) { return chrome.contains(w); };
  if ((a == form.Image2 && isChrome(b)) || (b == form.Image2 && isChrome(a)))
    return true;
  if (isChrome(a) && isChrome(b) && a->geometry() == b->geometry())
    return true;
  return isFrameLine(a) && isFrameLine(b);
}

} // namespace

// CTest runs this executable at scale 1 and again with QT_SCALE_FACTOR=2.

TEST(Form1, TheBackgroundFillsTheWindowAndEachPictureItsControl) {
  Form1 form;
  form.show();
  EXPECT_EQ(form.size(), Picture::fromAsset(QStringLiteral("window_background.jpg")).image.size());
  EXPECT_EQ(form.Image2->width(), form.width()); // the title strip spans the window
  for (const ImageControl *image : form.findChildren<ImageControl *>()) {
    const QSize picture = image->picture().image.size();
    EXPECT_TRUE(picture.width() >= image->width() && picture.height() >= image->height())
        << describe(image) << ": a bare edge beside its picture";
  }
}

TEST(Form1, EveryControlIsInSightAndNoneCoversAnother) {
  Form1 form;
  form.show();
  // The unused address box lies below the visible area, out of the user's sight.
  EXPECT_FALSE(form.rect().intersects(form.pathText->geometry()));
  for (const QWidget *holder :
       {static_cast<const QWidget *>(&form), static_cast<const QWidget *>(form.Picture1)}) {
    const QList<QWidget *> controls = shownControls(form, holder);
    for (int i = 0; i < controls.size(); ++i) {
      const QWidget *control = controls.at(i);
      EXPECT_TRUE(holder->rect().contains(control->geometry()))
          << describe(control) << " reaches out of sight";
      for (int j = i + 1; j < controls.size(); ++j) {
        const QWidget *other = controls.at(j);
        if (overlapByDesign(form, control, other))
          continue;
        EXPECT_FALSE(control->geometry().intersects(other->geometry()))
            << describe(control) << " and " << describe(other);
      }
    }
  }
}

TEST(Form1, EveryCaptionShowsWholeTheLargestCountToo) {
  Form1 form;
  form.show();
  form.Label1->setText(filelistintake::countCaption(32767));
  for (const QLabel *label : form.findChildren<QLabel *>()) {
    const QSize needed = label->fontMetrics().size(Qt::TextSingleLine, label->text());
    const QRect room = label->contentsRect();
    EXPECT_LE(needed.width(), room.width()) << label->text().toStdString() << " is cut";
    EXPECT_LE(needed.height(), room.height()) << label->text().toStdString() << " is cut";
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
