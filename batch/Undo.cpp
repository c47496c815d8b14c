/*
 * Reads the undo record without taking the state lock and derives either a summary for the user or
 * an undo Plan from it. For the plan, Mover locates each recorded entry so that only entries still
 * away from their old names are planned.
 */
#include "batch/Undo.h"

#include "batch/Mover.h"
#include "batch/Naming.h"
#include "batch/StateFiles.h"

#include <QCoreApplication>
#include <QSet>

namespace batch {

bool undoAvailable(const QString &stateDir) {
  return StateFiles(stateDir).undoExists();
}

namespace {

// A missing record and an unreadable one get distinct sentences; both return false with *error
// set.
bool readRecord(Journal *record, QString *error, const QString &stateDir) {
  const StateFiles files(stateDir);
  if (!files.undoExists()) {
    *error = QCoreApplication::translate("batch", "There is no batch to undo.");
    return false;
  }
  QString why;
  if (!files.readUndo(record, &why)) {
    *error = QCoreApplication::translate("batch", "The undo record cannot be read (%1).").arg(why);
    return false;
  }
  return true;
}

} // namespace

bool undoSummary(UndoSummary *summary, QString *error, const QString &stateDir) {
  Journal record;
  if (!readRecord(&record, error, stateDir))
    return false;
  *summary = UndoSummary();
  summary->entries = int(record.entries.size());
  summary->origin = record.origin;
  summary->startedMs = record.startedMs;
  // The set only filters repeats while the vector keeps first-seen order: new paths whose
  // folderPart is /a, /b, /a give the folders /a, /b.
  QSet<QByteArray> seen;
  for (const JournalEntry &e : record.entries) {
    const QByteArray folder = folderPart(e.newPath);
    if (!seen.contains(folder)) {
      seen.insert(folder);
      summary->folders.push_back(folder);
    }
  }
  return true;
}

bool planUndo(Plan *plan, QString *error, const QString &stateDir) {
  Journal record;
  if (!readRecord(&record, error, stateDir))
    return false;
  Mover mover(record);
  mover.locate(Mover::New, false);
  *plan = Plan();
  plan->kind = PlanKind::Undo;
  for (int k = 0; k < mover.size(); ++k) {
    if (!mover.lost(k) && mover.place(k) == Mover::Old)
      continue; // never renamed, or already taken back
    // A lost entry is planned from its renamed path: the preflight then says
    // whether that path is empty or holds another file.
    plan->oldPaths.push_back(mover.lost(k) ? mover.path(k, Mover::New) : mover.currentPath(k));
    plan->newPaths.push_back(mover.path(k, Mover::Old));
    // The identity recorded when the batch ran, against which the preflight compares the file it
    // finds at the planned path.
    plan->expected.push_back(record.entries.at(k).id);
  }
  return true;
}

} // namespace batch
