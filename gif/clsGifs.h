#pragma once

#include "desktop/Gdi.h"
#include "desktop/StdPicture.h"
#include "desktop/Variant.h"

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QVector>
#include <array>
#include <cstdint>
#include <vector>

// The GIF decoder. It splits a GIF file into frames without decoding pixels
// itself: each image goes into a small single-image GIF file in the temporary
// folder, the picture loader decodes that file, and the file is deleted. For
// every frame it keeps placement, delay, disposal and transparency, and it
// composes frames on an offscreen bitmap that it copies onto the caller's
// device context, transparent pixels left out by colour key.
//
// Order of use: InitDC, fGifBreakOutFrames, then GetDelayTime / UserDelay as
// needed, RenderGif any number of times; the end of the object releases
// everything (EndDC). The decoder owns its pictures, its memory context and its
// offscreen bitmap; it never owns the target context. UI thread only.
class clsGifs {
public:
  clsGifs();
  virtual ~clsGifs();
  clsGifs(const clsGifs &) = delete;
  clsGifs &operator=(const clsGifs &) = delete;

  // Extra wait in milliseconds that the caller adds to every frame's delay; the
  // decoder only keeps it, within 1 to 1000 (0 before the first set).
  std::int32_t UserDelay() const { return m_UserDelay; }
  void setUserDelay(std::int32_t lngDelay);

  // The target device context handle given to InitDC.
  Variant hDCImage() const;

  // Makes the offscreen bitmap for the logical screen just split: width rounded
  // up to a multiple of 32 (in 16-bit arithmetic, so a width above 32736 makes
  // none), filled with the background colour. A bitmap it replaces is freed.
  // Always returns false.
  bool fCreateBitMap();

  // Remembers the target context, the file to split and the background colour.
  // A system colour in `lngBackColor` is resolved and the solid value written back.
  void InitDC(gdi::HDC hDC, const QString &strGifFileNames, std::uint32_t &lngBackColor);

  // Releases pictures, the memory context and the offscreen bitmap. A second
  // call finds nothing to release.
  void EndDC();

  // Splits the file named by InitDC. Returns false in every case; the frames
  // split are seen through GetDelayTime. A file that cannot be read or split, or
  // a frame that cannot be written or loaded, leaves no frames at all.
  bool fGifBreakOutFrames();

  // Fills `lngTime` with one delay per frame (hundredths of a second) and
  // returns the highest frame index; with no frames returns 0 and leaves
  // `lngTime` alone.
  std::int32_t GetDelayTime(QVector<std::int32_t> &lngTime) const;

  // Draws one frame on the offscreen image and presents it on the target.
  // -1: the next frame of the decoder's own cycle, which then advances. Any other
  // value: that frame, clamped to the frames there are, the clamped value written
  // back; the cycle does not move. Opaque frames let pending events run before
  // the call returns; a call made from within them draws nothing.
  void RenderGif(std::int32_t &intFrameNum);
  void RenderGif();

  // Releases the pictures and empties the per-frame attributes; the frame
  // lists, the frame count and the file image stay.
  void CleanUp();

protected:
  // Loads one frame file; tests override it to look at the file first.
  virtual StdPicture loadFramePicture(const QString &fileName);

  // Marks the key colour of a frame that has none usable.
  static constexpr std::uint32_t kNoKey = 0xFFFFFFFF;

  // File and logical screen.
  QString m_FileName;
  QByteArray m_FileBytes;
  std::int16_t m_ScreenWidth = 0;
  std::int16_t m_ScreenHeight = 0;
  bool m_HasGlobalTable = false;
  std::uint8_t m_GlobalTableBits = 0;
  std::array<std::uint8_t, 768> m_GlobalTable{};
  std::array<std::uint8_t, 768> m_LocalTable{};

  // Frame lists: file offsets of each frame's chunk and of its image data's
  // block terminator.
  QVector<std::int32_t> m_FrameStart;
  QVector<std::int32_t> m_FrameEnd;
  std::int16_t m_FrameCount = 0;

  // Per-frame attributes; a frame without a graphic control extension keeps 0.
  QVector<std::int16_t> m_Left, m_Top, m_Width, m_Height;
  QVector<bool> m_HasLocalTable;
  QVector<std::uint8_t> m_LocalTableBits;
  QVector<std::uint16_t> m_Delay;
  QVector<std::uint8_t> m_Disposal;
  QVector<bool> m_HasTransparency;
  QVector<std::uint8_t> m_TransIndex;
  // The colour of each frame's transparent entry in its own table after the
  // fix-ups (0x00BBGGRR), kNoKey when the frame has none or its index lies
  // beyond its table.
  QVector<std::uint32_t> m_KeyColour;

  std::vector<StdPicture> m_Pictures;
  std::int32_t m_FrameIndex = 0;

  // Drawing state.
  gdi::HDC m_hTargetDC = 0;
  gdi::HDC m_hMemDC = 0;
  gdi::HBITMAP m_hBitmap = 0;
  gdi::HBITMAP m_hOldBitmap = 0;
  std::uint32_t m_BackColor = 0;
  std::int32_t m_OffWidth = 0;
  std::int32_t m_OffHeight = 0;
  std::int32_t m_UserDelay = 0;
  std::int32_t m_Cycle = 0;

private:
  QString fTempFileName(QString &strPath, const QString &strPrefix, const QString &strExt);
  void DrawMasked(gdi::HDC hDestDC, gdi::HDC hRefDC, gdi::HDC hSrcDC, const QRect &rcFrame,
                  std::int16_t intX, std::int16_t intY, std::uint32_t &lngMaskColor);
  std::uint32_t fNearestColor(std::uint32_t &lngColor);

  bool scanFrames();
  void fixTransparency(std::uint8_t *table, int tableBits, std::int64_t tableOffset,
                       std::uint8_t transIndex);
  bool writeAndLoadFrames();
  bool splitFailed();
  void fillOffscreen();
  void present();

  bool m_Drawing = false;
};
