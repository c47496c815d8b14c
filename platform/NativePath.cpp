#include "platform/NativePath.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace nativepath {

QByteArray fromString(const QString &path) {
  return QFile::encodeName(path);
}

QString toDisplay(const QByteArray &native) {
  return QFile::decodeName(native);
}

QStringList toDisplay(const QList<QByteArray> &natives) {
  QStringList shown;
  shown.reserve(natives.size());
  for (const QByteArray &native : natives)
    shown << toDisplay(native);
  return shown;
}

QList<QByteArray> fromStrings(const QStringList &paths) {
  QList<QByteArray> natives;
  natives.reserve(paths.size());
  for (const QString &path : paths)
    natives << fromString(path);
  return natives;
}

QList<QByteArray> programArguments(int argc, char **argv) {
  QList<QByteArray> arguments;
  for (int i = 1; i < argc; ++i)
    arguments << QByteArray(argv[i]);
  return arguments;
}

QByteArray currentFolder() {
  QByteArray buffer(4096, Qt::Uninitialized);
  while (!::getcwd(buffer.data(), size_t(buffer.size()))) {
    if (errno != ERANGE)
      return QByteArray();
    buffer.resize(buffer.size() * 2);
  }
  return QByteArray(buffer.constData()); // up to the NUL
}

namespace {

// The first `c` in [from, end), or `end`.
const char *findByte(const char *from, const char *end, char c) {
  if (from == end) // memchr must not see the null pointer of an empty view
    return end;
  const void *at = std::memchr(from, c, size_t(end - from));
  return at ? static_cast<const char *>(at) : end;
}

// Whether `path` already has no empty or "." step (and so no trailing "/"),
// the common case, which then needs no copy.
bool hasNoEmptySteps(QByteArrayView path) {
  if (path.isEmpty())
    return false;
  const char *const end = path.data() + path.size();
  for (const char *step = path.data() + (path.front() == '/' ? 1 : 0);;) {
    const char *stop = findByte(step, end, '/');
    const qsizetype length = stop - step;
    if (length == 0 ? path.size() > 1 : (length == 1 && *step == '.'))
      return false;
    if (stop == end)
      return true;
    step = stop + 1;
  }
}

int hexDigitValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// Whether a percent escape ("%" and two hex digits) starts at the "%" at `percent`.
bool isEscape(const char *percent, const char *end) {
  return end - percent > 2 && hexDigitValue(percent[1]) >= 0 && hexDigitValue(percent[2]) >= 0;
}

// `encoded` with every percent escape replaced by the byte it names, made in
// one allocation of the decoded size. A "%" without two hex digits after it
// is kept as it is.
QByteArray percentDecoded(QByteArrayView encoded) {
  const char *const end = encoded.end();
  qsizetype size = encoded.size();
  for (const char *c = findByte(encoded.begin(), end, '%'); c != end;
       c = findByte(c + 1, end, '%')) {
    if (isEscape(c, end)) {
      size -= 2;
      c += 2;
    }
  }
  QByteArray decoded(size, Qt::Uninitialized);
  char *out = decoded.data();
  for (const char *c = encoded.begin(); c != end;) {
    const char *const percent = findByte(c, end, '%');
    out = std::copy(c, percent, out);
    if (percent == end)
      break;
    if (isEscape(percent, end)) {
      *out++ = char(hexDigitValue(percent[1]) << 4 | hexDigitValue(percent[2]));
      c = percent + 3;
    } else {
      *out++ = '%';
      c = percent + 1;
    }
  }
  return decoded;
}

} // namespace

QByteArray withoutEmptySteps(const QByteArray &path) {
  if (hasNoEmptySteps(path))
    return path;
  QByteArray clean = path.startsWith('/') ? QByteArray("/") : QByteArray();
  for (const QByteArray &step : path.split('/')) {
    if (step.isEmpty() || step == ".")
      continue;
    if (!clean.isEmpty() && !clean.endsWith('/'))
      clean += '/';
    clean += step;
  }
  return clean.isEmpty() ? QByteArray(".") : clean;
}

std::optional<QByteArray> fromFileUri(QByteArrayView uri) {
  if (uri.first(std::min<qsizetype>(uri.size(), 5)).compare("file:", Qt::CaseInsensitive) != 0)
    return std::nullopt;
  QByteArrayView rest = uri.sliced(5);
  if (rest.startsWith("//")) {
    const qsizetype slash = rest.indexOf('/', 2);
    const QByteArrayView host = rest.sliced(2, (slash < 0 ? rest.size() : slash) - 2);
    if (!host.isEmpty() && host.compare("localhost", Qt::CaseInsensitive) != 0)
      return std::nullopt;
    rest = slash < 0 ? QByteArrayView() : rest.sliced(slash);
  }
  // A query or fragment is no part of the path ("?" and "#" in a name come
  // percent-encoded).
  const char *const stop =
      std::min(findByte(rest.begin(), rest.end(), '?'), findByte(rest.begin(), rest.end(), '#'));
  rest = rest.first(stop - rest.begin());
  if (!rest.startsWith('/'))
    return std::nullopt;
  const QByteArray path = percentDecoded(rest);
  if (path.contains('\0'))
    return std::nullopt;
  return withoutEmptySteps(path);
}

} // namespace nativepath
