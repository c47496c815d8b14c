#include "batch/Plan.h"

#include "batch/Naming.h"

namespace batch {

Plan planRename(const QVector<QByteArray> &entries, const QString &baseName, bool leadingZero,
                const QString &forbidden) {
  Plan plan;
  plan.oldPaths = entries;
  plan.newPaths = newPaths(entries, baseName, leadingZero);
  plan.baseNameError = baseNameProblem(baseName, forbidden);
  return plan;
}

Plan planPairs(const QVector<QByteArray> &oldPaths, const QVector<QByteArray> &newPaths) {
  Plan plan;
  plan.oldPaths = oldPaths;
  plan.newPaths = newPaths;
  return plan;
}

} // namespace batch
