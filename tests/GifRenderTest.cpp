/*
 * Tests the drawing side of clsGifs through GifPeek. A GIF is split onto a Target's device context
 * with a grey background, and each RenderGif call draws into the target, whose pixels are then
 * read. The tests cover the clamped user delay, the 32-pixel rounding of the offscreen width,
 * system background colours, cycling and choosing frames, disposal and transparency, release by
 * EndDC, and draws re-entered from events.
 */
#include "desktop/Colour.h"
#include "desktop/Gdi.h"
#include "support/GifPeek.h"
#include "support/GifWriter.h"

#include <QTimer>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

const QVector<Rgb> kPalette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
const QRgb kRed = qRgb(255, 0, 0), kGreen = qRgb(0, 255, 0), kBlue = qRgb(0, 0, 255);
const QRgb kWhite = qRgb(255, 255, 255);
// Grey differs from every palette colour, so any pixel showing it is background.
constexpr std::uint32_t kGrey = 0x00808080; // background of the drawing tests
const QRgb kGreyRgb = qRgb(128, 128, 128);

// Three opaque 4 x 2 frames in red, green and blue.
QByteArray threeColours() {
  GifWriter gif(4, 2, kPalette);
  for (std::uint8_t i = 0; i < 3; ++i)
    gif.control(10).image(0, 0, 4, 2, solid(8, i));
  return gif.trailer().bytes();
}

QRgb shown(const Target &target) {
  return target.image().pixel(0, 0);
}

} // namespace

TEST(GifRender, UserDelayIsKeptWithinOneToAThousand) {
  clsGifs gifs;
  // The delay is 0 until first set; every set is then clamped to 1..1000.
  EXPECT_EQ(gifs.UserDelay(), 0);
  const std::pair<std::int32_t, std::int32_t> cases[] = {{0, 1}, {5000, 1000}, {-7, 1},
                                                         {1, 1}, {1000, 1000}, {250, 250}};
  for (const auto &[set, kept] : cases) {
    gifs.setUserDelay(set);
    EXPECT_EQ(gifs.UserDelay(), kept) << set;
  }
}

TEST(GifRender, OffscreenWidthIsRoundedUpToThirtyTwoIn16Bits) {
  Target target(8, 8);
  // Widths round up to the next multiple of 32: 100 gives 128 and 1 gives 32. 96 and 32736 are
  // already multiples and stay.
  const std::pair<int, int> cases[] = {{100, 128}, {96, 96}, {1, 32}, {32736, 32736}};
  for (const auto &[screen, offscreen] : cases) {
    GifPeek gifs;
    gifs.split(GifWriter(screen, 1, kPalette).image(0, 0, 1, 1, {0}).trailer().bytes(), target.dc);
    EXPECT_EQ(gifs.m_OffWidth, offscreen) << screen;
    EXPECT_EQ(gdi::toImage(gifs.m_hBitmap).width(), offscreen) << screen;
    EXPECT_EQ(gifs.m_OffHeight, 1);
  }
  // 32737 + 31 does not fit in 16 bits: no offscreen bitmap.
  GifPeek wide;
  wide.split(GifWriter(32737, 1, kPalette).image(0, 0, 1, 1, {0}).trailer().bytes(), target.dc);
  EXPECT_EQ(wide.m_FrameCount, 1);
  EXPECT_EQ(wide.m_hBitmap, 0u);
  // With no offscreen bitmap, the draw is expected to return without drawing.
  wide.RenderGif();
}

TEST(GifRender, InitDCResolvesASystemBackgroundColourIntoTheCallersVariable) {
  Target target(32, 2);
  GifPeek gifs;
  // back is passed by reference and replaced with the resolved system colour. The path need not
  // exist.
  std::uint32_t back = 0x8000000F;
  const QString path = QDir::temp().filePath(QStringLiteral("unused.gif"));
  gifs.InitDC(target.dc, path, back);
  EXPECT_EQ(back, gdi::GetSysColor(colour::kButtonFace));
  EXPECT_EQ(gifs.m_BackColor, back);
  EXPECT_EQ(gifs.hDCImage().toInt(), static_cast<std::int32_t>(target.dc));
}

TEST(GifRender, CyclesThroughTheFramesAndClampsAChosenFrameByReference) {
  Target target(32, 2);
  GifPeek gifs;
  gifs.split(threeColours(), target.dc, kGrey);
  ASSERT_EQ(gifs.m_FrameCount, 3);
  const QRgb colours[] = {kRed, kGreen, kBlue};
  for (int expected : {0, 1, 2, 0, 1}) {
    gifs.RenderGif();
    EXPECT_EQ(gifs.m_FrameIndex, expected);
    EXPECT_EQ(shown(target), colours[expected]);
  }
  // A chosen frame outside 0..2 is clamped, and the clamped number is written back through the
  // reference: 5 gives 2 and -4 gives 0.
  const std::pair<std::int32_t, std::int32_t> clamps[] = {{5, 2}, {-4, 0}, {1, 1}};
  for (const auto &[asked, drawn] : clamps) {
    std::int32_t frame = asked;
    gifs.RenderGif(frame);
    EXPECT_EQ(frame, drawn);
    EXPECT_EQ(shown(target), colours[drawn]);
  }
  // The chosen frames did not move the cycle: it goes on with frame 2.
  gifs.RenderGif();
  EXPECT_EQ(gifs.m_FrameIndex, 2);
}

