#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>
#include <cstdint>

namespace testsupport {

struct Rgb {
  std::uint8_t r, g, b;
};

// Writes GIF bytes block by block, so that tests can build exactly the file
// they need, malformed ones included. Colour tables are padded with black to
// the next power of two (at least 2 entries). Image data is LZW-coded with
// a minimum code size of 8 and a clear code every 250 pixels, so any index
// below 256 can be written, whatever the table size.
class GifWriter {
public:
  // Header ("GIF87a" or "GIF89a") and logical screen descriptor, with the global
  // table when `globalTable` is not empty.
  GifWriter(int width, int height, const QVector<Rgb> &globalTable = {},
            const char *version = "89a");

  GifWriter &loop();                            // NETSCAPE2.0 looping block
  GifWriter &comment(const QByteArray &text);   // split into 255-byte sub-blocks
  GifWriter &plainText(const QByteArray &text); // 12-byte block and sub-blocks
  // Graphic control extension; transIndex < 0 means no transparency.
  GifWriter &control(std::uint16_t delay, int disposal = 0, int transIndex = -1);
  GifWriter &image(int left, int top, int width, int height, const QVector<std::uint8_t> &indices,
                   const QVector<Rgb> &localTable = {}, bool interlaced = false);
  GifWriter &raw(const QByteArray &bytes);
  GifWriter &trailer();

  const QByteArray &bytes() const { return m_bytes; }
  // Offset of the block terminator of the last image written.
  int lastTerminator() const { return m_lastTerminator; }

  // Data sub-blocks of `payload` (each at most 255 bytes) and the terminator.
  static QByteArray subBlocks(const QByteArray &payload);

private:
  void table(const QVector<Rgb> &colours, int bits);

  QByteArray m_bytes;
  int m_lastTerminator = -1;
};

// The table bits n of a table holding `count` entries (2^(n+1) >= count).
int tableBits(int count);

// `count` copies of `index`, and one index per pixel in a row-major layout.
QVector<std::uint8_t> solid(int count, std::uint8_t index);

// Writes `bytes` to `path`; false on failure.
bool writeFile(const QString &path, const QByteArray &bytes);

// The names in a folder, dot entries excluded.
QStringList filesIn(const QString &folder);

} // namespace testsupport
