// Draws the main window's skin and writes it into the assets folder given as
// the only argument:
//   window_background.jpg   478 x 446  the whole window, drawn from its top-left corner
//   window_title.jpg        478 x 41   the title strip the window is dragged by
//   window_strip.jpg        420 x 11   the decorative strip under the list
//   window_panel.jpg        131 x 62   the panel behind the drop-mode options
//   window_min.jpg, window_min_hover.jpg,
//   window_close.jpg, window_close_hover.jpg   10 x 15  the title strip's two small buttons
//   window_icon.png         32 x 32    the window icon, 16 colours
// and beside each one "<name>@2x.<ext>", the same drawing at twice the
// resolution for screens of device pixel ratio 2. Further, for installing:
//   icons/<n>.png           n x n      the program's icon in full colour, n = 16 to 256
// Every picture takes its colours from the one palette below, so the pieces
// meet without seams: the small buttons are cut from the title strip itself.
// Every drawing is in logical pixels (the sizes above); the @2x pictures only
// draw on a canvas of twice the pixels.
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>

namespace {

// The palette: a pale blue-grey ground that lets the buttons' light grey faces
// and the option buttons' light cyan read as part of it, with a quiet teal accent.
const QColor kGroundTop(0xEC, 0xF1, 0xF3);
const QColor kGroundBottom(0xDD, 0xE6, 0xEA);
const QColor kTitleTop(0xFB, 0xFD, 0xFD);
const QColor kTitleBottom(0xDF, 0xE9, 0xED);
const QColor kEdge(0x8F, 0xA7, 0xB1);
const QColor kInk(0x2E, 0x4A, 0x55);
const QColor kInkSoft(0x6E, 0x87, 0x90);
const QColor kAccent(0x4A, 0x9A, 0xA5);
const QColor kAccentPale(0xB9, 0xDC, 0xE0);
const QColor kCloseHover(0xD2, 0x5A, 0x55);
const QColor kWell(0xA9, 0xBB, 0xC3);

constexpr QSize kWindow(478, 446);
constexpr int kTitleHeight = 41;
// Places in pixels (15 twips each) of what lies on the background.
constexpr QRect kListArea(15, 50, 316, 365);    // address box and file list
constexpr QRect kColumnArea(336, 46, 133, 375); // the control column
constexpr QPoint kMinimisePos(430, 6);
constexpr QPoint kClosePos(461, 6);
constexpr QSize kSmallButton(10, 15);

// A canvas of `size` logical pixels with `scale` device pixels to each.
QImage canvas(QSize size, int scale) {
  QImage image(size * scale, QImage::Format_RGB32);
  image.setDevicePixelRatio(scale);
  image.fill(Qt::white);
  return image;
}

// The picture's area in logical pixels.
QRect area(const QImage &image) {
  return QRect(QPoint(0, 0), image.deviceIndependentSize().toSize());
}

void fillGround(QPainter &p, const QRect &rect, int windowTop) {
  // The gradient runs over the whole window height, so a piece drawn alone
  // (panel, strip) matches the background where it is placed.
  QLinearGradient ground(0, -windowTop, 0, kWindow.height() - windowTop);
  ground.setColorAt(0, kGroundTop);
  ground.setColorAt(1, kGroundBottom);
  p.fillRect(rect, ground);
}

QImage drawTitle(int scale) {
  QImage image = canvas({kWindow.width(), kTitleHeight}, scale);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient band(0, 0, 0, kTitleHeight);
  band.setColorAt(0, kTitleTop);
  band.setColorAt(1, kTitleBottom);
  p.fillRect(area(image), band);
  // Outer edge on top and sides, continued by the background's edge below.
  p.setPen(kEdge);
  p.drawLine(0, 0, kWindow.width() - 1, 0);
  p.drawLine(0, 0, 0, kTitleHeight - 1);
  p.drawLine(kWindow.width() - 1, 0, kWindow.width() - 1, kTitleHeight - 1);
  // A teal rule under the strip that fades out towards both ends.
  QLinearGradient rule(0, 0, kWindow.width(), 0);
  rule.setColorAt(0, kAccent);
  rule.setColorAt(0.6, kAccent);
  rule.setColorAt(1, kAccentPale);
  p.fillRect(QRect(1, kTitleHeight - 3, kWindow.width() - 2, 2), rule);
  p.fillRect(QRect(1, kTitleHeight - 1, kWindow.width() - 2, 1), QColor(255, 255, 255, 160));

  // The glyph: three numbered cards fanned out, the program's idea in small.
  const QRectF card(0, 0, 14, 18);
  const QColor cardFill[] = {kAccentPale, QColor(0xDD, 0xEF, 0xF1), Qt::white};
  for (int i = 0; i < 3; ++i) {
    p.save();
    p.translate(12 + i * 6, 10 + (2 - i) * 2);
    p.setPen(QPen(kAccent, 1));
    p.setBrush(cardFill[i]);
    p.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    p.restore();
  }
  QFont digitFont(QStringLiteral("DejaVu Sans"));
  digitFont.setPixelSize(11);
  digitFont.setBold(true);
  p.setFont(digitFont);
  p.setPen(kAccent);
  p.drawText(QRectF(24, 10, 14, 18), Qt::AlignCenter, QStringLiteral("3"));

  QFont nameFont(QStringLiteral("DejaVu Sans"));
  nameFont.setPixelSize(17);
  nameFont.setBold(true);
  nameFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
  p.setFont(nameFont);
  p.setPen(kInk);
  const QRectF nameBox(48, 7, 200, 24);
  p.drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("seqrename"));
  const qreal nameWidth = QFontMetricsF(nameFont).horizontalAdvance(QStringLiteral("seqrename"));
  QFont tagFont(QStringLiteral("DejaVu Sans"));
  tagFont.setPixelSize(11);
  p.setFont(tagFont);
  p.setPen(kInkSoft);
  p.drawText(QRectF(48 + nameWidth + 10, 9, 160, 22), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("batch renamer"));
  return image;
}

