#include "platform/Colour.h"
#include "platform/Picture.h"
#include "platform/Twips.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSet>
#include <QTextEdit>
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

QRect twipsRect(int left, int top, int width, int height) {
  return QRect(twips::toPixels(left), twips::toPixels(top), twips::toPixels(width),
               twips::toPixels(height));
}

template <typename W> W *place(QWidget *parent, W *widget, const QRect &rect) {
  widget->setParent(parent);
  widget->setGeometry(rect);
  return widget;
}

QLabel *pictureLabel(QWidget *parent, const char *file, const QRect &rect) {
  auto *label = place(parent, new QLabel, rect);
  label->setPixmap(QPixmap::fromImage(Picture::fromAsset(QString::fromLatin1(file)).image));
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

void setTextColour(QWidget *widget, std::uint32_t value) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Text, colour::toQColor(value));
  palette.setColor(QPalette::WindowText, colour::toQColor(value));
  widget->setPalette(palette);
}

QLabel *caption(QWidget *parent, const QString &text, std::uint32_t value, const QRect &rect) {
  auto *label = place(parent, new QLabel(text), rect);
  setTextColour(label, value);
  return label;
}

QRadioButton *option(QWidget *parent, const QRect &rect, bool checked) {
  auto *button = place(parent, new QRadioButton, rect);
  button->setStyleSheet(
      QStringLiteral("QRadioButton { background: %1; }").arg(colour::toQColor(0x00FFFFC0).name()));
  button->setChecked(checked);
  return button;
}

// A stand-in for the skinned button: a light rounded face on its grey ground.
QLabel *buttonStandIn(QWidget *parent, const QString &text, const QRect &rect) {
  auto *label = place(parent, new QLabel(text), rect);
  label->setAlignment(Qt::AlignCenter);
  label->setStyleSheet(QStringLiteral(
      "QLabel { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, "
      "stop:1 #e4e4e4); border: 1px solid #d7d7d7; border-radius: 3px; color: black; "
      "font-size: 11px; }"));
  return label;
}

void line(QWidget *parent, int x1, int y1, int x2, int y2, std::uint32_t value) {
  const QRect rect = QRect(QPoint(twips::toPixels(x1), twips::toPixels(y1)),
                           QPoint(twips::toPixels(x2), twips::toPixels(y2)));
  auto *widget = place(parent, new QWidget, rect.normalized().adjusted(0, 0, 1, 1));
  widget->setAutoFillBackground(true);
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour::toQColor(value));
  widget->setPalette(palette);
}

// A raised frame of four one-pixel lines; the right edge lies 15 twips inside.
void raisedFrame(QWidget *parent, int left, int top, int right, int bottom) {
  line(parent, left, top, right, top, 0x00FFFFFF);
  line(parent, left, top, left, bottom, 0x00FFFFFF);
  line(parent, left, bottom, right, bottom, 0x00808080);
  line(parent, right - 15, top, right - 15, bottom, 0x00808080);
}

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

// Composes the skin with plain stand-ins for the controls at their places and
// saves it as screenshots/skin_preview.png in the build folder, to be looked at.
TEST(SkinPreview, ComposesTheWindowAndSavesAPicture) {
  QWidget form;
  form.setFixedSize(478, 446);
  pictureLabel(&form, "window_background.jpg", form.rect());
  pictureLabel(&form, "window_title.jpg", twipsRect(0, 0, 7170, 615));
  pictureLabel(&form, "window_strip.jpg", twipsRect(375, 6375, 6300, 165));
  pictureLabel(&form, "window_min.jpg", twipsRect(6450, 90, 150, 225));
  pictureLabel(&form, "window_close_hover.jpg", twipsRect(6910, 90, 150, 225));

  auto *address = place(&form, new QLineEdit(QStringLiteral("/home/user/photos/holiday-01.jpg")),
                        twipsRect(225, 750, 4740, 315));
  setTextColour(address, 0x000000FF);
  auto *list = place(&form, new QListWidget, twipsRect(225, 1125, 4740, 5100));
  setTextColour(list, 0x00FF8080);
  for (int i = 1; i <= 5; ++i)
    list->addItem(QStringLiteral("/home/user/photos/holiday-0%1.jpg").arg(i));

  raisedFrame(&form, 5100, 750, 6975, 2025);
  buttonStandIn(&form, QStringLiteral("拷贝 选择文字"), twipsRect(5175, 900, 1665, 315));
  auto *baseName =
      place(&form, new QTextEdit(QStringLiteral("holiday")), twipsRect(5175, 1350, 1665, 540));
  setTextColour(baseName, 0x00008000);

  auto *logo = place(&form, new QLabel(QStringLiteral("logo")), twipsRect(5625, 2175, 1330, 465));
  logo->setAlignment(Qt::AlignCenter);
  logo->setAutoFillBackground(true);
  QPalette logoPalette = logo->palette();
  logoPalette.setColor(QPalette::Window, colour::toQColor(0x8000000F));
  logo->setPalette(logoPalette);
  buttonStandIn(&form, QStringLiteral("  Me"), twipsRect(5100, 2250, 465, 165));
  buttonStandIn(&form, QStringLiteral(" Web"), twipsRect(5100, 2475, 465, 165));

  raisedFrame(&form, 5100, 2925, 6975, 3675);
  option(&form, twipsRect(5250, 3075, 180, 195), true);
  caption(&form, QStringLiteral("十位增加数字\"0\""), 0x00808000, twipsRect(5475, 3075, 1365, 240));
  option(&form, twipsRect(5250, 3375, 180, 195), false);
  caption(&form, QStringLiteral("个位为单数字"), 0x00808000, twipsRect(5475, 3375, 1140, 240));

  QLabel *panel = pictureLabel(&form, "window_panel.jpg", twipsRect(5100, 3975, 1890, 915));
  raisedFrame(panel, 0, 0, 1875, 825);
  option(panel, twipsRect(150, 165, 180, 195), true);
  caption(panel, QStringLiteral("拖入后清空列表"), 0x00808000, twipsRect(375, 150, 1365, 240));
  option(panel, twipsRect(150, 465, 180, 195), false);
  caption(panel, QStringLiteral("拖入后追加条目"), 0x00808000, twipsRect(375, 450, 1290, 240));

  caption(&form, QStringLiteral("列表中共有文件：5"), 0x00808080, twipsRect(5100, 5100, 1815, 240));
  buttonStandIn(&form, QStringLiteral("改 名 ！"), twipsRect(5100, 5550, 1740, 690));

  const QString path = testsupport::buildPath(QStringLiteral("screenshots/skin_preview.png"));
  ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
  const QImage shot = form.grab().toImage();
  ASSERT_TRUE(shot.save(path));
  EXPECT_EQ(shot.size(), QSize(478, 446));
}
