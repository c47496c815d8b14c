#include "app/Form1.h"
#include "app/TwipsRect.h"
#include "desktop/Picture.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <gtest/gtest.h>

namespace {

struct SkinAsset {
  const char *file;
  QSize size;
};

const SkinAsset kSkinAssets[] = {
    {"window_background.jpg", {478, 446}}, {"window_title.jpg", {478, 41}},
    {"window_strip.jpg", {420, 11}},       {"window_panel.jpg", {131, 62}},
    {"window_min.jpg", {10, 15}},          {"window_min_hover.jpg", {10, 15}},
    {"window_close.jpg", {10, 15}},        {"window_close_hover.jpg", {10, 15}},
    {"window_icon.png", {32, 32}},
};

} // namespace

TEST(SkinAssets, EachPictureHasItsPixelSize) {
  for (const SkinAsset &asset : kSkinAssets) {
    SCOPED_TRACE(asset.file);
    const Picture picture = Picture::fromAsset(QString::fromLatin1(asset.file));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.image.size(), asset.size);
  }
}

// High-DPI screens draw the "@2x" pictures in their place: each must be there,
// at exactly twice the size. Screens of ratio 1, like this one, never read them.
TEST(SkinAssets, EachPictureHasADetailOfTwiceItsSize) {
  ASSERT_EQ(qApp->devicePixelRatio(), 1.0);
  const QStringList files = QDir(QStringLiteral(":/assets"))
                                .entryList({QStringLiteral("*.png"), QStringLiteral("*.jpg")});
  int pictures = 0;
  for (const QString &file : files) {
    if (file.contains(QLatin1String("@2x")))
      continue;
    SCOPED_TRACE(file.toStdString());
    ++pictures;
    const Picture picture = Picture::fromAsset(file);
    EXPECT_TRUE(picture.detail.isNull());
    const QFileInfo info(file);
    const QImage detail(
        QStringLiteral(":/assets/%1@2x.%2").arg(info.completeBaseName(), info.suffix()));
    EXPECT_EQ(detail.size(), picture.image.size() * 2);
  }
  EXPECT_GE(pictures, 15);
}

TEST(SkinAssets, WindowIconHasAtMostSixteenColours) {
  const QImage icon = Picture::fromAsset(QStringLiteral("window_icon.png")).image;
  QSet<QRgb> colours;
  for (int y = 0; y < icon.height(); ++y)
    for (int x = 0; x < icon.width(); ++x)
      colours.insert(icon.pixel(x, y));
  EXPECT_LE(colours.size(), 16);
}

// The small buttons are cut from the title strip: their normal look must
// match the strip where they lie, or the swap shows a patch.
TEST(SkinAssets, SmallButtonsBlendIntoTheTitleStrip) {
  const QImage title = Picture::fromAsset(QStringLiteral("window_title.jpg")).image;
  const struct {
    const char *file;
    QPoint pos;
  } cases[] = {{"window_min.jpg", {430, 6}}, {"window_close.jpg", {461, 6}}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.file);
    const QImage small = Picture::fromAsset(QString::fromLatin1(c.file)).image;
    for (const QPoint corner : {QPoint(0, 0), QPoint(9, 0), QPoint(0, 14), QPoint(9, 14)}) {
      const QColor a = small.pixelColor(corner);
      const QColor b = title.pixelColor(c.pos + corner);
      EXPECT_LE(std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                    std::abs(a.blue() - b.blue()),
                24);
    }
  }
}

// The real main window, drawn: each skin picture shows at its place, seen
// through points that no control covers.
TEST(SkinPreview, TheMainWindowShowsEachSkinPictureAtItsPlace) {
  Form1 form;
  form.show();
  const QImage shot = form.grab().toImage();
  const double dpr = shot.devicePixelRatio();
  const double dpiX = form.logicalDpiX(), dpiY = form.logicalDpiY();
  struct Case {
    const char *file;
    QPoint twipsOrigin;     // where the picture's top-left corner lies on the window
    QVector<QPoint> points; // in the picture's pixels
  };
  const Case cases[] = {
      // Left of the list, between the list and the right-hand column, the bottom corner.
      {"window_background.jpg", {0, 0}, {{5, 200}, {335, 300}, {470, 440}}},
      // Clear of the minimise and close pictures that lie on it.
      {"window_title.jpg", {0, 0}, {{2, 2}, {200, 20}, {400, 35}, {477, 40}}},
      {"window_strip.jpg", {375, 6375}, {{0, 0}, {210, 5}, {419, 10}}},
      // Clear of the option pair, its labels and its frame lines; where the
      // shading changes, so that a shift by one pixel shows.
      {"window_panel.jpg", {5100, 3975}, {{4, 40}, {119, 40}, {60, 52}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.file);
    const QImage picture = Picture::fromAsset(QString::fromLatin1(c.file)).image;
    const QPoint origin =
        twipsRectToPixels(QRect(c.twipsOrigin, QSize(0, 0)), dpiX, dpiY).topLeft();
    for (const QPoint &p : c.points) {
      const QPoint onWindow = origin + p;
      EXPECT_EQ(QColor(shot.pixel((QPointF(onWindow) * dpr).toPoint())).name(),
                QColor(picture.pixel(p)).name())
          << "at " << onWindow.x() << "," << onWindow.y();
    }
  }
}
