/*
 * Turns a drop's text/uri-list or the command line's arguments into native path bytes, then works
 * out what a drop does to the list without touching any widget. droppedPaths and commandLinePaths
 * both produce the path list that takeDrop consumes. takeDrop caps the list at kMaxEntries and
 * returns the rows to append, the new caption, the address text and the extent. capMessage turns
 * the intake's notAdded count into the message shown to the user.
 */
#include "app/FileListIntake.h"

#include "desktop/Twips.h"
#include "platform/NativePath.h"

#include <QCoreApplication>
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

bool isUriListSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

QList<QByteArray> droppedPaths(const QMimeData *data) {
  QList<QByteArray> paths;
  if (!data || !data->hasUrls())
    return paths;
  // The list's own bytes: QMimeData::urls() would go through QUrl and text.
  // Each line is read in place, trimmed of white space at both ends.
  const QByteArray list = data->data(QStringLiteral("text/uri-list"));
  const char *const end = list.constData() + list.size();
  for (const char *line = list.constData(); line < end;) {
    const void *newline = std::memchr(line, '\n', size_t(end - line));
    const char *lineEnd = newline ? static_cast<const char *>(newline) : end;
    // The next line's start is fixed before trimming, so moving lineEnd back over the '\r' of a
    // CRLF pair does not change where reading resumes; a last line without '\n' ends the loop.
    const char *next = lineEnd == end ? end : lineEnd + 1;
    while (line < lineEnd && isUriListSpace(*line))
      ++line;
    while (lineEnd > line && isUriListSpace(lineEnd[-1]))
      --lineEnd;
    // Empty lines and lines starting with '#' (uri-list comments) add nothing, and a line that
    // fromFileUri rejects is skipped too.
    if (line < lineEnd && *line != '#') {
      if (std::optional<QByteArray> path =
              nativepath::fromFileUri(QByteArrayView(line, lineEnd - line)))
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
  // Only the first argument is tested as an option: "--" is skipped, "-x" or "--x" empties the
  // result, and a lone "-" is taken as a path.
  if (arguments.first() == "--")
    first = 1;
  else if (arguments.first().startsWith('-') && arguments.first() != "-")
    return paths;
  for (qsizetype i = first; i < arguments.size(); ++i) {
    const QByteArray &argument = arguments.at(i);
    if (argument.isEmpty())
      continue;
    if (argument.startsWith("file:")) {
      if (std::optional<QByteArray> path = nativepath::fromFileUri(argument))
        paths.push_back(std::move(*path));
      continue;
    }
    // A relative argument is joined to currentFolder; for example, "a/./b" under "/home/u" becomes
    // "/home/u/a/./b" before the "." step is dropped.
    const QByteArray path = nativepath::withoutEmptySteps(
        argument.startsWith('/') ? argument : currentFolder + '/' + argument);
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
  // Example: Append with 32760 entries and 10 paths gives room 7, taken 7, notAdded 3 and a
  // caption count of 32767. A currentCount above kMaxEntries gives room 0, not a negative room.
  const int room = std::max(0, kMaxEntries - kept);
  const int taken = std::min(room, int(paths.size()));
  intake.added = taken == paths.size() ? paths : paths.mid(0, taken);
  intake.notAdded = int(paths.size()) - taken;
  // The address shows the first path even when none of the paths fit.
  intake.addressText = nativepath::toDisplay(paths.first());
  intake.countCaption = countCaption(kept + taken);
  // The extent changes only when something was added; for example, a width of 4725 twips becomes
  // 472.5 and is rounded half-even to 472 pixels.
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
