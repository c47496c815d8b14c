// Writes assets/jllogo.gif, the animated logo of both windows: 89 x 31 pixels,
// a stack of numbered cards counting 1, 2, 3 beside the name, then a flash of
// the name in orange with a tick on the card.
//
// Frames (delays in hundredths of a second):
//   0  whole logo, transparent background, card "1"        70
//   1  the front card's face only, opaque, "2"             25
//   2  the same, "3"                                       25
//   3  whole logo in its flash colours, transparent,       60
//      disposal 2 (clear to the background first)
// Frames 0 and 3 paint exactly the same pixels (only colours differ), so frame
// 0 covers what frame 3 left behind when the animation starts again. Edges are
// blended into the light grey of a button face, the background the logo sits on.
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <gif_lib.h>
#include <vector>

namespace {

constexpr int kWidth = 89, kHeight = 31;
const QColor kFace(0xEF, 0xEF, 0xEF); // the button face the edges are blended into

struct Look {
  QColor back, middle, front, digit, name, rename;
  QString mark;
};

const QRect kFront(3, 7, 18, 21);
// The part of the front card that is fully opaque, and that the patch frames replace.
const QRect kCardFace(5, 9, 14, 17);

// Paints the logo on a transparent image.
QImage paintLogo(const Look &look) {
  QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  auto card = [&](const QRect &r, const QColor &c) {
    QPainterPath path;
    path.addRoundedRect(QRectF(r), 3, 3);
    p.fillPath(path, c);
  };
  card(kFront.translated(6, -5), look.back);
  card(kFront.translated(3, -2), look.middle);
  card(kFront, look.front);

  QFont digitFont(QStringLiteral("WenQuanYi Micro Hei"));
  digitFont.setPixelSize(15);
  digitFont.setBold(true);
  p.setFont(digitFont);
  p.setPen(look.digit);
  p.drawText(kCardFace, Qt::AlignCenter, look.mark);

  QFont nameFont(QStringLiteral("WenQuanYi Micro Hei"));
  nameFont.setPixelSize(18);
  nameFont.setBold(true);
  p.setFont(nameFont);
  p.setPen(look.name);
  p.drawText(QRect(27, 0, 62, 18), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("seq"));
  QFont renameFont(QStringLiteral("WenQuanYi Micro Hei"));
  renameFont.setPixelSize(13);
  p.setFont(renameFont);
  p.setPen(look.rename);
  p.drawText(QRect(28, 17, 61, 14), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("rename"));
  return image;
}

// A frame as the GIF stores it: its rectangle and its pixels, row by row.
struct Frame {
  QRect rect;
  std::vector<QRgb> pixels; // 0 alpha marks a transparent pixel
  int delay;
  int disposal;
  bool transparent;
};

Frame whole(const QImage &logo, int delay, int disposal) {
  Frame f{QRect(0, 0, kWidth, kHeight), {}, delay, disposal, true};
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const QRgb premul = logo.pixel(x, y);
      if (qAlpha(premul) == 0) {
        f.pixels.push_back(0);
        continue;
      }
      // Blend the edge into the button face (the colours are premultiplied).
      const double a = qAlpha(premul) / 255.0;
      auto mix = [&](int ink, int face) { return qBound(0, int(ink + face * (1 - a) + 0.5), 255); };
      f.pixels.push_back(qRgba(mix(qRed(premul), kFace.red()), mix(qGreen(premul), kFace.green()),
                               mix(qBlue(premul), kFace.blue()), 255));
    }
  return f;
}

