/*
 * Loads the first image of a GIF file into a new colour bitmap. The whole file is read into
 * memory, and giflib pulls bytes from it through a memory reader. LoadPicture walks the records,
 * handing each extension to readExtension so that the last graphic control block seen is kept. The
 * first image descriptor goes to readImage, which decodes its rows through the colour table and
 * hands the pixels to gdi::CreateBitmap. Any failure along the way gives a null picture.
 */
#include "desktop/LoadPicture.h"

#include "desktop/Colour.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <gif_lib.h>
#include <memory>
#include <vector>

namespace {

struct MemoryReader {
  const GifByteType *data;
  qsizetype size;
  qsizetype position;
};

// Hands giflib at most the bytes left and advances the position, so reads near the end come back
// short. With size 10, position 8 and count 4, n is 2. A negative count reads nothing.
int readFromMemory(GifFileType *gif, GifByteType *buffer, int count) {
  auto *reader = static_cast<MemoryReader *>(gif->UserData);
  const qsizetype n = std::min<qsizetype>(std::max(count, 0), reader->size - reader->position);
  std::memcpy(buffer, reader->data + reader->position, static_cast<std::size_t>(n));
  reader->position += n;
  return static_cast<int>(n);
}

struct GifCloser {
  void operator()(GifFileType *gif) const {
    int ignored = 0;
    DGifCloseFile(gif, &ignored);
  }
};
using GifReader = std::unique_ptr<GifFileType, GifCloser>;

// Skips the sub-blocks of an extension, keeping its graphic control block.
bool readExtension(GifFileType *gif, GraphicsControlBlock &control) {
  int code = 0;
  GifByteType *block = nullptr;
  if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
    return false;
  // block[0] is the sub-block's length and the data follows it. A later control block overwrites
  // an earlier one.
  if (code == GRAPHICS_EXT_FUNC_CODE && block &&
      DGifExtensionToGCB(block[0], block + 1, &control) == GIF_ERROR)
    return false;
  // DGifGetExtensionNext sets block to null after the last sub-block, which ends the loop.
  while (block)
    if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
      return false;
  return true;
}

// Decodes the image whose descriptor comes next into 0x00BBGGRR pixels.
StdPicture readImage(GifFileType *gif, const GraphicsControlBlock &control) {
  if (DGifGetImageDesc(gif) == GIF_ERROR)
    return {};
  const GifImageDesc &desc = gif->Image;
  // The image's own colour table takes precedence over the global one.
  const ColorMapObject *table = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
  if (!table || desc.Width <= 0 || desc.Height <= 0 ||
      std::int64_t(desc.Width) * desc.Height > gdi::kMaxBitmapPixels)
    return {};
  const int entries = table->ColorCount;
  if (control.TransparentColor != NO_TRANSPARENT_COLOR && control.TransparentColor >= entries)
    return {};

  const int width = desc.Width, height = desc.Height;
  // Zeroed, so indices between entries and 255 read 0 until the row check rejects them.
  std::uint32_t colours[256] = {};
  for (int i = 0; i < entries && i < 256; ++i)
    colours[i] = colour::rgb(table->Colors[i].Red, table->Colors[i].Green, table->Colors[i].Blue);
  std::vector<GifPixelType> line(static_cast<std::size_t>(width));
  // Every pixel is written before the bitmap is made, so the store starts uninitialised.
  const std::unique_ptr<std::uint32_t[]> pixels(new std::uint32_t[std::size_t(width) * height]);
  // Interlaced images arrive in four passes: every 8th row from 0, every 8th
  // from 4, every 4th from 2, every 2nd from 1.
  static const int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
  const int passes = desc.Interlace ? 4 : 1;
  // With 10 interlaced rows, the passes read rows 0 and 8, then 4, then 2 and 6, then 1, 3, 5, 7
  // and 9, so each row is read once.
  for (int pass = 0; pass < passes; ++pass) {
    const int step = desc.Interlace ? kStep[pass] : 1;
    for (int row = desc.Interlace ? kStart[pass] : 0; row < height; row += step) {
      if (DGifGetLine(gif, line.data(), width) == GIF_ERROR)
        return {};
      std::uint32_t *out = pixels.get() + static_cast<std::size_t>(row) * width;
      GifPixelType highest = 0;
      for (int col = 0; col < width; ++col) {
        highest = std::max(highest, line[col]);
        out[col] = colours[line[col]];
      }
      // Checked after the whole row is stored, since an index at or above entries voids the entire
      // picture.
      if (highest >= entries)
        return {};
    }
  }
  // A handle of 0 from CreateBitmap gives a null picture.
  return StdPicture(gdi::CreateBitmap(width, height, 1, 32, pixels.get()));
}

} // namespace

StdPicture LoadPicture(const QString &fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  const QByteArray bytes = file.readAll();
  file.close();

  // bytes is declared before gif, so it outlives the DGifCloseFile call made by gif's deleter.
  MemoryReader reader{reinterpret_cast<const GifByteType *>(bytes.constData()), bytes.size(), 0};
  int error = 0;
  GifReader gif(DGifOpen(&reader, readFromMemory, &error));
  if (!gif)
    return {};
  GraphicsControlBlock control{};
  // Starting with no transparent index lets images without a control block pass readImage's
  // transparency check.
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR)
      return {};
    if (type == IMAGE_DESC_RECORD_TYPE)
      return readImage(gif.get(), control);
    // A terminator or unknown record before any image gives a null picture.
    if (type != EXTENSION_RECORD_TYPE || !readExtension(gif.get(), control))
      return {};
  }
}
