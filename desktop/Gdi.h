#pragma once

#include <QImage>
#include <cstdint>

// Software device contexts, bitmaps and brushes behind a handle table, with the
// calls and results the decoder expects of a Windows-like graphics layer.
// Handles are plain integers and 0 is none; a call given a bad handle fails and
// changes nothing. Colour bitmaps hold 0x00BBGGRR pixels (24 bits used), mono
// bitmaps 1 bit per pixel (1 = white). Everything runs on the UI thread only.
namespace gdi {

using Handle = std::uint32_t;
using HDC = Handle;
using HBITMAP = Handle;
using HBRUSH = Handle;
using HGDIOBJ = Handle;
using HWND = Handle;
using COLORREF = std::uint32_t;

constexpr std::uint32_t SRCCOPY = 0x00CC0020;
constexpr std::uint32_t NOTSRCCOPY = 0x00330008;
constexpr std::uint32_t SRCAND = 0x008800C6;
constexpr std::uint32_t SRCINVERT = 0x00660046;
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// The largest bitmap made, in pixels (64 MB of colour pixels); larger requests fail.
constexpr std::int64_t kMaxBitmapPixels = std::int64_t(1) << 24;

struct RECT {
  int left, top, right, bottom;
};

// A memory context compatible with `hdc` (0: with the screen). It starts with
// the shared 1 x 1 monochrome stock bitmap selected and background white; its
// text colour is black, which nothing changes.
HDC CreateCompatibleDC(HDC hdc);
// A bitmap of the format of `hdc`: monochrome when `hdc` is a memory context
// that holds a monochrome bitmap, colour otherwise. Pixels start at 0.
HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy);
// planes must be 1; bitCount 1 (monochrome, `bits` must be null) or 32 (colour;
// `bits`, when not null, holds cx * cy pixels 0x00BBGGRR, rows top to bottom).
HBITMAP CreateBitmap(int cx, int cy, unsigned planes, unsigned bitCount, const void *bits);
// Selects a bitmap into a memory context and returns the one it replaced (0 on
// failure). A bitmap other than the stock one sits in at most one context.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
// Deletes a bitmap or brush. A bitmap still selected into a context is not
// deleted (false); deleting the stock bitmap does nothing and succeeds.
bool DeleteObject(HGDIOBJ object);
// Deletes a memory context; the bitmap it holds lives on, deselected.
bool DeleteDC(HDC hdc);

// Copies the cx x cy block at (x1, y1) of `hdcSrc` to (x, y) of `hdc`, clipped to
// both bitmaps. Colour to monochrome: a pixel equal to the source context's
// background colour becomes 1, every other 0. Monochrome to colour: 0 takes the
// text colour (black), 1 the destination's background colour. The screen context has no
// pixels: a blit to or from it draws nothing and succeeds.
bool BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, std::uint32_t rop);

// Returns the colour replaced, CLR_INVALID for a bad handle.
COLORREF SetBkColor(HDC hdc, COLORREF colour);

HBRUSH CreateSolidBrush(COLORREF colour);
// Fills [left, right) x [top, bottom), clipped; on a monochrome bitmap light
// colours give 1. Returns 1 on success, 0 on failure.
int FillRect(HDC hdc, const RECT *rect, HBRUSH brush);
// Our surfaces hold 24-bit colour, so the nearest colour is the colour itself.
COLORREF GetNearestColor(HDC hdc, COLORREF colour);
// The solid colour of a system colour index (15 button face, 18 button text, ...).
COLORREF GetSysColor(int index);

// The screen's context (hWnd must be 0) and its release.
HDC GetDC(HWND hWnd);
int ReleaseDC(HWND hWnd, HDC hdc);

// Not part of the Windows-like surface: a picture of a bitmap for painting and
// testing (colour bitmaps as RGB32, monochrome as black and white; null for a
// bad handle), and the number of objects alive (leak checks).
QImage toImage(HBITMAP bitmap);
int liveObjectCount();

} // namespace gdi
