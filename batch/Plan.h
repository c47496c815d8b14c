#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

#include <sys/types.h>

// What a batch is to do: every entry's path now and its new path, as native
// bytes, in list order. A plan is pure data; it touches nothing.
namespace batch {

// Which file an entry is, independent of its name: recorded in the journal so
// that recovery finds each entry again even after a swap.
struct FileId {
  quint64 dev = 0;
  quint64 ino = 0; // 0: unknown
  bool operator==(const FileId &o) const { return dev == o.dev && ino == o.ino; }
  bool operator!=(const FileId &o) const { return !(*this == o); }
};

enum class PlanKind {
  Rename, // a batch of the user's; once completed it becomes the undo record
  Undo,   // takes the last completed batch back; consumes the undo record
};

struct Plan {
  PlanKind kind = PlanKind::Rename;
  QVector<QByteArray> oldPaths; // where each entry is now
  QVector<QByteArray> newPaths; // where it is to go, same size
  // Undo only: the file each entry must still be (else Reason::Changed);
  // empty for a rename plan.
  QVector<FileId> expected;
  // Non-empty when the whole batch is impossible (an invalid base name); the
  // run then refuses to start and the preflight reports it once.
  QString baseNameError;

  int size() const { return int(oldPaths.size()); }
};

// The plan of the rename run: `entries` (the list, in order) get their new
// paths from newPaths(); an invalid base name sets baseNameError.
Plan planRename(const QVector<QByteArray> &entries, const QString &baseName, bool leadingZero);

} // namespace batch
