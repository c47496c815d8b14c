#pragma once

#include "batch/Plan.h"

#include <QHash>
#include <QVector>

// What the preflight needs to know of many paths (is it there, is it a folder,
// which file is it), read cheaply: a folder from which many paths are asked is
// listed once (one getdents() pass instead of one lookup per path; asking for
// names that do not exist is the slow case of a large folder), and any other
// path gets one lstat(). Reads only; a snapshot, not kept up to date.
namespace batch {

struct PathInfo {
  bool exists = false;
  bool isDir = false;
  FileId id;
};

class DiskView {
public:
  // Announces every path that will be asked, so that folders worth listing
  // are found; paths asked without being announced get an lstat().
  void prepare(const QVector<const QVector<QByteArray> *> &pathLists);
  PathInfo info(const QByteArray &path) const;

private:
  struct Listing {
    quint64 dev = 0;
    QByteArray store; // every name, NUL-ended; the keys below point into it
    QHash<QByteArray, QPair<quint64, unsigned char>> names; // name -> (inode, d_type)
  };
  bool list(const QByteArray &folder, int lookups, Listing *listing) const;

  QHash<QByteArray, Listing> m_listed; // folder part (with its "/") -> listing
};

// lstat() of `path` as PathInfo.
PathInfo lstatInfo(const QByteArray &path);

} // namespace batch
