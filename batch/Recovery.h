#pragma once

#include "batch/BatchRun.h"

// A batch that did not end (crash, power cut, SIGKILL) leaves its journal.
// At start-up the program asks pendingJournal(); when one is pending it offers
// to finish the batch or to roll it back. Either way every entry ends under its
// old or its new name, found by its identity (device and inode), with no
// staging name left. A journal that cannot be read is reported, never acted on.
namespace batch {

enum class JournalState {
  None,       // nothing to recover
  Pending,    // a batch did not end: offer finish or roll back
  Running,    // another process runs a batch right now: not to be touched
  Unreadable, // truncated, damaged or of a newer format: report only
};

struct PendingJournal {
  JournalState state = JournalState::None;
  int count = 0;                    // Pending: entries recorded
  PlanKind kind = PlanKind::Rename; // Pending: what the batch was
  QString text;                     // plain words for the user (every state but None)
};

PendingJournal pendingJournal(const QString &stateDir = QString());

enum class RecoveryAction {
  Finish,   // every entry to its new name
  RollBack, // every entry back to its old name
};

// Finishes or rolls back the pending batch. The result holds one entry per
// journal record, in the batch's list order (finalPath is where it is now).
// A finished rename batch becomes the undo record; a rolled-back one leaves
// none. Refuses (Result::error, nothing touched) when no journal is pending or
// it cannot be read. Safe to repeat after a crash of the recovery itself.
Result recover(RecoveryAction action, const RunOptions &options = {});

// Removes an unreadable journal after the user has seen the report; touches no
// entry. Returns an empty text on success, else the reason.
QString discardJournal(const QString &stateDir = QString());

} // namespace batch