Frame patch(const QImage &logo, int delay) {
  Frame f{kCardFace, {}, delay, 1, false};
  for (int y = kCardFace.top(); y <= kCardFace.bottom(); ++y)
    for (int x = kCardFace.left(); x <= kCardFace.right(); ++x)
      f.pixels.push_back(logo.pixel(x, y) | 0xFF000000u);
  return f;
}

} // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: LogoGen ASSETS_FOLDER\n");
    return 2;
  }
  const QString path = QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("jllogo.gif"));

  const QColor blue(0x2B, 0x6C, 0xB0), orange(0xE8, 0x73, 0x0C), ink(0x3C, 0x3C, 0x3C);
  const Look plain{
      QColor(0xA9, 0xC8, 0xEA), QColor(0x6A, 0x9B, 0xD4), blue, Qt::white, blue, ink, "1"};
  Look counting = plain;
  Look flash{QColor(0xF6, 0xC8, 0x9A), QColor(0xEF, 0x9F, 0x55), orange, Qt::white, orange, ink,
             QString(QChar(0x2713))};

  std::vector<Frame> frames;
  frames.push_back(whole(paintLogo(plain), 70, 1));
  for (const char *mark : {"2", "3"}) {
    counting.mark = QString::fromLatin1(mark);
    frames.push_back(patch(paintLogo(counting), 25));
  }
  frames.push_back(whole(paintLogo(flash), 60, 2));

  // One global table: entry 0 is the transparent colour, the button face; the
  // colours of the frames follow, coarsened until they fit.
  QHash<QRgb, int> index;
  std::vector<QRgb> table;
  for (int shift = 0; shift < 8; ++shift) {
    index.clear();
    table.assign(1, kFace.rgb());
    const QRgb mask = 0xFF000000u | (0x010101u * ((0xFFu << shift) & 0xFF));
    for (Frame &f : frames)
      for (QRgb &p : f.pixels) {
        if (qAlpha(p) == 0)
          continue;
        QRgb c = p & mask;
        if ((c & 0xFFFFFF) == (kFace.rgb() & 0xFFFFFF))
          c ^= 0x000001; // never the transparent colour itself
        if (!index.contains(c)) {
          index.insert(c, int(table.size()));
          table.push_back(c);
        }
      }
    if (table.size() <= 256) {
      for (Frame &f : frames)
        for (QRgb &p : f.pixels)
          if (qAlpha(p)) {
            QRgb c = p & mask;
            if ((c & 0xFFFFFF) == (kFace.rgb() & 0xFFFFFF))
              c ^= 0x000001;
            p = c;
          }
      break;
    }
  }
  std::vector<GifColorType> colours(256, GifColorType{0, 0, 0});
  for (std::size_t i = 0; i < table.size(); ++i)
    colours[i] = GifColorType{GifByteType(qRed(table[i])), GifByteType(qGreen(table[i])),
                              GifByteType(qBlue(table[i]))};
  ColorMapObject *map = GifMakeMapObject(256, colours.data());

  int error = 0;
  GifFileType *gif = EGifOpenFileName(path.toLocal8Bit().constData(), false, &error);
  if (!gif) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return 1;
  }
  EGifSetGifVersion(gif, true);
  bool ok = EGifPutScreenDesc(gif, kWidth, kHeight, 8, 0, map) == GIF_OK;
  // Loop for ever.
  const GifByteType loop[] = {1, 0, 0};
  ok = ok && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
       EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_OK &&
       EGifPutExtensionBlock(gif, 3, loop) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
  for (const Frame &f : frames) {
    GraphicsControlBlock control{f.disposal, false, f.delay,
                                 f.transparent ? 0 : NO_TRANSPARENT_COLOR};
    GifByteType extension[4];
    const std::size_t length = EGifGCBToExtension(&control, extension);
    ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension) == GIF_OK;
    ok = ok && EGifPutImageDesc(gif, f.rect.x(), f.rect.y(), f.rect.width(), f.rect.height(), false,
                                nullptr) == GIF_OK;
    std::vector<GifPixelType> row(static_cast<std::size_t>(f.rect.width()));
    for (int y = 0; y < f.rect.height() && ok; ++y) {
      for (int x = 0; x < f.rect.width(); ++x) {
        const QRgb p = f.pixels[std::size_t(y * f.rect.width() + x)];
        row[std::size_t(x)] = GifPixelType(qAlpha(p) ? index.value(p) : 0);
      }
      ok = EGifPutLine(gif, row.data(), f.rect.width()) == GIF_OK;
    }
  }
  ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
  GifFreeMapObject(map);
  std::printf("%s: %d frames, %d colours%s\n", qPrintable(path), int(frames.size()),
              int(table.size()), ok ? "" : " (write failed)");
  return ok ? 0 : 1;
}
