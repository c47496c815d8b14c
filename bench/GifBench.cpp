// GIF decoding figures:
//   gif_split_ratio        time of the split (frame files written, loaded by the
//                          picture loader, deleted) of a 100-frame 320 x 240 GIF,
//                          over the time giflib takes to decode the same frames
//                          from memory into colour pixels in this process
//   render_opaque_us       one RenderGif of a full-screen opaque 320 x 240 frame
//   render_transparent_us  the same with a colour-keyed frame
// Each time is the best of several rounds.
#include "desktop/Colour.h"
#include "desktop/Gdi.h"
#include "gif/clsGifs.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <gif_lib.h>
#include <vector>

namespace {

constexpr int kWidth = 320, kHeight = 240, kFrames = 100;

int appendBytes(GifFileType *gif, const GifByteType *data, int count) {
  auto *out = static_cast<QByteArray *>(gif->UserData);
  out->append(reinterpret_cast<const char *>(data), count);
  return count;
}

struct Reader {
  const QByteArray *bytes;
  qsizetype position;
};

int readBytes(GifFileType *gif, GifByteType *buffer, int count) {
  auto *reader = static_cast<Reader *>(gif->UserData);
  const qsizetype n = std::min<qsizetype>(count, reader->bytes->size() - reader->position);
  std::memcpy(buffer, reader->bytes->constData() + reader->position, std::size_t(n));
  reader->position += n;
  return int(n);
}

// A 100-frame animation: a moving diagonal gradient with a bright square, one
// global table of 256 colours; with `transparent`, index 0 is the key colour
// and every frame keys out a band.
QByteArray makeGif(int frames, bool transparent) {
  QByteArray out;
  int error = 0;
  GifFileType *gif = EGifOpen(&out, appendBytes, &error);
  std::vector<GifColorType> colours(256);
  for (int i = 0; i < 256; ++i)
    colours[std::size_t(i)] =
        GifColorType{GifByteType(i), GifByteType(255 - i), GifByteType(i * 7)};
  ColorMapObject *map = GifMakeMapObject(256, colours.data());
  EGifSetGifVersion(gif, true);
  EGifPutScreenDesc(gif, kWidth, kHeight, 8, 0, map);
  std::vector<GifPixelType> row(kWidth);
  for (int f = 0; f < frames; ++f) {
    GraphicsControlBlock control{1, false, 5, transparent ? 0 : NO_TRANSPARENT_COLOR};
    GifByteType extension[4];
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(EGifGCBToExtension(&control, extension)),
                     extension);
    EGifPutImageDesc(gif, 0, 0, kWidth, kHeight, false, nullptr);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        int index = 1 + ((x + y) / 6 + f) % 200;
        if (std::abs(x - 3 * f % kWidth) < 20 && std::abs(y - 2 * f % kHeight) < 20)
          index = 255;
        if (transparent && (y / 10) % 3 == 0)
          index = 0;
        row[std::size_t(x)] = GifPixelType(index);
      }
      EGifPutLine(gif, row.data(), kWidth);
    }
  }
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return out;
}

double bestMicroseconds(int rounds, const std::function<void()> &work) {
  double best = 1e300;
  for (int i = 0; i < rounds; ++i) {
    const auto start = std::chrono::steady_clock::now();
    work();
    best = std::min(
        best, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                  .count());
  }
  return best;
}

// giflib's own decoding from memory, each frame's indices mapped to 0x00BBGGRR
// pixels as the picture loader does.
void decodeWithGiflib(const QByteArray &bytes) {
  Reader reader{&bytes, 0};
  int error = 0;
  GifFileType *gif = DGifOpen(&reader, readBytes, &error);
  if (!gif || DGifSlurp(gif) != GIF_OK) {
    std::fprintf(stderr, "giflib could not decode the benchmark file\n");
    std::exit(1);
  }
  std::vector<std::uint32_t> pixels;
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage &image = gif->SavedImages[i];
    const ColorMapObject *map =
        image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    const std::size_t count =
        std::size_t(image.ImageDesc.Width) * std::size_t(image.ImageDesc.Height);
    pixels.resize(count);
    for (std::size_t p = 0; p < count; ++p) {
      const GifColorType &c = map->Colors[image.RasterBits[p]];
      pixels[p] = colour::rgb(c.Red, c.Green, c.Blue);
    }
  }
  DGifCloseFile(gif, &error);
}

// A colour target the size of the logical screen.
struct Target {
  gdi::HDC dc = gdi::CreateCompatibleDC(0);
  Target() {
    const gdi::HDC screen = gdi::GetDC(0);
    gdi::SelectObject(dc, gdi::CreateCompatibleBitmap(screen, kWidth, kHeight));
    gdi::ReleaseDC(0, screen);
  }
};

double renderMicroseconds(const QString &path, const Target &target) {
  clsGifs gifs;
  std::uint32_t back = 0x00808080;
  gifs.InitDC(target.dc, path, back);
  gifs.fGifBreakOutFrames();
  gifs.RenderGif(); // the first draw, outside the timing
  constexpr int kDraws = 200;
  return bestMicroseconds(3,
                          [&] {
                            for (int i = 0; i < kDraws; ++i)
                              gifs.RenderGif();
                          }) /
         kDraws;
}

} // namespace

int main(int argc, char **argv) {
  QGuiApplication app(argc, argv);
  QTemporaryDir dir;
  const QByteArray animation = makeGif(kFrames, false);
  const QString path = dir.filePath(QStringLiteral("bench.gif"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(animation) != animation.size())
    return 1;
  file.close();

  // Rounds of the two alternate, so that a busy machine slows both alike.
  const Target target;
  double split = 1e300, giflib = 1e300;
  for (int round = 0; round < 7; ++round) {
    split = std::min(split, bestMicroseconds(1, [&] {
                       clsGifs gifs;
                       std::uint32_t back = 0x00808080;
                       gifs.InitDC(target.dc, path, back);
                       gifs.fGifBreakOutFrames();
                     }));
    giflib = std::min(giflib, bestMicroseconds(1, [&] { decodeWithGiflib(animation); }));
  }
  std::printf("gif_split_ratio: %.3f\n", split / giflib);

  std::printf("render_opaque_us: %.1f\n", renderMicroseconds(path, target));
  const QString keyed = dir.filePath(QStringLiteral("keyed.gif"));
  QFile keyedFile(keyed);
  const QByteArray transparent = makeGif(4, true);
  if (!keyedFile.open(QIODevice::WriteOnly) || keyedFile.write(transparent) != transparent.size())
    return 1;
  keyedFile.close();
  std::printf("render_transparent_us: %.1f\n", renderMicroseconds(keyed, target));
  return 0;
}
