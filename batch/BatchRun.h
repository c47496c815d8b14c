#pragma once

#include "batch/Journal.h"
#include "batch/MovedPaths.h"
#include "batch/Plan.h"
#include "batch/Preflight.h"
#include "batch/Reason.h"
#include "platform/Status.h"

#include <QSet>
#include <atomic>
#include <functional>

// The run of a batch: a blocking call meant for a worker thread (no Qt event
// loop, no QObject). It preflights again (the file system may have changed
// since the user saw the problems), writes the journal and flushes it once,
// renames every entry by no-replace renames (inner entries before their
// folders; chains from their free end; each cycle broken by one move of one
// entry to a hidden staging name), and finally keeps the journal as the undo
// record (a rename plan) or drops it (an undo plan).
namespace batch {

enum class Outcome {
  Renamed,      // now under its new path (finalPath)
  AlreadyNamed, // its path already was its new path
  Skipped,      // a preflight problem, or in the caller's skip set; untouched
  Failed,       // the rename was tried and refused; it keeps its name
  NotDone,      // cancelled before its turn; it keeps its name
};

// "renamed", "already-named", "skipped", "failed", "not-done".
const char *outcomeCode(Outcome outcome);

struct EntryResult {
  Outcome outcome = Outcome::NotDone;
  QByteArray oldPath; // as planned (recovery: as recorded in the journal)
  QByteArray newPath;
  // Where the entry is after the run: its new path when renamed, else its old
  // path; either moved along when a folder above it was renamed in the batch.
  // A path listed twice: where its first listing is.
  QByteArray finalPath;
  Reason reason = Reason::None; // for Skipped, Failed and NotDone
  Status status;                // RenameFailed: what the system said, with the path
  QString text;                 // plain words: resultText(reason, status)
};

// The plain words of an entry's reason: the system's reason for RenameFailed,
// reasonText() otherwise.
QString resultText(Reason reason, const Status &status);

// Why a run did not start at all. Nothing was touched in each case.
enum class RunError {
  None,
  InvalidBaseName, // Plan::baseNameError
  JournalPending,  // a batch that did not end waits for recovery
  OtherBatchRunning,
  StateFolder,       // the journal could not be written (text tells why)
  NothingToRecover,  // recover(): no journal is pending
  JournalUnreadable, // recover(): the journal cannot be read; never acted on
};

struct Result {
  RunError error = RunError::None;
  QString errorText;            // plain words, empty when error is None
  QVector<EntryResult> entries; // one per plan entry, in list order
  bool cancelled = false;
  bool stoppedOnProblems = false; // see RunOptions::stopOnProblems

  int count(Outcome outcome) const;
  // Where any path is after the batch (see MovedPaths): an entry's path gives
  // its final path (its first listing's, for a path listed twice), a path
  // inside a folder that moved moves along with it, any other path stays.
  // For a rename run, a dry run (projectRun), an undo and a recovery alike.
  // Built anew on each call: keep it while asking for many paths.
  MovedPaths moved() const;
  // One plain-words report of every entry that was not renamed (skipped,
  // failed, not done), one line each; empty when every entry was renamed or
  // already named. For the final message of the window and the command line.
  QString report() const;
};

struct RunOptions {
  // Folder of the journal and the undo record; empty: stateFolder().
  QString stateDir;
  // Who runs the batch, kept in its undo record (shown before an undo).
  Origin origin = Origin::Unknown;
  // Called from the running thread after every step with the number of
  // entries done so far and the number to do; keep it cheap.
  std::function<void(int done, int total)> progress;
  // Set from any thread to stop after the current step. A cycle that has
  // started (an entry at its staging name) is completed first, so no staging
  // name is left; what is done stays done and can be undone.
  const std::atomic<bool> *cancel = nullptr;
  // All or nothing: when the run's own preflight finds a problem with an
  // entry outside `skip`, nothing is touched and the result has
  // stoppedOnProblems set, those entries Skipped with their reasons and the
  // others NotDone. For a caller that shows no preflight first (the command
  // line without --yes), so that the batch is checked once, not twice.
  bool stopOnProblems = false;
};

// Runs `plan`, skipping the entries of `skip` (list positions) and whatever the
// run's own preflight finds. Blocking; thread-safe as long as each call has its
// own plan.
Result run(const Plan &plan, const QSet<int> &skip = {}, const RunOptions &options = {});

// What run() would make of `plan` if every entry that `checked` (a preflight
// of this plan) lets move were renamed, for the dry run: Renamed for those
// entries, the outcome of the run for the others, and every entry's final
// path as the run would leave it. Touches nothing, takes no lock; a check of
// another plan is taken again.
Result projectRun(const Plan &plan, const Preflight &checked);

// Runs `plan` (the same plan that `checked` was taken of), skipping the
// problems of `checked` and the entries its skip set held: the window's "rename
// the rest". A preflight less than a second old (no dialog in between) is
// trusted as it is, so that a batch without problems is checked once; an older
// one is taken again.
Result runPreflighted(const Plan &plan, const Preflight &checked, const RunOptions &options = {});

} // namespace batch
