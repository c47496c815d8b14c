/*
 * Builds GIF files for tests byte by byte. The constructor writes the header, the screen
 * descriptor and the global table, and each chained call appends one block to m_bytes in the order
 * called, so the caller places blocks where the format wants them and ends with trailer().
 */
#include "support/GifWriter.h"

#include <QDir>
#include <QFile>

namespace testsupport {
namespace {

// Little-endian, as every GIF field is: 300 gives 0x2C then 0x01.
void put16(QByteArray &out, int value) {
  out.append(char(value & 0xFF));
  out.append(char((value >> 8) & 0xFF));
}

// LZW with 9-bit codes only: clear (256), up to 250 literal pixels, clear, ...,
// end (257). The decoder's table never grows far enough to widen the codes.
QByteArray lzw(const QVector<std::uint8_t> &indices) {
  QByteArray packed;
  std::uint32_t buffer = 0;
  int bits = 0;
  auto put = [&](int code) {
    // Codes are packed from the lowest bit up, and each whole byte leaves as soon as eight bits
    // are ready.
    buffer |= std::uint32_t(code) << bits;
    bits += 9;
    while (bits >= 8) {
      packed.append(char(buffer & 0xFF));
      buffer >>= 8;
      bits -= 8;
    }
  };
  for (int i = 0; i < indices.size(); ++i) {
    // After a clear, the decoder's table starts at 258 and gains one entry per later code. So 250
    // literals reach at most 507, below 512, where codes would widen to 10 bits.
    if (i % 250 == 0)
      put(256);
    put(indices[i]);
  }
  // An empty image still gets a clear before the end code.
  if (indices.isEmpty())
    put(256);
  put(257);
  if (bits > 0)
    packed.append(char(buffer & 0xFF));
  return packed;
}

} // namespace

int tableBits(int count) {
  int bits = 0;
  // Capped at 7, the largest field value: count 5 gives 2 (8 entries), 0 or 1 gives 0 (2 entries),
  // and anything over 256 stays 7.
  while ((2 << bits) < count && bits < 7)
    ++bits;
  return bits;
}

QVector<std::uint8_t> solid(int count, std::uint8_t index) {
  return QVector<std::uint8_t>(count, index);
}

GifWriter::GifWriter(int width, int height, const QVector<Rgb> &globalTable, const char *version) {
  m_bytes = QByteArray("GIF") + QByteArray(version).left(3);
  put16(m_bytes, width);
  put16(m_bytes, height);
  const int bits = tableBits(globalTable.size());
  // 0x80 marks a global table, 0x70 sets an 8-bit colour resolution, and the low bits give its
  // size.
  m_bytes.append(char(globalTable.isEmpty() ? 0 : 0x80 | 0x70 | bits));
  m_bytes.append(char(0)); // background colour index
  m_bytes.append(char(0)); // pixel aspect ratio
  if (!globalTable.isEmpty())
    table(globalTable, bits);
}

void GifWriter::table(const QVector<Rgb> &colours, int bits) {
  for (int i = 0; i < (2 << bits); ++i) {
    const Rgb c = i < colours.size() ? colours[i] : Rgb{0, 0, 0};
    m_bytes.append(char(c.r));
    m_bytes.append(char(c.g));
    m_bytes.append(char(c.b));
  }
}

QByteArray GifWriter::subBlocks(const QByteArray &payload) {
  QByteArray out;
  // 600 bytes give sub-blocks of 255, 255 and 90; an empty payload gives only the terminator.
  for (int at = 0; at < payload.size(); at += 255) {
    const QByteArray part = payload.mid(at, 255);
    out.append(char(part.size()));
    out.append(part);
  }
  out.append(char(0));
  return out;
}

GifWriter &GifWriter::loop() {
  // Application extension with its 11-byte identifier, then one 3-byte sub-block (id 1, loop count
  // 0) and the terminator.
  m_bytes.append("\x21\xFF\x0BNETSCAPE2.0", 14);
  m_bytes.append("\x03\x01\x00\x00\x00", 5);
  return *this;
}

GifWriter &GifWriter::comment(const QByteArray &text) {
  m_bytes.append("\x21\xFE", 2);
  m_bytes.append(subBlocks(text));
  return *this;
}

GifWriter &GifWriter::plainText(const QByteArray &text) {
  m_bytes.append("\x21\x01\x0C", 3);
  m_bytes.append(QByteArray(12, '\x01'));
  m_bytes.append(subBlocks(text));
  return *this;
}

GifWriter &GifWriter::control(std::uint16_t delay, int disposal, int transIndex) {
  m_bytes.append("\x21\xF9\x04", 3);
  // Disposal takes bits 2 to 4 and bit 0 flags transparency: disposal 2 with index 3 gives 0x09.
  m_bytes.append(char(((disposal & 7) << 2) | (transIndex >= 0 ? 1 : 0)));
  put16(m_bytes, delay);
  m_bytes.append(char(transIndex >= 0 ? transIndex : 0));
  m_bytes.append(char(0));
  return *this;
}

GifWriter &GifWriter::image(int left, int top, int width, int height,
                            const QVector<std::uint8_t> &indices, const QVector<Rgb> &localTable,
                            bool interlaced) {
  m_bytes.append(char(0x2C));
  put16(m_bytes, left);
  put16(m_bytes, top);
  put16(m_bytes, width);
  put16(m_bytes, height);
  const int bits = tableBits(localTable.size());
  m_bytes.append(char((localTable.isEmpty() ? 0 : 0x80 | bits) | (interlaced ? 0x40 : 0)));
  if (!localTable.isEmpty())
    table(localTable, bits);
  // Minimum code size 8, which makes 256 the clear and 257 the end code, as lzw() writes them.
  m_bytes.append(char(8));
  m_bytes.append(subBlocks(lzw(indices)));
  // The zero byte that subBlocks() appends last.
  m_lastTerminator = m_bytes.size() - 1;
  return *this;
}

GifWriter &GifWriter::raw(const QByteArray &bytes) {
  m_bytes.append(bytes);
  return *this;
}

GifWriter &GifWriter::trailer() {
  m_bytes.append(char(0x3B));
  return *this;
}

bool writeFile(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  // False when the file cannot be opened or when fewer bytes are written than given.
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QStringList filesIn(const QString &folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                QDir::NoDotAndDotDot);
}

} // namespace testsupport
