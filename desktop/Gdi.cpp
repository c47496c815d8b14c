/*
 * Emulates a few Win32 GDI calls on in-memory bitmaps. Every device context, bitmap and brush
 * lives in one process-wide table keyed by handle. Lookups check both handle and kind, so a handle
 * of the wrong kind counts as unknown. A memory context starts out holding a shared 1x1 monochrome
 * stock bitmap. SelectObject swaps bitmaps and records which context holds each one, and
 * DeleteObject and DeleteDC respect that record. A screen context has no bitmap, so blits to or
 * from it draw nothing.
 */
#include "desktop/Gdi.h"

#include "desktop/Colour.h"

#include <algorithm>
#include <unordered_map>
#include <variant>
#include <vector>

namespace gdi {
namespace {

constexpr std::uint32_t kColourMask = 0x00FFFFFF;
constexpr COLORREF kWhite = 0x00FFFFFF;

struct Bitmap {
  int width = 0;
  int height = 0;
  bool mono = false;
  // Row-major; 0x00BBGGRR for colour, 0 or 1 for monochrome.
  std::vector<std::uint32_t> pixels;
  // The context this bitmap is selected into, or 0 when none. It is never set for the stock
  // bitmap, which many contexts can share.
  HDC selectedIn = 0;
};

struct Dc {
  HBITMAP bitmap = 0; // 0 only for the screen context
  COLORREF background = kWhite;
  bool screen = false;
};

struct Brush {
  COLORREF colour = 0;
};

using Object = std::variant<Dc, Bitmap, Brush>;

struct Table {
  std::unordered_map<Handle, Object> objects;
  Handle next = 1;
  HBITMAP stock = 0;

