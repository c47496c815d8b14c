#include "cli/ProjectedPaths.h"

#include <QHash>

namespace cli {

namespace {

class Projection {
public:
  Projection(const batch::Plan &plan, const QSet<int> &skipped)
      : plan_(plan), skipped_(skipped), done_(plan.size(), false), paths_(plan.size()) {
    for (int i = 0; i < plan.size(); ++i) {
      if (!skipped.contains(i) && plan.oldPaths.at(i) != plan.newPaths.at(i))
        moving_.insert(plan.oldPaths.at(i), i);
    }
  }

  QByteArray of(int i, int depth = 0) {
    if (done_.at(i))
      return paths_.at(i);
    const QByteArray &own = skipped_.contains(i) ? plan_.oldPaths.at(i) : plan_.newPaths.at(i);
    paths_[i] = moved(own, i, depth);
    done_[i] = true;
    return paths_.at(i);
  }

private:
  // `path` with its deepest folder that the batch moves replaced by where that
  // folder ends up. `self` is never its own folder; `depth` stops a loop of
  // folders into one another, which the preflight refuses anyway.
  QByteArray moved(const QByteArray &path, int self, int depth) {
    if (depth > 4096 || moving_.isEmpty())
      return path;
    for (int slash = int(path.lastIndexOf('/')); slash > 0;
         slash = int(path.lastIndexOf('/', slash - 1))) {
      const auto it = moving_.constFind(path.left(slash));
      if (it != moving_.constEnd() && it.value() != self)
        return of(it.value(), depth + 1) + path.mid(slash);
    }
    return path;
  }

  const batch::Plan &plan_;
  const QSet<int> &skipped_;
  QHash<QByteArray, int> moving_; // old path -> entry, of entries that move
  QVector<bool> done_;
  QVector<QByteArray> paths_;
};

} // namespace

QVector<QByteArray> projectedPaths(const batch::Plan &plan, const QSet<int> &skipped) {
  Projection projection(plan, skipped);
  QVector<QByteArray> paths;
  paths.reserve(plan.size());
  for (int i = 0; i < plan.size(); ++i)
    paths.push_back(projection.of(i));
  return paths;
}

} // namespace cli
