/*
 * Builds a rename plan from the list kept as old paths, with newPaths() results and the base
 * name's problem.
 */
#include "batch/Plan.h"

#include "batch/Naming.h"

namespace batch {

Plan planRename(const QVector<QByteArray> &entries, const QString &baseName, bool leadingZero) {
  Plan plan;
  plan.oldPaths = entries;
  plan.newPaths = newPaths(entries, baseName, leadingZero);
  plan.baseNameError = baseNameProblem(baseName);
  return plan;
}

} // namespace batch
