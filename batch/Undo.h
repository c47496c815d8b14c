#pragma once

#include "batch/Journal.h"
#include "batch/Plan.h"

// The last completed batch can be taken back. Its journal is kept as the undo
// record in the state folder, so undo survives a restart of the program. The
// undo is a batch of its own (PlanKind::Undo): preflight and run it like any
// other; a completed undo removes the record.
namespace batch {

// Whether an undo record is there.
bool undoAvailable(const QString &stateDir = QString());

// The undo of the last completed batch: each entry that the batch renamed and
// that is still where the batch left it goes back to its old name. Entries
// already back under their old names are left out; an entry whose renamed path
// now holds another file is planned with `expected` set, so that the preflight
// reports it as Reason::Changed. On failure (no record, unreadable record)
// returns false with the reason in `error`.
bool planUndo(Plan *plan, QString *error, const QString &stateDir = QString());

// What the last completed batch was, for the question before its undo: how
// many entries it renamed, in which folders, who ran it and when.
struct UndoSummary {
  int entries = 0;             // entries the batch renamed (its record's size)
  QVector<QByteArray> folders; // the folders of their new paths, each once, in list order
  Origin origin = Origin::Unknown;
  qint64 startedMs = 0; // ms since the epoch (UTC); 0: unknown
};

// Reads the undo record; touches no entry. On failure (no record, unreadable
// record) returns false with the reason in `error`.
bool undoSummary(UndoSummary *summary, QString *error, const QString &stateDir = QString());

} // namespace batch
