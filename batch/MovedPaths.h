#pragma once

#include <QByteArray>
#include <QHash>

// Where paths are after a batch: the path each moved entry had before it and
// the path it has now. Answers "where is this path now" for any path, an
// entry's own, one inside a folder the batch moved, or one the batch never
// touched, with one hash lookup per folder of the path and no chain to
// follow (the paths recorded are where the entries really are, not where
// they went inside folders that moved later). Pure data.
namespace batch {

class MovedPaths {
public:
  void reserve(qsizetype count) { m_now.reserve(count); }
  bool isEmpty() const { return m_now.isEmpty(); }

  // What was at `from` is at `to` now. The first record of a path wins (a
  // path listed twice in a batch is moved by its first listing; the later
  // ones are skipped). A path that stayed, or an unknown `to` (empty), is
  // not recorded.
  void add(const QByteArray &from, const QByteArray &to);

  // Where what was at `path` is now: the path a recorded entry had gives that
  // entry's path now; otherwise the deepest recorded folder above `path`
  // decides and the rest of `path` follows it; otherwise `path` itself.
  QByteArray now(const QByteArray &path) const;

private:
  QHash<QByteArray, QByteArray> m_now; // path before the batch -> path now
};

} // namespace batch