  Handle add(Object object) {
    // Skips 0, which callers read as failure, and any handle still in use.
    while (next == 0 || objects.count(next))
      ++next;
    objects.emplace(next, std::move(object));
    return next++;
  }
  // Null when the handle is unknown or names an object of another kind.
  template <typename T> T *find(Handle handle) {
    auto it = objects.find(handle);
    return it == objects.end() ? nullptr : std::get_if<T>(&it->second);
  }
};

Table &table() {
  static Table instance;
  return instance;
}

HBITMAP stockBitmap() {
  Table &t = table();
  // The stock bitmap is made once, on first need. DeleteObject never removes it.
  if (!t.stock) {
    Bitmap one;
    one.width = one.height = 1;
    one.mono = true;
    one.pixels.assign(1, 0);
    t.stock = t.add(std::move(one));
  }
  return t.stock;
}

HBITMAP newBitmap(int cx, int cy, bool mono, const std::uint32_t *bits) {
  // Rejects empty or negative sizes, and sizes over kMaxBitmapPixels; the product is taken in 64
  // bits so it cannot overflow. Any of these returns 0.
  if (cx <= 0 || cy <= 0 || std::int64_t(cx) * cy > kMaxBitmapPixels)
    return 0;
  Bitmap bitmap;
  bitmap.width = cx;
  bitmap.height = cy;
  bitmap.mono = mono;
  const std::size_t count = std::size_t(cx) * std::size_t(cy);
  // Supplied bits are copied and masked to 24 bits. Without bits, every pixel starts at 0.
  if (bits) {
    bitmap.pixels.assign(bits, bits + count);
    for (auto &pixel : bitmap.pixels)
      pixel &= kColourMask;
  } else {
    bitmap.pixels.assign(count, 0);
  }
  return table().add(std::move(bitmap));
}

Bitmap *bitmapOf(const Dc &dc) {
  return table().find<Bitmap>(dc.bitmap);
}

std::uint32_t solid(COLORREF colour) {
  return colour::resolve(colour) & kColourMask;
}

// Clips a span of `length` starting at `dst` and `src` to [0, dstSize) and
// [0, srcSize). Returns the offset of the first kept element and the kept count.
std::pair<std::int64_t, std::int64_t> clipSpan(std::int64_t dst, std::int64_t src,
                                               std::int64_t length, std::int64_t dstSize,
                                               std::int64_t srcSize) {
  // Worked example: dst -3, src 0, length 10, sizes 5 and 20. first is 3, end is min(10, 8, 20) =
  // 8, so 5 elements are kept, landing at destination 0 to 4.
  const std::int64_t first = std::max({std::int64_t(0), -dst, -src});
  const std::int64_t end = std::min({length, dstSize - dst, srcSize - src});
  return {first, std::max(std::int64_t(0), end - first)};
}

} // namespace

HDC CreateCompatibleDC(HDC hdc) {
  // A null hdc is accepted. Any other value must name a known context.
  if (hdc && !table().find<Dc>(hdc))
    return 0;
  Dc dc;
  dc.bitmap = stockBitmap();
  return table().add(dc);
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy) {
  const Dc *dc = table().find<Dc>(hdc);
  if (!dc)
    return 0;
  const Bitmap *current = bitmapOf(*dc);
  // The new bitmap is monochrome only if the context holds a monochrome bitmap, as a fresh context
  // does with its stock bitmap. A screen context has no bitmap, so it gives colour.
  return newBitmap(cx, cy, current && current->mono, nullptr);
}

HBITMAP CreateBitmap(int cx, int cy, unsigned planes, unsigned bitCount, const void *bits) {
  // Only a single plane works. A 1-bit bitmap is supported only when created empty, 32-bit pixels
  // are read as 0x00BBGGRR, and any other depth gives 0.
  if (planes != 1)
    return 0;
  if (bitCount == 1 && !bits)
    return newBitmap(cx, cy, true, nullptr);
  if (bitCount == 32)
    return newBitmap(cx, cy, false, static_cast<const std::uint32_t *>(bits));
  return 0;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
  Table &t = table();
  Dc *dc = t.find<Dc>(hdc);
  Bitmap *incoming = t.find<Bitmap>(object);
  if (!dc || dc->screen || !incoming)
    return 0;
  if (object == dc->bitmap)
    return object;
  // A bitmap other than the stock one can be held by only one context at a time.
  if (object != t.stock && incoming->selectedIn)
    return 0;
  const HBITMAP previous = dc->bitmap;
  // The outgoing bitmap is released for other contexts. It is returned so the caller can select it
  // back later.
  if (Bitmap *outgoing = t.find<Bitmap>(previous); outgoing && previous != t.stock)
    outgoing->selectedIn = 0;
  if (object != t.stock)
    incoming->selectedIn = hdc;
  dc->bitmap = object;
  return previous;
}

bool DeleteObject(HGDIOBJ object) {
  Table &t = table();
  // Deleting the stock bitmap reports success but keeps it.
  if (object && object == t.stock)
    return true;
  if (const Bitmap *bitmap = t.find<Bitmap>(object)) {
    // A bitmap still selected into a context cannot be deleted.
    if (bitmap->selectedIn)
      return false;
    t.objects.erase(object);
    return true;
  }
  if (t.find<Brush>(object)) {
    t.objects.erase(object);
    return true;
  }
  return false;
}

bool DeleteDC(HDC hdc) {
  Table &t = table();
  Dc *dc = t.find<Dc>(hdc);
  if (!dc || dc->screen)
    return false;
  // Releases the context's hold on its bitmap so the bitmap can be selected elsewhere or deleted.
  // The bitmap itself stays.
  if (Bitmap *bitmap = t.find<Bitmap>(dc->bitmap); bitmap && dc->bitmap != t.stock)
    bitmap->selectedIn = 0;
  t.objects.erase(hdc);
  return true;
}

bool BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, std::uint32_t rop) {
  Table &t = table();
  const Dc *dstDc = t.find<Dc>(hdc);
  const Dc *srcDc = t.find<Dc>(hdcSrc);
  if (!dstDc || !srcDc)
    return false;
  if (rop != SRCCOPY && rop != NOTSRCCOPY && rop != SRCAND && rop != SRCINVERT)
    return false;
  Bitmap *dst = bitmapOf(*dstDc);
  const Bitmap *src = bitmapOf(*srcDc);
  if (!dst || !src)
    return true; // the screen: nothing to draw on or read from

  // Plain variables, not structured bindings: the loops below capture them.
  const auto spanX = clipSpan(x, x1, cx, dst->width, src->width);
  const auto spanY = clipSpan(y, y1, cy, dst->height, src->height);
  const std::int64_t firstX = spanX.first, countX = spanX.second;
  const std::int64_t firstY = spanY.first, countY = spanY.second;
  if (countX == 0 || countY == 0)
    return true;

  // A blit within one bitmap reads from a copy so that overlapping blocks work.
  std::vector<std::uint32_t> copy;
  const std::uint32_t *srcPixels = src->pixels.data();
  if (src == dst) {
    copy = src->pixels;
    srcPixels = copy.data();
  }
  // Runs `op(destination, source)` over the block, with the source pixel first
  // brought to the destination's format by `convert`.
  auto each = [&](auto convert, auto op) {
    for (std::int64_t row = firstY; row < firstY + countY; ++row) {
      // firstX and firstY skip the clipped-off start, so every pixel read or written lies inside
      // both bitmaps.
      const std::uint32_t *in = srcPixels + (y1 + row) * src->width + x1 + firstX;
      std::uint32_t *out = dst->pixels.data() + (y + row) * dst->width + x + firstX;
      for (std::int64_t i = 0; i < countX; ++i)
        out[i] = op(out[i], convert(in[i]));
    }
  };
  auto converted = [&](auto op) {
    // Colour to mono: a pixel equal to the source context's background becomes 1, anything else 0.
    // Mono to colour: 1 becomes the destination's background and 0 becomes black.
    const std::uint32_t key = solid(srcDc->background);
    const std::uint32_t zero = 0, one = solid(dstDc->background); // text colour: black
    if (src->mono == dst->mono)
      each([](std::uint32_t s) { return s; }, op);
    else if (dst->mono)
      each([key](std::uint32_t s) { return s == key ? 1u : 0u; }, op);
    else
      each([zero, one](std::uint32_t s) { return s ? one : zero; }, op);
  };
  // NOTSRCCOPY inverts only the pixel's meaningful bits. For example, colour 0x00FF0000 becomes
  // 0x0000FFFF.
  const std::uint32_t mask = dst->mono ? 1u : kColourMask;
  switch (rop) {
  case SRCCOPY:
    converted([](std::uint32_t, std::uint32_t s) { return s; });
    break;
  case NOTSRCCOPY:
    converted([mask](std::uint32_t, std::uint32_t s) { return ~s & mask; });
    break;
  case SRCAND:
    converted([](std::uint32_t d, std::uint32_t s) { return d & s; });
    break;
  default: // SRCINVERT
    converted([](std::uint32_t d, std::uint32_t s) { return d ^ s; });
    break;
  }
  return true;
}

