/*
 * Turns a Journal into bytes and back. encodeJournal writes the magic and three fixed 32-bit
 * little-endian fields (version, kind, entry count), then the token, origin and start time as
 * varints, then each entry, and ends with a 64-bit FNV-1a hash of everything before it. Each old
 * path is stored as the bytes it shares with the previous entry's old path plus the rest, and each
 * new path likewise against its own old path. decodeJournal checks the magic, version and hash,
 * then reads fields through Reader, where any short or malformed read fails the whole decode;
 * version 1 journals carry no origin, start time or links, which keep their defaults.
 */
#include "batch/Journal.h"

#include "batch/Naming.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QtEndian>
#include <climits>
#include <cstdint>

namespace batch {

namespace {

constexpr char kMagic[] = "SEQRJNL\n";
// The magic's eight bytes, without the array's terminating NUL.
constexpr int kMagicSize = 8;
constexpr quint32 kVersion = 2;
constexpr quint32 kFirstVersion = 1;

quint64 fnv1a(const char *data, qsizetype size) {
  // The 64-bit FNV-1a offset basis; the multiplier below is the 64-bit FNV prime, applied after
  // each byte's XOR.
  quint64 hash = 14695981039346656037ull;
  for (qsizetype i = 0; i < size; ++i) {
    hash ^= quint8(data[i]);
    hash *= 1099511628211ull;
  }
  return hash;
}

template <typename T> void put(QByteArray &out, T value) {
  char bytes[sizeof(T)];
  qToLittleEndian(value, bytes);
  out.append(bytes, sizeof(T));
}

// Seven bits per byte, lowest first, high bit set on every byte but the last: 300 is written as
// 0xAC 0x02.
void putVarint(QByteArray &out, quint64 value) {
  while (value >= 0x80) {
    out.append(char(quint8(value) | 0x80));
    value >>= 7;
  }
  out.append(char(value));
}

// `path` as the number of its first bytes shared with `previous` and the rest.
void putPath(QByteArray &out, const QByteArray &path, const QByteArray &previous) {
  // Example: previous "/a/b/x1" and path "/a/b/x2" share 6 bytes, so the entry holds 6, 1 and "2".
  qsizetype shared = 0;
  const qsizetype limit = qMin(path.size(), previous.size());
  while (shared < limit && path.at(shared) == previous.at(shared))
    ++shared;
  putVarint(out, quint64(shared));
  putVarint(out, quint64(path.size() - shared));
  out.append(path.constData() + shared, path.size() - shared);
}

// Reads fields in order; any read past the end sets `ok` to false for good.
struct Reader {
  const QByteArray &bytes;
  // Size minus the trailing 8-byte hash, so fields can never be read out of the hash.
  qsizetype end; // the hash is not read as fields
  qsizetype pos = 0;
  bool ok = true;

