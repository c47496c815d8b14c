#pragma once

#include "batch/Plan.h"
#include "batch/Reason.h"

#include <QSet>

// The preflight's findings per entry, as the run needs them: which entries
// move, which block whom, which file each one is. Preflight::problems is the
// user's view of the same.
namespace batch {

enum class EntryState {
  Moves,        // to be renamed
  AlreadyNamed, // its path is its new path
  Chosen,       // in the caller's skip set, no problem of its own
  Problem,      // skipped for `reason`
};

struct EntryCheck {
  EntryState state = EntryState::Moves;
  Reason reason = Reason::None;
  bool isDir = false;
  FileId id;
};

struct PlanCheck {
  QVector<EntryCheck> entries; // one per plan entry
  bool runnable = true;        // false: invalid base name, nothing checked
};

PlanCheck checkPlan(const Plan &plan, const QSet<int> &skip);

// A monotonic clock in milliseconds, for the age of a check.
qint64 monotonicMs();

} // namespace batch
