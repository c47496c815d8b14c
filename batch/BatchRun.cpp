#include "batch/BatchRun.h"

#include "batch/Mover.h"
#include "batch/Naming.h"
#include "batch/PlanCheck.h"
#include "batch/StateFiles.h"
#include "platform/NativePath.h"

#include <QCoreApplication>
#include <QDateTime>

namespace batch {

const char *outcomeCode(Outcome outcome) {
  switch (outcome) {
  case Outcome::Renamed:
    return "renamed";
  case Outcome::AlreadyNamed:
    return "already-named";
  case Outcome::Skipped:
    return "skipped";
  case Outcome::Failed:
    return "failed";
  case Outcome::NotDone:
    return "not-done";
  }
  return "";
}

QString resultText(Reason reason, const Status &status) {
  if (reason == Reason::RenameFailed && !status.isOk())
    return statusText(status);
  return reasonText(reason);
}

int Result::count(Outcome outcome) const {
  int n = 0;
  for (const EntryResult &e : entries)
    n += e.outcome == outcome ? 1 : 0;
  return n;
}

QString Result::report() const {
  QString lines;
  int notRenamed = 0;
  for (const EntryResult &e : entries) {
    if (e.outcome == Outcome::Renamed || e.outcome == Outcome::AlreadyNamed)
      continue;
    ++notRenamed;
    const QString why = e.text.isEmpty() ? QCoreApplication::translate("batch", "skipped") : e.text;
    lines += QStringLiteral("\n%1 -> %2: %3")
                 .arg(nativepath::toDisplay(e.oldPath), nativepath::toDisplay(e.newPath), why);
  }
  if (notRenamed == 0)
    return QString();
  return QCoreApplication::translate("batch",
                                     "%1 of %2 entries were not renamed and keep their names:\n")
             .arg(notRenamed)
             .arg(entries.size()) +
         lines;
}

MovedPaths Result::moved() const {
  MovedPaths moved;
  moved.reserve(entries.size());
  for (const EntryResult &e : entries)
    moved.add(e.oldPath, e.finalPath);
  return moved;
}

namespace {

Result refused(Result result, RunError error, const QString &text) {
  result.error = error;
  result.errorText = text;
  return result;
}

// A preflight younger than this is trusted by the run without a second check.
constexpr qint64 kFreshCheckMs = 1000;

// One entry per plan entry, each where it is and nothing done yet.
Result planned(const Plan &plan) {
  Result result;
  result.entries.resize(plan.size());
  for (int i = 0; i < plan.size(); ++i) {
    EntryResult &e = result.entries[i];
    e.oldPath = plan.oldPaths.at(i);
    e.newPath = plan.newPaths.at(i);
    e.finalPath = e.oldPath;
  }
  return result;
}

// What the run does with each entry by `check`: the entries that move make
// the journal (`moving`: journal position -> list position); the others get
// their outcome now.
Journal journalOf(const Plan &plan, const PlanCheck &check, Result *result, QVector<int> *moving) {
  Journal journal;
  journal.kind = plan.kind;
  for (int i = 0; i < plan.size(); ++i) {
    const EntryCheck &c = check.entries.at(i);
    EntryResult &e = result->entries[i];
    switch (c.state) {
    case EntryState::Moves:
      moving->push_back(i);
      journal.entries.push_back({i, c.isDir, c.id, 0, e.oldPath, e.newPath});
      break;
    case EntryState::AlreadyNamed:
      e.outcome = Outcome::AlreadyNamed;
      break;
    case EntryState::Chosen:
      e.outcome = Outcome::Skipped;
      break;
    case EntryState::Problem:
      e.outcome = Outcome::Skipped;
      e.reason = c.reason;
      e.text = reasonText(c.reason);
      break;
    }
  }
  return journal;
}

// Every entry's final path, with the entries of the journal where `mover`
// has them (`moving`: journal position -> list position): an entry of the
// journal is at its current place; any other keeps its name, inside the
// folders of the batch above it wherever they are now (a path listed twice:
// where its first listing is).
void settle(const QVector<int> &moving, const Mover &mover, Result *result) {
  for (int k = 0; k < moving.size(); ++k)
    result->entries[moving.at(k)].finalPath = mover.currentPath(k);
  if (moving.isEmpty() || moving.size() == result->entries.size())
    return;
  MovedPaths journal;
  journal.reserve(moving.size());
  QVector<bool> inJournal(result->entries.size(), false);
  for (const int i : moving) {
    journal.add(result->entries.at(i).oldPath, result->entries.at(i).finalPath);
    inJournal[i] = true;
  }
  for (int i = 0; i < result->entries.size(); ++i) {
    if (!inJournal.at(i))
      result->entries[i].finalPath = journal.now(result->entries.at(i).oldPath);
  }
}

Result runChecked(const Plan &plan, const QSet<int> &skip, const PlanCheck *fresh,
                  const RunOptions &options) {
  Result result = planned(plan);
  if (!plan.baseNameError.isEmpty())
    return refused(result, RunError::InvalidBaseName, plan.baseNameError);

  StateFiles files(options.stateDir);
  switch (files.lock()) {
  case StateFiles::Lock::Busy:
    return refused(result, RunError::OtherBatchRunning, files.error());
  case StateFiles::Lock::Failed:
    return refused(result, RunError::StateFolder, files.error());
  case StateFiles::Lock::Taken:
    break;
  }
  if (files.journalExists())
    return refused(result, RunError::JournalPending,
                   QCoreApplication::translate("batch",
                                               "A batch that did not end waits to be finished or "
                                               "rolled back. Nothing was renamed."));

  // The preflight again, unless it was just taken: the disk may have changed
  // since the user saw it.
  const PlanCheck check = fresh ? *fresh : checkPlan(plan, skip);
  QVector<int> moving;
  Journal journal = journalOf(plan, check, &result, &moving);
  journal.token = newStagingToken();
  journal.origin = options.origin;
  journal.startedMs = QDateTime::currentMSecsSinceEpoch();
  if (options.stopOnProblems) {
    for (const EntryCheck &c : check.entries) {
      if (c.state == EntryState::Problem) {
        result.stoppedOnProblems = true;
        return result;
      }
    }
  }
  if (journal.entries.isEmpty())
    return result;
  if (!files.writeJournal(journal))
    return refused(result, RunError::StateFolder, files.error());

  Mover mover(journal);
  const QVector<Mover::Done> done = mover.moveAll(Mover::New, options, &result.cancelled);
  bool complete = !result.cancelled;
  for (int k = 0; k < moving.size(); ++k) {
    EntryResult &e = result.entries[moving.at(k)];
    e.outcome = done.at(k).outcome;
    e.reason = done.at(k).reason;
    e.status = done.at(k).status;
    e.text = resultText(e.reason, e.status);
    complete = complete && e.outcome == Outcome::Renamed;
  }
  settle(moving, mover, &result);

  // An entry left at its staging name (a reversal that failed) keeps the
  // journal pending, so that recovery settles it at the next start.
  if (mover.anyStaged())
    return result;
  if (plan.kind == PlanKind::Undo) {
    files.removeJournal();
    if (complete)
      files.removeUndo();
  } else if (result.count(Outcome::Renamed) > 0) {
    files.keepJournalAsUndo();
  } else {
    files.removeJournal();
  }
  return result;
}

// Whether `checked` is a check of `plan` that the run can use as it is.
bool fits(const Preflight &checked, const Plan &plan) {
  return checked.detail && checked.detail->entries.size() == plan.size();
}

} // namespace

Result run(const Plan &plan, const QSet<int> &skip, const RunOptions &options) {
  return runChecked(plan, skip, nullptr, options);
}

Result runPreflighted(const Plan &plan, const Preflight &checked, const RunOptions &options) {
  QSet<int> skip = checked.problemIndexes();
  skip.unite(checked.skip);
  const bool fresh = fits(checked, plan) && monotonicMs() - checked.takenAtMs < kFreshCheckMs;
  return runChecked(plan, skip, fresh ? checked.detail.get() : nullptr, options);
}

Result projectRun(const Plan &plan, const Preflight &checked) {
  Result result = planned(plan);
  if (!plan.baseNameError.isEmpty())
    return refused(result, RunError::InvalidBaseName, plan.baseNameError);
  PlanCheck taken;
  if (!fits(checked, plan))
    taken = checkPlan(plan, checked.skip);
  const PlanCheck &check = fits(checked, plan) ? *checked.detail : taken;
  QVector<int> moving;
  const Journal journal = journalOf(plan, check, &result, &moving);
  Mover mover(journal);
  mover.suppose(Mover::New);
  for (const int i : moving)
    result.entries[i].outcome = Outcome::Renamed;
  settle(moving, mover, &result);
  return result;
}

} // namespace batch
