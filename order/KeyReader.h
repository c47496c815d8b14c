#pragma once

#include "order/SortKey.h"

#include <QByteArray>
#include <QList>
#include <QVector>
#include <atomic>
#include <functional>

// Reads the sort keys of a whole list on several threads, since each key is a
// wait for the disk (a stat, a photo's metadata) more than work for a core.
namespace order {

struct ReadOptions {
  // Set from any thread: the reading stops after the entries under way.
  const std::atomic<bool> *cancel = nullptr;
  // The count of entries read and to read, called now and then, always on
  // the thread that called readKeys(), never after it returned.
  std::function<void(int done, int total)> progress;
  // Threads that read, the calling one among them; 0 = one per core.
  int threads = 0;
};

struct KeyList {
  QVector<SortKey> keys; // one per path, in list order; incomplete when cancelled
  bool cancelled = false;
};

// The key `key` of every path (native form), as readKey() gives it. Blocks
// until every key is read or the reading is cancelled.
KeyList readKeys(const QList<QByteArray> &paths, Key key, const ReadOptions &options = {});

} // namespace order