  template <typename T> T get() {
    if (!ok || end - pos < qsizetype(sizeof(T))) {
      ok = false;
      return T();
    }
    const T value = qFromLittleEndian<T>(bytes.constData() + pos);
    pos += sizeof(T);
    return value;
  }
  quint64 getVarint() {
    quint64 value = 0;
    // At most ten bytes cover 64 bits; running out of data or an eleventh continuation byte fails.
    for (int shift = 0; ok && shift < 64; shift += 7) {
      if (pos >= end)
        break;
      const quint8 byte = quint8(bytes.at(pos++));
      value |= quint64(byte & 0x7f) << shift;
      if (!(byte & 0x80))
        return value;
    }
    ok = false;
    return 0;
  }
  QByteArray getBytes(qsizetype size) {
    if (!ok || size < 0 || end - pos < size) {
      ok = false;
      return QByteArray();
    }
    const QByteArray value = bytes.mid(pos, size);
    pos += size;
    return value;
  }
  QByteArray getPath(const QByteArray &previous) {
    const quint64 shared = getVarint();
    const quint64 rest = getVarint();
    // Shared may not exceed the previous path, so left() takes a real prefix; a rest beyond the
    // body is refused before its cast to qsizetype.
    if (!ok || shared > quint64(previous.size()) || rest > quint64(end)) {
      ok = false;
      return QByteArray();
    }
    return previous.left(qsizetype(shared)) + getBytes(qsizetype(rest));
  }
};

QString damaged() {
  return QCoreApplication::translate("batch", "the journal is truncated or damaged");
}

} // namespace

QByteArray stagingPath(const Journal &journal, const JournalEntry &entry) {
  return folderPart(entry.oldPath) + ".seqrename-" + journal.token + '-' +
         QByteArray::number(entry.index);
}

QByteArray newStagingToken() {
  // 64 random bits as exactly 16 lowercase hex digits, zero-padded on the left.
  const quint64 value = QRandomGenerator::system()->generate64();
  return QByteArray::number(value, 16).rightJustified(16, '0');
}

QByteArray encodeJournal(const Journal &journal) {
  QByteArray out;
  // Only a reservation estimate; the array grows past it if paths are long.
  qsizetype size = 64;
  for (const JournalEntry &e : journal.entries)
    size += 40 + e.newPath.size();
  out.reserve(size);
  out.append(kMagic, kMagicSize);
  put<quint32>(out, kVersion);
  put<quint32>(out, quint32(journal.kind));
  put<quint32>(out, quint32(journal.entries.size()));
  putVarint(out, quint64(journal.token.size()));
  out.append(journal.token);
  putVarint(out, quint64(journal.origin));
  // A negative start time is written as 0, since varints are unsigned.
  putVarint(out, quint64(qMax<qint64>(journal.startedMs, 0)));
  QByteArray previous;
  for (const JournalEntry &e : journal.entries) {
    putVarint(out, quint64(e.index));
    putVarint(out, e.isDir ? 1 : 0);
    putVarint(out, e.id.dev);
    putVarint(out, e.id.ino);
    putVarint(out, e.links);
    putPath(out, e.oldPath, previous);
    // Encoded against its own old path, which is then the base of the next entry; decodeJournal
    // mirrors this order.
    putPath(out, e.newPath, e.oldPath);
    previous = e.oldPath;
  }
  put<quint64>(out, fnv1a(out.constData(), out.size()));
  return out;
}

bool decodeJournal(const QByteArray &bytes, Journal *journal, QString *error) {
  // Anything shorter than the magic plus the 8-byte hash cannot be a journal.
  if (bytes.size() < kMagicSize + 8 || !bytes.startsWith(QByteArray(kMagic, kMagicSize))) {
    *error = QCoreApplication::translate("batch", "the file is not a journal of this program");
    return false;
  }
  const qsizetype body = bytes.size() - 8;
  Reader in{bytes, body};
  in.pos = kMagicSize;
  // Read before the hash check, so a journal of an unknown format is reported as such rather than
  // as damaged.
  const quint32 version = in.get<quint32>();
  if (version < kFirstVersion || version > kVersion) {
    *error = QCoreApplication::translate("batch", "the journal was written by another version of "
                                                  "this program (format %1)")
                 .arg(version);
    return false;
  }
  if (fnv1a(bytes.constData(), body) != qFromLittleEndian<quint64>(bytes.constData() + body)) {
    *error = damaged();
    return false;
  }
  Journal result;
  const quint32 kind = in.get<quint32>();
  const quint32 count = in.get<quint32>();
  result.token = in.getBytes(qsizetype(in.getVarint()));
  if (version >= 2) {
    const quint64 origin = in.getVarint();
    // Unknown origin values become Unknown instead of failing the decode.
    result.origin = origin <= quint64(Origin::CommandLine) ? Origin(origin) : Origin::Unknown;
    result.startedMs = qint64(qMin<quint64>(in.getVarint(), quint64(LLONG_MAX)));
  }
  // Every entry takes at least 8 bytes, which bounds a damaged count.
  if (!in.ok || kind > quint32(PlanKind::Undo) || count > quint32(body / 8)) {
    *error = damaged();
    return false;
  }
  result.kind = PlanKind(kind);
  result.entries.reserve(count);
  QByteArray previous;
  // Stops at the first failed read; the check below then reports damage.
  for (quint32 i = 0; i < count && in.ok; ++i) {
    JournalEntry e;
    e.index = int(in.getVarint());
    e.isDir = (in.getVarint() & 1) != 0;
    e.id.dev = in.getVarint();
    e.id.ino = in.getVarint();
    if (version >= 2)
      e.links = quint32(qMin<quint64>(in.getVarint(), UINT32_MAX));
    e.oldPath = in.getPath(previous);
    e.newPath = in.getPath(e.oldPath);
    previous = e.oldPath;
    result.entries.push_back(e);
  }
  // A position short of the body means leftover bytes, so the count and the data disagree.
  if (!in.ok || in.pos != body) {
    *error = damaged();
    return false;
  }
  *journal = std::move(result);
  return true;
}

} // namespace batch
