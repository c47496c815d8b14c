#include "app/BatchPaths.h"

#include <QHash>

namespace batchpaths {

QList<QByteArray> followed(const QList<QByteArray> &listed, const batch::Result &result) {
  // Where each moved path went. A path listed twice in the batch was moved by
  // its first listing; the later ones were skipped and did not move.
  QHash<QByteArray, QByteArray> moved;
  moved.reserve(result.entries.size());
  for (const batch::EntryResult &entry : result.entries) {
    if (entry.finalPath != entry.oldPath && !entry.finalPath.isEmpty() &&
        !moved.contains(entry.oldPath))
      moved.insert(entry.oldPath, entry.finalPath);
  }
  if (moved.isEmpty())
    return listed;

  QList<QByteArray> paths;
  paths.reserve(listed.size());
  for (const QByteArray &path : listed) {
    // The path itself, then each folder above it, deepest first.
    QByteArray now = path;
    for (qsizetype cut = path.size(); cut > 0; cut = path.lastIndexOf('/', cut - 1)) {
      const auto hit = moved.constFind(path.left(cut));
      if (hit != moved.constEnd()) {
        now = cut == path.size() ? hit.value() : hit.value() + path.mid(cut);
        break;
      }
    }
    paths.append(now);
  }
  return paths;
}

} // namespace batchpaths
