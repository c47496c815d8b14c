#include "app/FileListIntake.h"

#include "batch/Naming.h"
#include "platform/Twips.h"

#include <QMimeData>
#include <algorithm>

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

// `path` without empty and "." steps, so without a trailing "/" too: a folder
// given as "dir/" is named by its own name. A leading "/" stays.
QByteArray withoutEmptySteps(const QByteArray &path) {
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

} // namespace

std::optional<QByteArray> localPathFromUri(const QByteArray &uri) {
  if (!uri.left(5).toLower().startsWith("file:"))
    return std::nullopt;
  QByteArray rest = uri.mid(5);
  if (rest.startsWith("//")) {
    const qsizetype slash = rest.indexOf('/', 2);
    const QByteArray host = rest.mid(2, slash < 0 ? -1 : slash - 2).toLower();
    if (!host.isEmpty() && host != "localhost")
      return std::nullopt;
    rest = slash < 0 ? QByteArray() : rest.mid(slash);
  }
  // A query or fragment is no part of the path ("?" and "#" in a name come
  // percent-encoded).
  for (const char stop : {'?', '#'}) {
    const qsizetype at = rest.indexOf(stop);
    if (at >= 0)
      rest.truncate(at);
  }
  if (!rest.startsWith('/'))
    return std::nullopt;
  const QByteArray path = QByteArray::fromPercentEncoding(rest);
  if (path.contains('\0'))
    return std::nullopt;
  return withoutEmptySteps(path);
}

QList<QByteArray> droppedPaths(const QMimeData *data) {
  QList<QByteArray> paths;
  if (!data || !data->hasUrls())
    return paths;
  // The list's own bytes: QMimeData::urls() would go through QUrl and text.
  const QByteArray list = data->data(QStringLiteral("text/uri-list"));
  for (QByteArray line : list.split('\n')) {
    line = line.trimmed();
    if (line.isEmpty() || line.startsWith('#'))
      continue;
    if (std::optional<QByteArray> path = localPathFromUri(line))
      paths.push_back(std::move(*path));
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
  intake.addressText = batch::displayPath(paths.first());
  intake.countCaption = countCaption(kept + taken);
  if (taken > 0)
    intake.extentPixels =
        int(twips::roundHalfEven(widthInTwips(batch::displayPath(intake.added.last())) * 0.1));
  return intake;
}

QString capMessage(int notAdded) {
  if (notAdded <= 0)
    return QString();
  return QStringLiteral("The list holds at most %1 entries. %2 dropped path(s) were not added.")
      .arg(kMaxEntries)
      .arg(notAdded);
}

} // namespace filelistintake