COLORREF SetBkColor(HDC hdc, COLORREF colour) {
  Dc *dc = table().find<Dc>(hdc);
  if (!dc)
    return CLR_INVALID;
  // Stored as given and resolved only when BitBlt converts between mono and colour. Returns the
  // previous value.
  return std::exchange(dc->background, colour);
}

HBRUSH CreateSolidBrush(COLORREF colour) {
  return table().add(Brush{solid(colour)});
}

int FillRect(HDC hdc, const RECT *rect, HBRUSH brush) {
  Table &t = table();
  const Dc *dc = t.find<Dc>(hdc);
  const Brush *paint = t.find<Brush>(brush);
  if (!dc || !paint || !rect)
    return 0;
  Bitmap *bitmap = bitmapOf(*dc);
  if (!bitmap)
    return 1;
  const int left = std::max(rect->left, 0), right = std::min(rect->right, bitmap->width);
  const int top = std::max(rect->top, 0), bottom = std::min(rect->bottom, bitmap->height);
  const std::uint32_t c = paint->colour;
  // On a monochrome bitmap the brush gives 1 when its three channels sum to 384 or more. Mid grey
  // 0x808080 sums to 384, so it gives 1.
  const std::uint32_t value =
      bitmap->mono ? ((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) >= 384 ? 1u : 0u) : c;
  for (int row = top; row < bottom; ++row)
    std::fill_n(bitmap->pixels.begin() + std::ptrdiff_t(row) * bitmap->width + left,
                std::max(0, right - left), value);
  return 1;
}

COLORREF GetNearestColor(HDC hdc, COLORREF colour) {
  // Any colour is kept as is, with the top byte dropped, so system colours are not resolved.
  return table().find<Dc>(hdc) ? colour & kColourMask : CLR_INVALID;
}

COLORREF GetSysColor(int index) {
  return colour::systemColour(index);
}

HDC GetDC(HWND hWnd) {
  // Only the null window is served. Each call adds a new screen context, which ReleaseDC frees.
  if (hWnd)
    return 0;
  Dc screen;
  screen.screen = true;
  return table().add(screen);
}

int ReleaseDC(HWND hWnd, HDC hdc) {
  Table &t = table();
  const Dc *dc = t.find<Dc>(hdc);
  if (hWnd || !dc || !dc->screen)
    return 0;
  t.objects.erase(hdc);
  return 1;
}

QImage toImage(HBITMAP handle) {
  const Bitmap *bitmap = table().find<Bitmap>(handle);
  if (!bitmap)
    return QImage();
  QImage image(bitmap->width, bitmap->height, QImage::Format_RGB32);
  for (int row = 0; row < bitmap->height; ++row) {
    auto *line = reinterpret_cast<QRgb *>(image.scanLine(row));
    const std::uint32_t *in = bitmap->pixels.data() + std::ptrdiff_t(row) * bitmap->width;
    for (int col = 0; col < bitmap->width; ++col) {
      // Monochrome 1 shows as white and 0 as black. Colour pixels are unpacked from 0x00BBGGRR
      // into qRgb.
      const std::uint32_t p = bitmap->mono ? (in[col] ? kWhite : 0) : in[col];
      line[col] = qRgb(int(p & 0xFF), int((p >> 8) & 0xFF), int((p >> 16) & 0xFF));
    }
  }
  return image;
}

int liveObjectCount() {
  const Table &t = table();
  // The stock bitmap, once made, is not counted, so a table with no live objects reports 0.
  return int(t.objects.size()) - (t.stock ? 1 : 0);
}

} // namespace gdi