enum class Glyph { Minimise, Close };

// A small button cut from the title strip at its place, with its glyph; the
// hover look sits on a filled, rounded face.
QImage drawSmallButton(const QImage &title, QPoint pos, Glyph glyph, bool hover) {
  const int scale = qRound(title.devicePixelRatio());
  QImage image = title.copy(QRect(pos * scale, kSmallButton * scale));
  image.setDevicePixelRatio(scale);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QColor ink = kInk;
  if (hover) {
    p.setPen(Qt::NoPen);
    p.setBrush(glyph == Glyph::Close ? kCloseHover : kAccent);
    p.drawRoundedRect(QRectF(0, 0, kSmallButton.width(), kSmallButton.height()), 2.5, 2.5);
    ink = Qt::white;
  }
  if (glyph == Glyph::Minimise) {
    p.fillRect(QRect(2, 9, 6, 2), ink);
  } else {
    p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(2.3, 4.8), QPointF(7.7, 10.2));
    p.drawLine(QPointF(7.7, 4.8), QPointF(2.3, 10.2));
  }
  return image;
}

// A raised, rounded outline one pixel outside `rect`: light above and left,
// darker below and right, as the window's line frames are.
void drawSunkenWell(QPainter &p, const QRect &rect) {
  const QRect outer = rect.adjusted(-2, -2, 1, 1);
  p.setPen(kWell);
  p.drawLine(outer.topLeft(), outer.topRight());
  p.drawLine(outer.topLeft(), outer.bottomLeft());
  p.setPen(Qt::white);
  p.drawLine(outer.bottomLeft(), outer.bottomRight());
  p.drawLine(outer.topRight(), outer.bottomRight());
}

