/*
 * Runs checkPlan once and turns its per-entry states into the user's view: one Problem for each
 * entry in the Problem state, in list order, plus the alreadyNamed count. The shared PlanCheck is
 * kept beside its skip set and timestamp so that a later run can reuse the check.
 */
#include "batch/Preflight.h"

#include "batch/PlanCheck.h"

#include <QElapsedTimer>

namespace batch {

// Only differences between readings mean anything: msecsSinceReference counts from the clock's
// fixed reference, so two calls subtract to the age of a check.
qint64 monotonicMs() {
  QElapsedTimer clock;
  clock.start();
  return clock.msecsSinceReference();
}

QSet<int> Preflight::problemIndexes() const {
  QSet<int> indexes;
  for (const Problem &problem : problems) {
    // Index -1 marks the batch-wide problem, which names no entry and so adds nothing to the skip
    // set.
    if (problem.index >= 0)
      indexes.insert(problem.index);
  }
  return indexes;
}

Preflight preflight(const Plan &plan, const QSet<int> &skip) {
  Preflight result;
  auto detail = std::make_shared<PlanCheck>(checkPlan(plan, skip));
  const PlanCheck &check = *detail;
  result.skip = skip;
  result.takenAtMs = monotonicMs();
  result.detail = std::move(detail);
  if (!check.runnable) {
    result.runnable = false;
    result.problems.push_back(
        {-1, QByteArray(), QByteArray(), Reason::InvalidBaseName, plan.baseNameError});
    return result;
  }
  for (int i = 0; i < plan.size(); ++i) {
    const EntryCheck &e = check.entries.at(i);
    if (e.state == EntryState::AlreadyNamed)
      ++result.alreadyNamed;
    if (e.state == EntryState::Problem)
      result.problems.push_back(
          {i, plan.oldPaths.at(i), plan.newPaths.at(i), e.reason, reasonText(e.reason)});
  }
  return result;
}

} // namespace batch
