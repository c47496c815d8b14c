#pragma once

#include "batch/BatchRun.h"
#include "batch/Journal.h"
#include "platform/NoReplaceRename.h"

// Moves the entries of a journal between their three places (old path,
// staging path, new path) by no-replace renames, for the run, for recovery in
// both directions and, through a journal of its own, for undo.
//
// Places are named in the terms of the journal (paths as they were before the
// batch). An entry inside a folder of the batch is reached through where that
// folder is now, so a place is always found whatever has moved already.
namespace batch {

class Mover {
public:
  enum Place : quint8 { Old, Stage, New };

  explicit Mover(const Journal &journal); // every entry at Old
  ~Mover();
  Mover(const Mover &) = delete;
  Mover &operator=(const Mover &) = delete;
  int size() const { return int(m_journal.entries.size()); }

  Place place(int k) const { return m_place.at(k); }
  // The path of entry k's `place` now.
  QByteArray path(int k, Place place) const;
  QByteArray currentPath(int k) const { return path(k, m_place.at(k)); }
  // Takes every entry as being at `place` without touching anything: the
  // picture of a batch done, for the dry run.
  void suppose(Place place) { m_place.fill(place); }

  // Recovery: finds every entry by its identity, ancestors first; entries
  // found nowhere are marked lost (and never moved). With `tidy`, a second name
  // of the same file (left by a crash inside a link-then-unlink move) and an
  // empty folder reserving a place of a folder entry are removed.
  void locate(Place preferred, bool tidy);
  bool lost(int k) const { return m_lost.at(k); }
  bool anyStaged() const;

  struct Done {
    Outcome outcome = Outcome::NotDone;
    Reason reason = Reason::None;
    Status status; // RenameFailed: what the system said, with the path
  };
  // Moves every entry that is not lost to `want` (Old or New). Chains go from
  // their free end; a cycle is broken by moving one entry to its staging path
  // and is done whole or not at all: after a failure inside it its steps are
  // reversed, and a cancel waits until it is complete. Returns one Done per
  // entry; `cancelled` tells whether the cancel flag stopped the moves.
  QVector<Done> moveAll(Place want, const RunOptions &options, bool *cancelled);

private:
  struct Step {
    int k;
    Place to;
  };
  QByteArray logical(int k, Place place) const;
  // The folder entry whose place holds entry k's `place`, or -1.
  int holder(int k, Place place) const {
    return place == New ? m_parentNew.at(k) : m_parentOld.at(k);
  }
  int nearestFolder(const QByteArray &path) const;
  QVector<QVector<Step>> orderSteps(Place want, QVector<int> *blocker) const;
  Status move(int k, Place to);
  bool renameInFolder(const QByteArray &from, const QByteArray &to);
  void closeFolder();

  const JournalEntry &entry(int k) const { return m_journal.entries.at(k); }

  Journal m_journal;
  QVector<Place> m_place;
  QVector<bool> m_lost;
  QVector<int> m_parentOld;         // nearest folder entry above the old path, -1: none
  QVector<int> m_parentNew;         // the same above the new path
  QHash<QByteArray, int> m_folders; // old path of each folder entry -> its index
  // The folder of the last rename, kept open (O_PATH) so that the next rename
  // in it passes two names instead of two whole paths for the system to walk.
  // Closed when a rename moves it or a folder above it.
  int m_folderFd = -1;
  QByteArray m_folderPath;      // with its final "/"
  bool m_folderRefused = false; // the file system refused a no-replace rename by names
};

} // namespace batch
