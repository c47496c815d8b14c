#include "batch/Journal.h"

#include "batch/Naming.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QtEndian>

namespace batch {

namespace {

constexpr char kMagic[] = "SEQRJNL\n";
constexpr int kMagicSize = 8;
constexpr quint32 kVersion = 1;

quint64 fnv1a(const char *data, qsizetype size) {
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

void putBytes(QByteArray &out, const QByteArray &bytes) {
  put<quint32>(out, quint32(bytes.size()));
  out.append(bytes);
}

// Reads fields in order; any read past the end sets `ok` to false for good.
struct Reader {
  const QByteArray &bytes;
  qsizetype pos = 0;
  bool ok = true;

  template <typename T> T get() {
    if (!ok || bytes.size() - pos < qsizetype(sizeof(T))) {
      ok = false;
      return T();
    }
    const T value = qFromLittleEndian<T>(bytes.constData() + pos);
    pos += sizeof(T);
    return value;
  }
  QByteArray getBytes() {
    const quint32 size = get<quint32>();
    if (!ok || bytes.size() - pos < qsizetype(size)) {
      ok = false;
      return QByteArray();
    }
    const QByteArray value = bytes.mid(pos, size);
    pos += size;
    return value;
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
  const quint64 value = QRandomGenerator::system()->generate64();
  return QByteArray::number(value, 16).rightJustified(16, '0');
}

QByteArray encodeJournal(const Journal &journal) {
  QByteArray out;
  qsizetype size = 64;
  for (const JournalEntry &e : journal.entries)
    size += 33 + e.oldPath.size() + e.newPath.size();
  out.reserve(size);
  out.append(kMagic, kMagicSize);
  put<quint32>(out, kVersion);
  put<quint32>(out, quint32(journal.kind));
  put<quint32>(out, quint32(journal.entries.size()));
  putBytes(out, journal.token);
  for (const JournalEntry &e : journal.entries) {
    put<quint32>(out, quint32(e.index));
    put<quint8>(out, e.isDir ? 1 : 0);
    put<quint64>(out, e.id.dev);
    put<quint64>(out, e.id.ino);
    putBytes(out, e.oldPath);
    putBytes(out, e.newPath);
  }
  put<quint64>(out, fnv1a(out.constData(), out.size()));
  return out;
}

bool decodeJournal(const QByteArray &bytes, Journal *journal, QString *error) {
  if (bytes.size() < kMagicSize + 8 || !bytes.startsWith(QByteArray(kMagic, kMagicSize))) {
    *error = QCoreApplication::translate("batch", "the file is not a journal of this program");
    return false;
  }
  Reader in{bytes};
  in.pos = kMagicSize;
  const quint32 version = in.get<quint32>();
  if (version > kVersion) {
    *error =
        QCoreApplication::translate("batch", "the journal was written by a newer version of this "
                                             "program (format %1)")
            .arg(version);
    return false;
  }
  const qsizetype body = bytes.size() - 8;
  if (body < kMagicSize ||
      fnv1a(bytes.constData(), body) != qFromLittleEndian<quint64>(bytes.constData() + body)) {
    *error = damaged();
    return false;
  }
  Journal result;
  const quint32 kind = in.get<quint32>();
  const quint32 count = in.get<quint32>();
  result.token = in.getBytes();
  if (!in.ok || kind > quint32(PlanKind::Undo) || count > quint32(body / 33)) {
    *error = damaged();
    return false;
  }
  result.kind = PlanKind(kind);
  result.entries.reserve(count);
  for (quint32 i = 0; i < count && in.ok; ++i) {
    JournalEntry e;
    e.index = int(in.get<quint32>());
    e.isDir = in.get<quint8>() != 0;
    e.id.dev = in.get<quint64>();
    e.id.ino = in.get<quint64>();
    e.oldPath = in.getBytes();
    e.newPath = in.getBytes();
    result.entries.push_back(e);
  }
  if (!in.ok || in.pos != body) {
    *error = damaged();
    return false;
  }
  *journal = std::move(result);
  return true;
}

} // namespace batch