QImage drawBackground(const QImage &title) {
  QImage image = canvas(kWindow, qRound(title.devicePixelRatio()));
  QPainter p(&image);
  fillGround(p, area(image), 0);

  // The control column: a faintly lighter card so the right side reads as one group.
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(255, 255, 255, 150), 1));
  p.setBrush(QColor(255, 255, 255, 55));
  p.drawRoundedRect(QRectF(kColumnArea).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
  p.setRenderHint(QPainter::Antialiasing, false);

  drawSunkenWell(p, kListArea);

  // The window has no frame of its own: a one-pixel edge and an inner light line.
  p.setPen(kEdge);
  p.setBrush(Qt::NoBrush);
  p.drawRect(area(image).adjusted(0, 0, -1, -1));
  p.setPen(QColor(255, 255, 255, 170));
  p.drawLine(1, kTitleHeight, 1, kWindow.height() - 2);
  // The title strip is drawn in too, for the moment before its image is shown.
  p.drawImage(0, 0, title);
  return image;
}

QImage drawStrip(QPoint pos, int scale) {
  QImage image = canvas({420, 11}, scale);
  const int width = area(image).width();
  QPainter p(&image);
  fillGround(p, area(image), pos.y());
  p.setRenderHint(QPainter::Antialiasing);
  // An engraved groove that fades towards both ends, with a row of small
  // beads in the middle.
  QLinearGradient dark(0, 0, width, 0);
  QLinearGradient light(0, 0, width, 0);
  const QColor groove = kEdge;
  QColor clear = groove;
  clear.setAlpha(0);
  dark.setColorAt(0, clear);
  dark.setColorAt(0.25, groove);
  dark.setColorAt(0.75, groove);
  dark.setColorAt(1, clear);
  light.setColorAt(0, QColor(255, 255, 255, 0));
  light.setColorAt(0.25, Qt::white);
  light.setColorAt(0.75, Qt::white);
  light.setColorAt(1, QColor(255, 255, 255, 0));
  p.fillRect(QRect(0, 5, width, 1), dark);
  p.fillRect(QRect(0, 6, width, 1), light);
  const qreal mid = width / 2.0;
  for (int i = -2; i <= 2; ++i) {
    const qreal r = i == 0 ? 3.0 : 2.0;
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(i == 0 ? kAccent : kAccentPale);
    p.drawEllipse(QPointF(mid + i * 11, 5.5), r, r);
  }
  return image;
}

QImage drawPanel(QPoint pos, int scale) {
  QImage image = canvas({131, 62}, scale);
  QPainter p(&image);
  fillGround(p, area(image), pos.y());
  // A soft light wash behind the option captions, brightest at the upper left.
  QRadialGradient wash(QPointF(20, 8), 120);
  wash.setColorAt(0, QColor(255, 255, 255, 150));
  wash.setColorAt(1, QColor(255, 255, 255, 20));
  p.fillRect(area(image), wash);
  return image;
}

// The 16 colours of the window icon.
QVector<QRgb> iconColours() {
  return {qRgba(0, 0, 0, 0),      qRgb(0x2E, 0x4A, 0x55), qRgb(0x4A, 0x9A, 0xA5),
          qRgb(0x7F, 0xBB, 0xC3), qRgb(0xB9, 0xDC, 0xE0), qRgb(0xDD, 0xEF, 0xF1),
          qRgb(0xFF, 0xFF, 0xFF), qRgb(0x8F, 0xA7, 0xB1), qRgb(0xC8, 0xD4, 0xD9),
          qRgb(0x3B, 0x7C, 0x86), qRgb(0x6E, 0x87, 0x90), qRgb(0xEC, 0xF1, 0xF3),
          qRgb(0xA0, 0xCF, 0xD5), qRgb(0x24, 0x38, 0x40), qRgb(0x5C, 0xAB, 0xB5),
          qRgb(0xD2, 0x5A, 0x55)};
}

