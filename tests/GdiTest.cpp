/*
 * Tests the gdi layer's memory contexts, bitmaps and blits. It checks the stock bitmap a new
 * context holds, and how handles are owned and released. It checks that bad arguments are
 * rejected, how colour and monochrome convert, which raster operations apply, how blits are
 * clipped, and where system colours come from. Surface wraps one context with its own bitmap
 * selected and releases both at scope end. liveObjectCount, taken before and after, checks that no
 * object is leaked.
 */
#include "desktop/Gdi.h"
#include "desktop/Colour.h"

#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

using namespace gdi;

namespace {

// A memory context holding a new bitmap (colour or monochrome), released at the end.
struct Surface {
  // dc is declared before bitmap and stock, so it already exists when the constructor selects the
  // bitmap into it.
  HDC dc = CreateCompatibleDC(0);
  HBITMAP bitmap;
  HGDIOBJ stock;

  // A monochrome surface has 1 bit per pixel, a colour one 32.
  Surface(int width, int height, bool mono)
      : bitmap(mono ? CreateBitmap(width, height, 1, 1, nullptr)
                    : CreateBitmap(width, height, 1, 32, nullptr)),
        stock(SelectObject(dc, bitmap)) {}
  ~Surface() {
    // The stock bitmap goes back in first, because a bitmap that is still selected cannot be
    // deleted, as BadHandlesFailAndChangeNothing shows.
    SelectObject(dc, stock);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  void fill(COLORREF colour, const RECT &rect) {
    const HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
  }
  // Each call converts the whole bitmap to a QImage to read one pixel.
  QRgb pixel(int x, int y) const { return toImage(bitmap).pixel(x, y); }
};

const QRgb kBlack = qRgb(0, 0, 0), kWhite = qRgb(255, 255, 255);

} // namespace

TEST(Gdi, AMemoryContextStartsWithTheMonochromeStockBitmap) {
  // Comparing with this count at the end proves that every context and bitmap made here was
  // released.
  const int before = liveObjectCount();
  const HDC dc = CreateCompatibleDC(0);
  // Compatible with a context holding a monochrome bitmap means monochrome.
  const HBITMAP mono = CreateCompatibleBitmap(dc, 2, 1);
  const HDC screen = GetDC(0);
  const HBITMAP colour = CreateCompatibleBitmap(screen, 2, 1);
  ReleaseDC(0, screen);
  const HGDIOBJ stock = SelectObject(dc, colour);
  EXPECT_EQ(toImage(stock).size(), QSize(1, 1));
  // SetBkColor returns the previous colour, so this reads the start colour of a new context.
  EXPECT_EQ(SetBkColor(dc, 0x0000FF), 0x00FFFFFFu); // white at the start
  const HDC other = CreateCompatibleDC(dc);
  BitBlt(other, 0, 0, 1, 1, dc, 0, 0, SRCCOPY);
  // A selected bitmap cannot be deleted nor sit in a second context.
  EXPECT_FALSE(DeleteObject(colour));
  // colour is still selected in dc, so another context cannot take it and the call returns 0.
  EXPECT_EQ(SelectObject(other, colour), 0u);
  // Selecting mono returns the bitmap it replaces, which frees colour for deletion.
  EXPECT_EQ(SelectObject(dc, mono), colour);
  EXPECT_TRUE(DeleteObject(colour));
  EXPECT_TRUE(DeleteDC(dc)); // the monochrome bitmap it held lives on
  EXPECT_TRUE(DeleteObject(mono));
  EXPECT_TRUE(DeleteDC(other));
  EXPECT_EQ(liveObjectCount(), before);
}

TEST(Gdi, BadHandlesFailAndChangeNothing) {
  Surface s(2, 2, false);
  s.fill(0x00112233, {0, 0, 2, 2});
  // A handle value that was never created, used as a context, a bitmap and a brush.
  const HBITMAP ghost = 987654;
  const int before = liveObjectCount();
  EXPECT_EQ(CreateCompatibleDC(ghost), 0u);
  EXPECT_EQ(CreateCompatibleBitmap(ghost, 2, 2), 0u);
  EXPECT_EQ(SelectObject(s.dc, ghost), 0u);
  EXPECT_EQ(SelectObject(ghost, s.bitmap), 0u);
  EXPECT_FALSE(DeleteObject(ghost));
  EXPECT_FALSE(DeleteObject(0));
  EXPECT_FALSE(DeleteDC(ghost));
  EXPECT_FALSE(BitBlt(s.dc, 0, 0, 2, 2, ghost, 0, 0, SRCCOPY));
  EXPECT_FALSE(BitBlt(ghost, 0, 0, 2, 2, s.dc, 0, 0, SRCCOPY));
  EXPECT_FALSE(BitBlt(s.dc, 0, 0, 2, 2, s.dc, 0, 0, 0x00EE0086)); // a raster operation not offered
  EXPECT_EQ(SetBkColor(ghost, 0), CLR_INVALID);
  const RECT all{0, 0, 2, 2};
  EXPECT_EQ(FillRect(s.dc, &all, ghost), 0);
  EXPECT_EQ(GetNearestColor(ghost, 5), CLR_INVALID);
  EXPECT_EQ(GetDC(42), 0u);
  EXPECT_EQ(CreateBitmap(0, 5, 1, 32, nullptr), 0u);
  EXPECT_EQ(CreateBitmap(1 << 13, 1 << 13, 1, 32, nullptr), 0u); // beyond the size limit
  // Two planes are refused.
  EXPECT_EQ(CreateBitmap(2, 2, 2, 1, nullptr), 0u);
  EXPECT_FALSE(DeleteObject(s.bitmap)); // still selected
  // COLORREF is laid out as 0x00BBGGRR, so the earlier fill of 0x00112233 reads back as red 0x33,
  // green 0x22 and blue 0x11. None of the failed calls changed it.
  EXPECT_EQ(s.pixel(1, 1), qRgb(0x33, 0x22, 0x11));
  EXPECT_EQ(liveObjectCount(), before);
}

TEST(Gdi, ConvertsBetweenColourAndMonochromeByTheContextColours) {
  // Colour to monochrome: the source's background colour becomes 1 (white).
  Surface colour(3, 1, false), mono(3, 1, true), back(3, 1, false);
  colour.fill(0x000000FF, {0, 0, 1, 1});
  colour.fill(0x00FF0000, {1, 0, 2, 1});
  colour.fill(0x000000FE, {2, 0, 3, 1});
  // The background is 0x000000FF, pure red. Pixel 0 matches it and becomes white. Blue becomes
  // black, and so does 0x000000FE, which is one step off, so the match must be exact.
  SetBkColor(colour.dc, 0x000000FF);
  BitBlt(mono.dc, 0, 0, 3, 1, colour.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(mono.pixel(0, 0), kWhite);
  EXPECT_EQ(mono.pixel(1, 0), kBlack);
  EXPECT_EQ(mono.pixel(2, 0), kBlack);
  // Monochrome to colour: 0 takes the text colour (black), 1 the destination's
  // background.
  back.fill(0x0000FF00, {0, 0, 3, 1});
  // White source pixels take this 0x00FF00FF, which reads as qRgb(255, 0, 255). Black ones take
  // the default text colour, black.
  SetBkColor(back.dc, 0x00FF00FF);
  BitBlt(back.dc, 0, 0, 3, 1, mono.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(back.pixel(0, 0), qRgb(255, 0, 255));
  EXPECT_EQ(back.pixel(1, 0), kBlack);
}

TEST(Gdi, RasterOperationsCombineSourceAndDestination) {
  struct Case {
    const char *name;
    std::uint32_t rop;
    COLORREF expected;
  };
  // Worked results: SRCAND gives 0x00F0000F and SRCINVERT gives 0x000FFF00.
  const COLORREF dst = 0x00F0F00F, src = 0x00FF0F0F;
  const Case cases[] = {{"SRCCOPY", SRCCOPY, src},
                        {"NOTSRCCOPY", NOTSRCCOPY, ~src & 0x00FFFFFF},
                        {"SRCAND", SRCAND, dst & src},
                        {"SRCINVERT", SRCINVERT, dst ^ src}};
  for (const Case &c : cases) {
    Surface to(1, 1, false), from(1, 1, false);
    to.fill(dst, {0, 0, 1, 1});
    from.fill(src, {0, 0, 1, 1});
    EXPECT_TRUE(BitBlt(to.dc, 0, 0, 1, 1, from.dc, 0, 0, c.rop));
    const COLORREF e = c.expected;
    // The expected COLORREF is unpacked with its low byte as red, matching what toImage reports.
    EXPECT_EQ(to.pixel(0, 0), qRgb(int(e & 0xFF), int((e >> 8) & 0xFF), int((e >> 16) & 0xFF)))
        << c.name;
  }
}

TEST(Gdi, EveryBlitIsClippedToBothBitmaps) {
  // A 4 x 4 source whose pixel (x, y) is x + 16 y, blitted onto a 3 x 3
  // destination filled with 0xEE; each case lists the destination pixels
  // written, as (x, y, source value).
  struct Case {
    const char *name;
    int x, y, cx, cy, x1, y1;
    QVector<QVector<int>> written;
  };
  // Trace of the "negative destination" case: the blit starts at (-1, -2), so the visible
  // destination pixels (0..1, 0..1) come from source columns 1..2 and rows 2..3, giving 33, 34, 49
  // and 50. The last two cases write nothing, yet BitBlt still returns true.
  const QVector<Case> cases = {
      {"inside", 1, 1, 1, 1, 2, 3, {{1, 1, 50}}},
      {"beyond the destination's right and bottom", 2, 2, 5, 5, 0, 0, {{2, 2, 0}}},
      {"negative destination",
       -1,
       -2,
       3,
       4,
       0,
       0,
       {{0, 0, 33}, {1, 0, 34}, {0, 1, 49}, {1, 1, 50}}},
      {"negative source", 0, 0, 2, 2, -1, -1, {{1, 1, 0}}},
      {"beyond the source", 0, 0, 3, 3, 3, 3, {{0, 0, 51}}},
      {"huge sizes and offsets", 0, 0, 2147483647, 2147483647, 2, 3, {{0, 0, 50}, {1, 0, 51}}},
      {"far away", 2147483000, -2147483000, 9, 9, 0, 0, {}},
      {"negative width", 0, 0, -3, 3, 0, 0, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    QVector<std::uint32_t> pixels;
    for (int i = 0; i < 16; ++i)
      pixels.append(std::uint32_t(i % 4 + 16 * (i / 4)));
    const HBITMAP source = CreateBitmap(4, 4, 1, 32, pixels.constData());
    const HDC src = CreateCompatibleDC(0);
    const HGDIOBJ stock = SelectObject(src, source);
    Surface dst(3, 3, false);
    dst.fill(0xEE, {0, 0, 3, 3});
    EXPECT_TRUE(BitBlt(dst.dc, c.x, c.y, c.cx, c.cy, src, c.x1, c.y1, SRCCOPY));
    QImage expected(3, 3, QImage::Format_RGB32);
    // fill(0xEE) is a COLORREF with red 0xEE, so unwritten pixels are qRgb(0xEE, 0, 0).
    expected.fill(qRgb(0xEE, 0, 0));
    for (const auto &w : c.written)
      expected.setPixel(w[0], w[1], qRgb(w[2], 0, 0));
    EXPECT_EQ(toImage(dst.bitmap), expected);
    SelectObject(src, stock);
    DeleteDC(src);
    DeleteObject(source);
  }
}

TEST(Gdi, ABlitWithinOneBitmapReadsTheOldPixels) {
  const std::uint32_t row[] = {1, 2, 3, 4};
  const HBITMAP bitmap = CreateBitmap(4, 1, 1, 32, row);
  const HDC dc = CreateCompatibleDC(0);
  const HGDIOBJ stock = SelectObject(dc, bitmap);
  // The row is shifted right by one within the same bitmap. If the copy read pixels it had already
  // written, pixel 3 would hold 1. Expecting 1, 1, 2, 3 shows that every source pixel is read
  // before it is overwritten.
  BitBlt(dc, 1, 0, 3, 1, dc, 0, 0, SRCCOPY);
  const QImage image = toImage(bitmap);
  EXPECT_EQ(qRed(image.pixel(1, 0)), 1);
  EXPECT_EQ(qRed(image.pixel(3, 0)), 3);
  SelectObject(dc, stock);
  DeleteDC(dc);
  DeleteObject(bitmap);
}

TEST(Gdi, ColoursComeFromThePaletteAndAreTheirOwnNearest) {
  EXPECT_EQ(GetSysColor(colour::kButtonFace),
            colour::fromQColor(QGuiApplication::palette().color(QPalette::Button)));
  EXPECT_EQ(GetSysColor(colour::kButtonText),
            colour::fromQColor(QGuiApplication::palette().color(QPalette::ButtonText)));
  const HDC screen = GetDC(0);
  // Any colour is its own nearest, so the value comes back unchanged.
  EXPECT_EQ(GetNearestColor(screen, 0x00123456), 0x00123456u);
  EXPECT_EQ(ReleaseDC(0, screen), 1);
  // The second release of the same context fails and returns 0.
  EXPECT_EQ(ReleaseDC(0, screen), 0);
  // A blit onto the screen context draws nothing and succeeds.
  Surface s(1, 1, false);
  const HDC again = GetDC(0);
  EXPECT_TRUE(BitBlt(again, 0, 0, 1, 1, s.dc, 0, 0, SRCCOPY));
  ReleaseDC(0, again);
}
