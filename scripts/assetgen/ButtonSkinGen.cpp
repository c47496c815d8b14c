// Draws the button's four skin images (18 x 21 pixels) and the two button
// icons into the assets folder given as the only argument, each also as
// "<name>@2x.png" at twice the resolution.
//
// The skins are cut by the face painter into a nine-piece frame with 3-pixel
// corners, so rows 0-2 and 18-20 and columns 0-2 and 15-17 must be uniform
// along their length outside the corners. The @2x skins double every pixel,
// which keeps that, and redraw the rounded corners as finer arcs.
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <initializer_list>

namespace {

constexpr int kW = 18;
constexpr int kH = 21;

QImage blank(bool transparentCapable) {
  QImage image(kW, kH, transparentCapable ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

void grey(QImage &image, int x, int y, int value) {
  image.setPixelColor(x, y, QColor(value, value, value));
}

void clear(QImage &image, int x, int y) {
  image.setPixelColor(x, y, QColor(0, 0, 0, 0));
}

void rowRange(QImage &image, int y, int x0, int x1, const QColor &c) {
  for (int x = x0; x <= x1; ++x)
    image.setPixelColor(x, y, c);
}

void columnRange(QImage &image, int x, int y0, int y1, const QColor &c) {
  for (int y = y0; y <= y1; ++y)
    image.setPixelColor(x, y, c);
}

// The corner cut of the two round icons: at each corner the corner pixel and
// its two edge neighbours are transparent; the diagonal pixel and the next
// edge pixels round the outline off with the given greys.
void roundCorner(QImage &image, int cx, int cy, int diagonal, int edgeNext) {
  const int dx = cx == 0 ? 1 : -1;
  const int dy = cy == 0 ? 1 : -1;
  clear(image, cx, cy);
  clear(image, cx + dx, cy);
  clear(image, cx, cy + dy);
  grey(image, cx + dx, cy + dy, diagonal);
  grey(image, cx + 2 * dx, cy, edgeNext);
  grey(image, cx, cy + 2 * dy, edgeNext);
}

// im(0): warm off-white, a greyish beige outline a little lighter near the
// corners, only the four corner pixels transparent.
QImage disabledSkin() {
  QImage image = blank(true);
  image.fill(QColor(247, 244, 239));
  const QColor outline(198, 195, 190), nearCorner(214, 211, 206);
  rowRange(image, 0, 0, kW - 1, outline);
  rowRange(image, kH - 1, 0, kW - 1, outline);
  columnRange(image, 0, 0, kH - 1, outline);
  columnRange(image, kW - 1, 0, kH - 1, outline);
  for (int cx : {0, kW - 1})
    for (int cy : {0, kH - 1}) {
      const int dx = cx == 0 ? 1 : -1, dy = cy == 0 ? 1 : -1;
      image.setPixelColor(cx + dx, cy, nearCorner);
      image.setPixelColor(cx, cy + dy, nearCorner);
      image.setPixelColor(cx + dx, cy + dy, QColor(232, 229, 224));
      clear(image, cx, cy);
    }
  return image;
}

// im(1): near-white with a mid-grey outline and rounded corners.
QImage restSkin() {
  QImage image = blank(true);
  image.fill(QColor(250, 250, 250));
  const QColor outline(119, 119, 119);
  rowRange(image, 0, 0, kW - 1, outline);
  rowRange(image, kH - 1, 0, kW - 1, outline);
  columnRange(image, 0, 0, kH - 1, outline);
  columnRange(image, kW - 1, 0, kH - 1, outline);
  for (int cx : {0, kW - 1})
    for (int cy : {0, kH - 1})
      roundCorner(image, cx, cy, 126, 162);
  return image;
}

// im(2): white, a light top-left outline and a raised shadow three pixels
// deep along the right and bottom edges.
QImage hoverSkin() {
  QImage image = blank(true);
  const QColor top(143, 143, 143);
  const int shadow[3] = {244, 209, 92}; // from the inside out
  for (int i = 0; i < 3; ++i) {
    const QColor c(shadow[i], shadow[i], shadow[i]);
    columnRange(image, kW - 3 + i, 0, kH - 1, c);
    rowRange(image, kH - 3 + i, 0, kW - 1, c);
  }
  // Where the two shadows cross, the outer one wins so the corner stays square.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const int v = shadow[std::max(i, j)];
      grey(image, kW - 3 + i, kH - 3 + j, v);
    }
  rowRange(image, 0, 0, kW - 4, top);
  columnRange(image, 0, 0, kH - 4, top);
  // Rounded corners: the light outline at the top left, the shadow elsewhere.
  roundCorner(image, 0, 0, 150, 170);
  roundCorner(image, kW - 1, 0, 120, 150);
  grey(image, kW - 3, 0, 190);
  grey(image, kW - 2, 1, 120);
  roundCorner(image, 0, kH - 1, 120, 150);
  grey(image, 0, kH - 3, 190);
  grey(image, 1, kH - 2, 120);
  roundCorner(image, kW - 1, kH - 1, 92, 92);
  return image;
}

// im(3): an opaque sunken frame: dark top and left lines with two lighter
// lines inside them, a light right column and bottom row, and corner pixels
// close to the face background.
QImage pressedSkin() {
  QImage image = blank(false);
  const int inner[3] = {134, 221, 247}; // top row / left column, from the outside in
  for (int i = 2; i >= 0; --i) {
    const QColor c(inner[i], inner[i], inner[i]);
    rowRange(image, i, i, kW - 1, c);
    columnRange(image, i, i, kH - 1, c);
  }
  const QColor light(171, 171, 171);
  columnRange(image, kW - 1, 0, kH - 1, light);
  rowRange(image, kH - 1, 0, kW - 1, light);
  for (int cx : {0, kW - 1})
    for (int cy : {0, kH - 1})
      grey(image, cx, cy, 214);
  return image;
}

// The @2x copy of a skin: every pixel a 2 x 2 block.
QImage doubled(const QImage &skin) {
  QImage image = skin.scaled(skin.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  image.setDevicePixelRatio(2);
  return image;
}

// Redraws the given corners (of the 3 x 3 logical pixels each) of a doubled
// skin as a smooth arc of `radius` logical pixels: `outline` one logical pixel
// wide around `fill`, transparent outside.
void roundCornersFinely(QImage &image, const QColor &outline, const QColor &fill, double radius,
                        std::initializer_list<Qt::Corner> corners) {
  const QSizeF size(kW, kH);
  QRegion cornerSquares;
  for (Qt::Corner corner : corners) {
    const double x = corner == Qt::TopLeftCorner || corner == Qt::BottomLeftCorner ? 0 : kW - 3;
    const double y = corner == Qt::TopLeftCorner || corner == Qt::TopRightCorner ? 0 : kH - 3;
    cornerSquares += QRect(x, y, 3, 3);
  }
  QPainter p(&image);
  p.setClipRegion(cornerSquares);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.fillRect(QRectF(QPointF(), size), Qt::transparent);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  QPainterPath outer, inner;
  outer.addRoundedRect(QRectF(QPointF(), size), radius, radius);
  inner.addRoundedRect(QRectF(QPointF(1, 1), size - QSizeF(2, 2)), radius - 1, radius - 1);
  p.fillPath(outer.subtracted(inner), outline);
  p.fillPath(inner, fill);
}

QImage canvas(int side, int scale) {
  QImage image(side * scale, side * scale, QImage::Format_ARGB32);
  image.setDevicePixelRatio(scale);
  image.fill(Qt::transparent);
  return image;
}

// Two overlapping sheets, the front one with lines of text.
QImage copyIcon(int scale) {
  QImage image = canvas(16, scale);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor edge(96, 128, 168);
  p.setPen(QPen(edge, 1));
  p.setBrush(QColor(222, 234, 248));
  p.drawRoundedRect(QRectF(1.5, 1.5, 8, 10), 1.5, 1.5);
  p.setBrush(QColor(255, 255, 255));
  p.drawRoundedRect(QRectF(5.5, 4.5, 9, 10.5), 1.5, 1.5);
  p.setPen(QPen(QColor(150, 172, 200), 1));
  for (int y : {7, 9, 11, 13})
    p.drawLine(QPointF(7.5, y + 0.5), QPointF(y == 13 ? 10.5 : 12.5, y + 0.5));
  return image;
}

// A sheet with a label line and a pencil writing a new name on it.
QImage renameIcon(int scale) {
  QImage image = canvas(32, scale);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(96, 128, 168), 1.2));
  p.setBrush(QColor(250, 252, 255));
  QPainterPath sheet;
  sheet.moveTo(5.5, 3.5);
  sheet.lineTo(19.5, 3.5);
  sheet.lineTo(25.5, 9.5);
  sheet.lineTo(25.5, 28.5);
  sheet.lineTo(5.5, 28.5);
  sheet.closeSubpath();
  p.drawPath(sheet);
  p.setBrush(QColor(222, 234, 248));
  QPainterPath fold;
  fold.moveTo(19.5, 3.5);
  fold.lineTo(19.5, 9.5);
  fold.lineTo(25.5, 9.5);
  fold.closeSubpath();
  p.drawPath(fold);
  p.setPen(QPen(QColor(160, 180, 205), 1.5));
  for (int y : {13, 17})
    p.drawLine(QPointF(9, y), QPointF(22, y));
  // The new name, underlined in a calm green.
  p.setPen(QPen(QColor(90, 170, 120), 2.0, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(9, 23), QPointF(17, 23));
  // The pencil, lying from the lower right towards the underline.
  p.translate(18.5, 23.5);
  p.rotate(-45);
  p.setPen(QPen(QColor(150, 110, 40), 1));
  p.setBrush(QColor(250, 205, 110));
  p.drawRect(QRectF(0, -2.5, 11, 5));
  p.setBrush(QColor(236, 150, 150));
  p.drawRect(QRectF(11, -2.5, 2.5, 5));
  p.setBrush(QColor(245, 225, 185));
  QPainterPath tip;
  tip.moveTo(0, -2.5);
  tip.lineTo(-4.5, 0);
  tip.lineTo(0, 2.5);
  tip.closeSubpath();
  p.drawPath(tip);
  p.setBrush(QColor(70, 70, 70));
  p.setPen(Qt::NoPen);
  QPainterPath lead;
  lead.moveTo(-3, -0.8);
  lead.lineTo(-4.5, 0);
  lead.lineTo(-3, 0.8);
  lead.closeSubpath();
  p.drawPath(lead);
  return image;
}

// Saves `image` as `name`, or as "<name>@2x.png" for a picture of scale 2.
bool save(const QImage &image, const QString &folder, const char *name) {
  QString file = QLatin1String(name);
  if (image.devicePixelRatio() == 2)
    file.insert(file.lastIndexOf(QLatin1Char('.')), QLatin1String("@2x"));
  const QString path = folder + QLatin1Char('/') + file;
  if (image.save(path))
    return true;
  std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
  return false;
}

} // namespace

int main(int argc, char **argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s ASSETS_FOLDER\n", argv[0]);
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  const QImage disabled = disabledSkin(), rest = restSkin(), hover = hoverSkin();
  QImage disabled2 = doubled(disabled), rest2 = doubled(rest), hover2 = doubled(hover);
  const auto all = {Qt::TopLeftCorner, Qt::TopRightCorner, Qt::BottomLeftCorner,
                    Qt::BottomRightCorner};
  roundCornersFinely(disabled2, QColor(198, 195, 190), QColor(247, 244, 239), 1.5, all);
  roundCornersFinely(rest2, QColor(119, 119, 119), QColor(250, 250, 250), 2.5, all);
  // The hover skin's other corners belong to its shadow, which doubling keeps.
  roundCornersFinely(hover2, QColor(143, 143, 143), Qt::white, 2.5, {Qt::TopLeftCorner});
  const bool ok =
      save(disabled, folder, "robutton-disabled.png") &&
      save(disabled2, folder, "robutton-disabled.png") && save(rest, folder, "robutton-rest.png") &&
      save(rest2, folder, "robutton-rest.png") && save(hover, folder, "robutton-hover.png") &&
      save(hover2, folder, "robutton-hover.png") &&
      save(pressedSkin(), folder, "robutton-pressed.png") &&
      save(doubled(pressedSkin()), folder, "robutton-pressed.png") &&
      save(copyIcon(1), folder, "copy16.png") && save(copyIcon(2), folder, "copy16.png") &&
      save(renameIcon(1), folder, "rename32.png") && save(renameIcon(2), folder, "rename32.png");
  return ok ? 0 : 1;
}
