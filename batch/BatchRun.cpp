#include "batch/BatchRun.h"

#include "batch/Mover.h"
#include "batch/Naming.h"
#include "batch/PlanCheck.h"
#include "batch/StateFiles.h"
#include "platform/NativePath.h"

#include <QCoreApplication>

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

namespace {

Result refused(Result result, RunError error, const QString &text) {
  result.error = error;
  result.errorText = text;
  return result;
}

// A preflight younger than this is trusted by the run without a second check.
constexpr qint64 kFreshCheckMs = 1000;

Result runChecked(const Plan &plan, const QSet<int> &skip, const PlanCheck *fresh,
                  const RunOptions &options) {
  Result result;
  const int n = plan.size();
  result.entries.resize(n);
  for (int i = 0; i < n; ++i) {
    EntryResult &e = result.entries[i];
    e.oldPath = plan.oldPaths.at(i);
    e.newPath = plan.newPaths.at(i);
    e.finalPath = e.oldPath;
  }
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
  Journal journal;
  journal.kind = plan.kind;
  journal.token = newStagingToken();
  QVector<int> moving; // journal position -> list position
  for (int i = 0; i < n; ++i) {
    const EntryCheck &c = check.entries.at(i);
    EntryResult &e = result.entries[i];
    switch (c.state) {
    case EntryState::Moves:
      moving.push_back(i);
      journal.entries.push_back({i, c.isDir, c.id, e.oldPath, e.newPath});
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
    e.text = done.at(k).text;
    e.finalPath = mover.currentPath(k);
    complete = complete && e.outcome == Outcome::Renamed;
  }
  for (int i = 0; i < n; ++i) {
    if (check.entries.at(i).state != EntryState::Moves)
      result.entries[i].finalPath = mover.rebase(result.entries.at(i).oldPath);
  }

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

} // namespace

Result run(const Plan &plan, const QSet<int> &skip, const RunOptions &options) {
  return runChecked(plan, skip, nullptr, options);
}

Result runPreflighted(const Plan &plan, const Preflight &checked, const RunOptions &options) {
  QSet<int> skip = checked.problemIndexes();
  skip.unite(checked.skip);
  const bool fresh = checked.detail && checked.detail->entries.size() == plan.size() &&
                     monotonicMs() - checked.takenAtMs < kFreshCheckMs;
  return runChecked(plan, skip, fresh ? checked.detail.get() : nullptr, options);
}

} // namespace batch
