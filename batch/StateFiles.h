#pragma once

#include "batch/Journal.h"

#include <QString>

// The files of the state folder: "lock" (held with flock() while a batch runs,
// so that a second process sees "running", not "needs recovery"), "journal"
// (the batch in progress) and "undo" (the last completed batch). One object
// per use; the lock is released when it is destroyed.
namespace batch {

class StateFiles {
public:
  explicit StateFiles(const QString &dir);
  ~StateFiles();
  StateFiles(const StateFiles &) = delete;
  StateFiles &operator=(const StateFiles &) = delete;

  enum class Lock { Taken, Busy, Failed };
  // Creates the folder if needed and takes the lock without waiting. Failed
  // sets error() to the reason.
  Lock lock();
  QString error() const { return m_error; }

  bool journalExists() const;
  bool undoExists() const;

  // Writes the journal whole and flushes it to disk: one fsync() of the file,
  // then an atomic rename into place and one fsync() of the folder, so that a
  // crash leaves either no journal or a complete one. False sets error().
  bool writeJournal(const Journal &journal);
  // False with the reason in `error`; a missing file is "no journal".
  bool readJournal(Journal *journal, QString *error) const;
  bool readUndo(Journal *journal, QString *error) const;

  // The completed batch's journal becomes the undo record.
  void keepJournalAsUndo();
  void removeJournal();
  void removeUndo();

private:
  QByteArray file(const char *name) const;

  QByteArray m_dir;
  int m_lockFd = -1;
  QString m_error;
};

} // namespace batch