// The icon, designed on 32 x 32 and drawn on `side` x `side` pixels.
QImage drawIcon(int side) {
  QImage image(side, side, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(side / 32.0, side / 32.0);
  const QColor fills[] = {kAccentPale, QColor(0xDD, 0xEF, 0xF1), Qt::white};
  for (int i = 0; i < 3; ++i) {
    p.setPen(QPen(i == 2 ? kInk : kAccent, 1.5));
    p.setBrush(fills[i]);
    p.drawRoundedRect(QRectF(3 + i * 5, 3 + (2 - i) * 3, 15, 21).adjusted(0.75, 0.75, -0.75, -0.75),
                      2.5, 2.5);
  }
  QFont digitFont(QStringLiteral("DejaVu Sans"));
  digitFont.setPixelSize(14);
  digitFont.setBold(true);
  p.setFont(digitFont);
  p.setPen(kAccent);
  p.drawText(QRectF(13, 3, 15, 21), Qt::AlignCenter, QStringLiteral("3"));
  // An arrow under the cards: the names move on.
  p.setPen(QPen(kInk, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawLine(QPointF(5, 28), QPointF(26, 28));
  p.drawLine(QPointF(22, 24.5), QPointF(26, 28));
  p.drawLine(QPointF(22, 31.5), QPointF(26, 28));
  p.end();
  return image;
}

// The window icon keeps to 16 colours.
QImage sixteenColours(const QImage &image) {
  return image.convertToFormat(QImage::Format_Indexed8, iconColours(),
                               Qt::ThresholdDither | Qt::AvoidDither);
}

// Saves `image` as `name`, or as "<name>@2x.<ext>" for a picture of scale 2.
bool save(const QImage &image, const QDir &dir, const QString &name) {
  QString file = name;
  if (image.devicePixelRatio() == 2)
    file.insert(file.lastIndexOf(QLatin1Char('.')), QLatin1String("@2x"));
  const QString path = dir.filePath(file);
  const bool jpeg = path.endsWith(QLatin1String(".jpg"));
  // Tiny pictures at full quality: their glyphs are only a few pixels wide.
  const int quality = !jpeg ? -1 : area(image).width() < 32 ? 100 : 92;
  if (!image.save(path, jpeg ? "JPEG" : "PNG", quality)) {
    std::fprintf(stderr, "SkinGen: cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

// The window's pictures at `scale` device pixels per logical pixel.
bool drawWindow(const QDir &dir, int scale) {
  const QImage title = drawTitle(scale);
  const auto small = [&](QPoint pos, Glyph glyph, bool hover, const char *name) {
    return save(drawSmallButton(title, pos, glyph, hover), dir, QLatin1String(name));
  };
  QImage icon = sixteenColours(drawIcon(32 * scale));
  icon.setDevicePixelRatio(scale);
  return save(drawBackground(title), dir, QStringLiteral("window_background.jpg")) &&
         save(title, dir, QStringLiteral("window_title.jpg")) &&
         save(drawStrip({25, 425}, scale), dir, QStringLiteral("window_strip.jpg")) &&
         save(drawPanel({340, 265}, scale), dir, QStringLiteral("window_panel.jpg")) &&
         small(kMinimisePos, Glyph::Minimise, false, "window_min.jpg") &&
         small(kMinimisePos, Glyph::Minimise, true, "window_min_hover.jpg") &&
         small(kClosePos, Glyph::Close, false, "window_close.jpg") &&
         small(kClosePos, Glyph::Close, true, "window_close_hover.jpg") &&
         save(icon, dir, QStringLiteral("window_icon.png"));
}

} // namespace

int main(int argc, char **argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: SkinGen ASSETS_DIR\n");
    return 2;
  }
  QDir dir(QString::fromLocal8Bit(argv[1]));
  bool ok = drawWindow(dir, 1) && drawWindow(dir, 2);
  // The installed program's icon in the sizes desktops ask for.
  ok = ok && dir.mkpath(QStringLiteral("icons"));
  for (int side : {16, 24, 32, 48, 64, 128, 256})
    ok = ok && save(drawIcon(side), dir, QStringLiteral("icons/%1.png").arg(side));
  return ok ? 0 : 1;
}
