// Feeds arbitrary bytes to the GIF split as a file, then draws what it split.
// Besides the sanitizers' findings, it aborts when a run leaves a temporary
// file behind or a graphics object alive.
#include "desktop/Gdi.h"
#include "desktop/TempFiles.h"
#include "gif/clsGifs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

struct Fixture {
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("input.gif"));
  QString tempFolder;
  gdi::HDC target = gdi::CreateCompatibleDC(0);
  int objects = 0;

  Fixture() {
    tempfiles::GetTempPathA(256, tempFolder);
    const gdi::HDC screen = gdi::GetDC(0);
    gdi::SelectObject(target, gdi::CreateCompatibleBitmap(screen, 96, 64));
    gdi::ReleaseDC(0, screen);
    objects = gdi::liveObjectCount();
  }
};

void check(bool ok, const char *what) {
  if (!ok) {
    std::fprintf(stderr, "GifSplitFuzz: %s\n", what);
    std::abort();
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  static Fixture fixture;
  {
    QFile file(fixture.path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
      return 0;
    file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
  }
  {
    clsGifs gifs;
    std::uint32_t back = 0x00C0C0C0;
    gifs.InitDC(fixture.target, fixture.path, back);
    gifs.fGifBreakOutFrames();
    QVector<std::int32_t> delays;
    const std::int32_t last = gifs.GetDelayTime(delays);
    for (std::int32_t i = 0; i <= last + 1 && i < 8; ++i)
      gifs.RenderGif();
    std::int32_t beyond = 1000, below = -5;
    gifs.RenderGif(beyond);
    gifs.RenderGif(below);
  }
  check(QDir(fixture.tempFolder)
            .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        "a temporary file was left behind");
  check(gdi::liveObjectCount() == fixture.objects, "a graphics object was left alive");
  return 0;
}
