#include "app/FileListIntake.h"

#include "batch/Naming.h"
#include "desktop/Twips.h"
#include "platform/NativePath.h"

#include <QCoreApplication>
#include <QDir>
#include <QMimeData>
#include <algorithm>
#include <cstring>

namespace filelistintake {

QString countCaption() {
  return QStringLiteral("列表中共有文件：");
}

QString countCaption(int entryCount) {
  return countCaption() + QString::number(entryCount);
}

QString initialAddress() {
  return QStringLiteral("[Address]");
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

// `path` without empty and "." steps, so without a trailing "/" too: a folder
// given as "dir/" is named by its own name. A leading "/" stays.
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

// localPathFromUri() over a view of the URI's bytes, so that a drop's lines
// are read in place; the decoded path is the only copy made.
std::optional<QByteArray> pathFromUri(QByteArrayView uri) {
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

bool isUriListSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

std::optional<QByteArray> localPathFromUri(const QByteArray &uri) {
  return pathFromUri(uri);
}

QList<QByteArray> droppedPaths(const QMimeData *data) {
  QList<QByteArray> paths;
  if (!data || !data->hasUrls())
    return paths;
  // The list's own bytes: QMimeData::urls() would go through QUrl and text.
  // Each line is read in place, trimmed of white space at both ends.
  const QByteArray list = data->data(QStringLiteral("text/uri-list"));
  const char *const end = list.constData() + list.size();
  for (const char *line = list.constData(); line < end;) {
    const char *lineEnd = findByte(line, end, '\n');
    const char *next = lineEnd == end ? end : lineEnd + 1;
    while (line < lineEnd && isUriListSpace(*line))
      ++line;
    while (lineEnd > line && isUriListSpace(lineEnd[-1]))
      --lineEnd;
    if (line < lineEnd && *line != '#') {
      if (std::optional<QByteArray> path = pathFromUri(QByteArrayView(line, lineEnd - line)))
        paths.push_back(std::move(*path));
    }
    line = next;
  }
  return paths;
}

QList<QByteArray> commandLinePaths(const QList<QByteArray> &arguments,
                                   const QByteArray &currentFolder) {
  QList<QByteArray> paths;
  if (arguments.isEmpty())
    return paths;
  qsizetype first = 0;
  if (arguments.first() == "--")
    first = 1;
  else if (arguments.first().startsWith('-') && arguments.first() != "-")
    return paths;
  for (qsizetype i = first; i < arguments.size(); ++i) {
    const QByteArray &argument = arguments.at(i);
    if (argument.isEmpty())
      continue;
    if (argument.startsWith("file:")) {
      if (std::optional<QByteArray> path = localPathFromUri(argument))
        paths.push_back(std::move(*path));
      continue;
    }
    const QByteArray path =
        withoutEmptySteps(argument.startsWith('/') ? argument : currentFolder + '/' + argument);
    paths.push_back(path);
  }
  return paths;
}

Intake takeDrop(DropMode mode, int currentCount, const QList<QByteArray> &paths,
                const WidthInTwips &widthInTwips) {
  Intake intake;
  if (paths.isEmpty())
    return intake;
  intake.hasFiles = true;
  intake.clearFirst = mode == DropMode::Replace;
  const int kept = intake.clearFirst ? 0 : currentCount;
  const int room = std::max(0, kMaxEntries - kept);
  const int taken = std::min(room, int(paths.size()));
  intake.added = taken == paths.size() ? paths : paths.mid(0, taken);
  intake.notAdded = int(paths.size()) - taken;
  intake.addressText = nativepath::toDisplay(paths.first());
  intake.countCaption = countCaption(kept + taken);
  if (taken > 0)
    intake.extentPixels =
        int(twips::roundHalfEven(widthInTwips(nativepath::toDisplay(intake.added.last())) * 0.1));
  return intake;
}

QString capMessage(int notAdded) {
  if (notAdded <= 0)
    return QString();
  return QCoreApplication::translate(
             "filelistintake",
             "The list holds at most %1 entries. %2 dropped path(s) were not added.")
      .arg(kMaxEntries)
      .arg(notAdded);
}

} // namespace filelistintake
