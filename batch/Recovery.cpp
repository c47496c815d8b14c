/*
 * Finishes or rolls back a batch whose journal was left behind, always under the state folder's
 * lock. pendingJournal only reports what recovery would find. recover moves every recorded entry
 * to the chosen side through Mover and then settles the journal's fate. discardJournal deletes an
 * unreadable journal. Each function builds its own StateFiles, so the lock lasts only for that
 * call.
 */
#include "batch/Recovery.h"

#include "batch/Mover.h"
#include "batch/StateFiles.h"

#include <QCoreApplication>

namespace batch {

namespace {

// `why` is the reader's or the lock's own reason, set inside one sentence that also tells the user
// nothing was changed.
QString unreadableText(const QString &why) {
  return QCoreApplication::translate(
             "batch",
             "A batch that did not end left a journal that cannot be read (%1). Nothing was "
             "changed. Its files may be under their old names, their new names or hidden names "
             "that begin with \".seqrename-\".")
      .arg(why);
}

} // namespace

PendingJournal pendingJournal(const QString &stateDir) {
  PendingJournal pending;
  StateFiles files(stateDir);
  const StateFiles::Lock lock = files.lock();
  // Checked before the journal's existence, so a journal held by a live batch is never reported as
  // pending.
  if (lock == StateFiles::Lock::Busy) {
    pending.state = JournalState::Running;
    pending.text = files.error();
    return pending;
  }
  // No journal gives state None with empty text, whatever the lock returned.
  if (!files.journalExists())
    return pending;
  Journal journal;
  QString why;
  // A journal is there but the lock could not be taken, so it is not read; the lock's error
  // becomes the reason shown.
  if (lock == StateFiles::Lock::Failed) {
    pending.state = JournalState::Unreadable;
    pending.text = unreadableText(files.error());
  } else if (!files.readJournal(&journal, &why)) {
    pending.state = JournalState::Unreadable;
    pending.text = unreadableText(why);
  } else {
    pending.state = JournalState::Pending;
    pending.count = int(journal.entries.size());
    pending.kind = journal.kind;
    pending.text = QCoreApplication::translate(
        "batch",
        "A batch of %n entries did not end: the program stopped while it ran. Finish it (every "
        "entry to its new name) or roll it back (every entry to its old name)?",
        nullptr, pending.count);
  }
  return pending;
}

Result recover(RecoveryAction action, const RunOptions &options) {
  Result result;
  StateFiles files(options.stateDir);
  switch (files.lock()) {
  case StateFiles::Lock::Busy:
    result.error = RunError::OtherBatchRunning;
    result.errorText = files.error();
    return result;
  case StateFiles::Lock::Failed:
    result.error = RunError::StateFolder;
    result.errorText = files.error();
    return result;
  case StateFiles::Lock::Taken:
    break;
  }
  if (!files.journalExists()) {
    result.error = RunError::NothingToRecover;
    result.errorText = QCoreApplication::translate("batch", "No batch waits for recovery.");
    return result;
  }
  Journal journal;
  QString why;
  if (!files.readJournal(&journal, &why)) {
    result.error = RunError::JournalUnreadable;
    result.errorText = unreadableText(why);
    return result;
  }

  const Mover::Place want = action == RecoveryAction::Finish ? Mover::New : Mover::Old;
  Mover mover(journal);
  mover.locate(want, true);
  const QVector<Mover::Done> done = mover.moveAll(want, options, &result.cancelled);
  result.entries.resize(mover.size());
  for (int k = 0; k < mover.size(); ++k) {
    const JournalEntry &record = journal.entries.at(k);
    EntryResult &e = result.entries[k];
    e.oldPath = record.oldPath;
    e.newPath = record.newPath;
    // A lost entry is reported at its recorded old path rather than at a current one.
    e.finalPath = mover.lost(k) ? record.oldPath : mover.currentPath(k);
    e.outcome = done.at(k).outcome;
    e.reason = done.at(k).reason;
    e.status = done.at(k).status;
    e.text = resultText(e.reason, e.status);
  }

  // Cancelled or left at a staging name: still pending, asked again next time.
  if (result.cancelled || mover.anyStaged())
    return result;
  if (action == RecoveryAction::RollBack) {
    files.removeJournal();
  } else if (journal.kind == PlanKind::Undo) {
    files.removeJournal();
    files.removeUndo();
  } else {
    files.keepJournalAsUndo();
  }
  return result;
}

QString discardJournal(const QString &stateDir) {
  StateFiles files(stateDir);
  // Busy and Failed both return the lock's error; the journal is removed only while this call
  // holds the lock.
  switch (files.lock()) {
  case StateFiles::Lock::Busy:
  case StateFiles::Lock::Failed:
    return files.error();
  case StateFiles::Lock::Taken:
    break;
  }
  files.removeJournal();
  return QString();
}

} // namespace batch
