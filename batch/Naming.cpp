/*
 * Builds each entry's new path on native bytes: the folder part and the extension are cut by a
 * byte scan for "/" and ".", then the encoded base name, "_", the position and the extension are
 * joined. baseNameProblem checks the user's base name on its own, and describe turns the first
 * refused character into words for the message.
 */
#include "batch/Naming.h"

#include "platform/NativePath.h"

#include <QCoreApplication>
#include <cstring>

namespace batch {

namespace {

// Words for a refused character in the message. Line breaks (including U+2028 and U+2029), tab and
// NUL get plain words, other controls their code point in upper-case hex padded to four digits,
// e.g. "U+0007".
QString describe(QChar c) {
  switch (c.unicode()) {
  case '\n':
  case '\r':
  case 0x2028:
  case 0x2029:
    return QCoreApplication::translate("batch", "a line break");
  case '\t':
    return QCoreApplication::translate("batch", "a tab");
  case 0:
    return QCoreApplication::translate("batch", "a NUL character");
  default:
    break;
  }
  if (c.category() == QChar::Other_Control)
    return QCoreApplication::translate("batch", "a control character (U+%1)")
        .arg(QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0')));
  return QCoreApplication::translate("batch", "the character \"%1\"").arg(c);
}

// 0-based index of the last byte of `path` that is one of `set`, or -1.
int lastIndexOfAny(const QByteArray &path, const char *set) {
  for (int p = int(path.size()) - 1; p >= 0; --p) {
    // The NUL test is needed because strchr also matches the set's closing NUL, so a '\0' byte
    // would otherwise count as a hit.
    if (path.at(p) != '\0' && std::strchr(set, path.at(p)))
      return p;
  }
  return -1;
}

} // namespace

QByteArray folderPart(const QByteArray &path) {
  return path.left(lastIndexOfAny(path, "/") + 1);
}

QByteArray extensionOf(const QByteArray &path) {
  // The scan stops at a folder separator, so a dot in a folder name never
  // yields an "extension" that holds a separator.
  const int p = lastIndexOfAny(path, "./");
  // Example: "a/b.c/d" hits the "/" at index 5 first, so there is no extension; "a/d.txt" gives
  // ".txt", and "a/.rc" gives ".rc".
  if (p < 0 || path.at(p) != '.')
    return QByteArray();
  return path.mid(p);
}

QString baseNameProblem(const QString &baseName) {
  for (const QChar c : baseName) {
    const bool control =
        c.category() == QChar::Other_Control || c.unicode() == 0x2028 || c.unicode() == 0x2029;
    if (control)
      return QCoreApplication::translate("batch",
                                         "The base name holds %1, which file names cannot hold. "
                                         "Nothing was renamed.")
          .arg(describe(c));
  }
  return QString();
}

QByteArray newPath(const QByteArray &entry, int position, const QByteArray &nativeBaseName,
                   bool leadingZero) {
  const QByteArray extension = extensionOf(entry);
  // 0 when there is no "/", so only the base name and what follows are written.
  const int folderLength = lastIndexOfAny(entry, "/") + 1;
  QByteArray path;
  // One allocation: folder, base, "_", up to 11 digits and sign, extension.
  path.reserve(folderLength + nativeBaseName.size() + 13 + extension.size());
  path.append(entry.constData(), folderLength);
  path += nativeBaseName;
  path += '_';
  // Only one zero is ever added: with leadingZero, position 7 gives "_07", while 10 gives "_10"
  // and 100 gives "_100".
  if (leadingZero && position < 10)
    path += '0';
  path += QByteArray::number(position);
  path += extension;
  return path;
}

QVector<QByteArray> newPaths(const QVector<QByteArray> &entries, const QString &baseName,
                             bool leadingZero) {
  const QByteArray base = nativepath::fromString(baseName);
  QVector<QByteArray> paths;
  paths.reserve(entries.size());
  for (int i = 0; i < entries.size(); ++i)
    paths.push_back(newPath(entries.at(i), i + 1, base, leadingZero));
  return paths;
}

} // namespace batch
