#include "app/FileListIntake.h"

#include "app/PathHelpers.h"
#include "platform/Twips.h"

#include <QCoreApplication>
#include <QDir>
#include <QMimeData>
#include <QUrl>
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

QStringList droppedPaths(const QMimeData *data) {
  QStringList paths;
  if (!data || !data->hasUrls())
    return paths;
  const QList<QUrl> urls = data->urls();
  paths.reserve(urls.size());
  for (const QUrl &url : urls) {
    if (!url.isLocalFile())
      continue;
    QString path = QDir::toNativeSeparators(url.toLocalFile());
    // A folder may come as "dir/"; the run must see its name, not an empty one.
    // A root ("/", "C:\") keeps its separator.
    const QString &separators = pathhelpers::platformSyntax().folderSeparators;
    if (path.size() > 1 && separators.contains(path.back()) &&
        !separators.contains(path.at(path.size() - 2)))
      path.chop(1);
    paths.push_back(path);
  }
  return paths;
}

Intake takeDrop(DropMode mode, int currentCount, const QStringList &paths,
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
  intake.addressText = paths.first();
  intake.countCaption = countCaption(kept + taken);
  if (taken > 0)
    intake.extentPixels = int(twips::roundHalfEven(widthInTwips(intake.added.last()) * 0.1));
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
