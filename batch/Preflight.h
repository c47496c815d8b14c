#pragma once

#include "batch/Plan.h"
#include "batch/Reason.h"

#include <QSet>
#include <memory>

// The preflight: every problem of a plan, found before anything is renamed.
// It reads the file system (one lstat or one folder listing per folder) and
// changes nothing, so it doubles as the dry run.
namespace batch {

struct PlanCheck;

struct Problem {
  int index = -1; // 0-based list position; -1 for the whole batch (invalid base name)
  QByteArray oldPath;
  QByteArray newPath;
  Reason reason = Reason::None;
  QString text; // reasonText(reason), or the base-name problem naming the character
};

struct Preflight {
  QVector<Problem> problems; // in list order, the batch-wide one first
  // Entries whose new path equals their path and that exist: nothing to do.
  int alreadyNamed = 0;
  // False when the batch cannot start at all (invalid base name).
  bool runnable = true;

  bool clean() const { return problems.isEmpty(); }
  // The indexes of the problems' entries: the skip set for "rename the rest".
  QSet<int> problemIndexes() const;

  // What the run needs of this check, and when it was taken (monotonic ms):
  // runPreflighted() uses it instead of checking again when it is fresh.
  std::shared_ptr<const PlanCheck> detail;
  QSet<int> skip;
  qint64 takenAtMs = 0;
};

// Finds the problems of `plan`, treating the entries of `skip` as skipped
// (they keep their names, so whoever targets them is blocked in turn; the
// check repeats until nothing changes). Touches nothing.
Preflight preflight(const Plan &plan, const QSet<int> &skip = {});

} // namespace batch