TEST(GifRender, DisposalTwoClearsToTheBackgroundFirstAndThreeRestoresNothing) {
  for (const int disposal : {2, 3}) {
    SCOPED_TRACE(disposal);
    Target target(32, 2);
    GifWriter gif(4, 2, kPalette);
    gif.control(10).image(0, 0, 4, 2, solid(8, 0));
    gif.control(10, disposal).image(3, 1, 1, 1, {2}).trailer();
    GifPeek gifs;
    gifs.split(gif.bytes(), target.dc, kGrey);
    gifs.RenderGif();
    gifs.RenderGif();
    const QImage shownImage = target.image();
    EXPECT_EQ(shownImage.pixel(3, 1), kBlue);
    // Frame 1 sets only (3, 1). With disposal 2 the rest shows the grey background; with 3, frame
    // 0's red remains.
    EXPECT_EQ(shownImage.pixel(0, 0), disposal == 2 ? kGreyRgb : kRed);
  }
}

TEST(GifRender, ATransparentFrameKeepsTheImageUnderItsKeyPixels) {
  Target target(40, 3);
  GifWriter gif(4, 2, kPalette);
  gif.control(10).image(0, 0, 4, 2, solid(8, 0));            // red everywhere
  gif.control(10, 1, 3).image(1, 0, 2, 2, {1, 3, 3, 1});     // green, key, key, green
  gif.control(10).image(1, 0, 2, 2, {3, 2, 3, 2}).trailer(); // opaque: white and blue
  GifPeek gifs;
  gifs.split(gif.bytes(), target.dc, kGrey);
  gifs.RenderGif();
  gifs.RenderGif();
  QImage image = target.image();
  EXPECT_EQ(image.pixel(0, 0), kRed);
  EXPECT_EQ(image.pixel(1, 0), kGreen);
  EXPECT_EQ(image.pixel(2, 0), kRed); // key pixel: the image under it shows
  EXPECT_EQ(image.pixel(1, 1), kRed);
  EXPECT_EQ(image.pixel(2, 1), kGreen);
  EXPECT_EQ(image.pixel(3, 1), kRed);
  // The whole rounded offscreen image is presented, and nothing beyond it.
  EXPECT_EQ(image.pixel(31, 1), kGreyRgb);
  // The 4-wide screen gives a 32 x 2 offscreen image. Pixels below row 1 or right of column 31
  // keep the target's initial black.
  EXPECT_EQ(image.pixel(0, 2), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(32, 0), qRgb(0, 0, 0));

  // An opaque frame replaces its whole rectangle, white pixels included.
  gifs.RenderGif();
  image = target.image();
  EXPECT_EQ(image.pixel(1, 0), kWhite);
  EXPECT_EQ(image.pixel(2, 0), kBlue);
  EXPECT_EQ(image.pixel(1, 1), kWhite);
  EXPECT_EQ(image.pixel(0, 0), kRed);
}

TEST(GifRender, EndDCReleasesEverythingOnceAndLaterDrawsDrawNothing) {
  Target target(32, 2);
  const int before = gdi::liveObjectCount();
  {
    GifPeek gifs;
    gifs.split(threeColours(), target.dc, kGrey);
    gifs.RenderGif();
    gifs.EndDC();
    // The count is back to its start right after EndDC. A second EndDC and later draws change
    // nothing.
    EXPECT_EQ(gdi::liveObjectCount(), before);
    gifs.EndDC();
    const QImage drawn = target.image();
    gifs.RenderGif();
    EXPECT_EQ(target.image(), drawn);
  }
  EXPECT_EQ(gdi::liveObjectCount(), before);
}

TEST(GifRender, ADrawStartedFromEventsInsideADrawDrawsNothing) {
  Target target(32, 2);
  GifPeek gifs;
  gifs.split(threeColours(), target.dc, kGrey);
  int innerFrameIndex = -1;
  // This runs inside the outer draw's event processing. The inner call neither draws nor advances,
  // so it reads index 0, and m_Cycle counts only the outer draw.
  QTimer::singleShot(0, [&] {
    gifs.RenderGif();
    innerFrameIndex = gifs.m_FrameIndex;
  });
  gifs.RenderGif(); // frame 0 is opaque: the pending timer runs inside
  EXPECT_EQ(innerFrameIndex, 0);
  EXPECT_EQ(gifs.m_Cycle, 1);
  EXPECT_EQ(shown(target), kRed);
}
