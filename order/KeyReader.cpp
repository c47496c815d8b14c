#include "order/KeyReader.h"

#include "order/PhotoDate.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace order {

namespace {

// Entries a thread takes at a time: few enough that the threads end together,
// enough that they rarely meet at the counter.
constexpr int kChunk = 16;

} // namespace

KeyList readKeys(const QList<QByteArray> &paths, Key key, const ReadOptions &options) {
  KeyList result;
  const int total = int(paths.size());
  result.keys.resize(total);
  SortKey *const keys = result.keys.data(); // each index written by one thread
  if (key == Key::Name) {
    for (int i = 0; i < total; ++i)
      keys[i].key = Key::Name;
    return result;
  }
  if (key == Key::Taken)
    photodate::prepare(); // before any thread reads a photo

  std::atomic<int> next{0}, done{0};
  std::atomic<bool> stopped{false};
  // Reads the next chunk of entries; false when none is left or the reading
  // is cancelled.
  const auto readChunk = [&] {
    if (options.cancel && options.cancel->load()) {
      stopped = true;
      return false;
    }
    const int from = next.fetch_add(kChunk);
    if (from >= total)
      return false;
    const int to = std::min(total, from + kChunk);
    for (int i = from; i < to; ++i)
      keys[i] = readKey(paths.at(i), key);
    done += to - from;
    return true;
  };

  int threads = options.threads > 0 ? options.threads : int(std::thread::hardware_concurrency());
  threads = std::clamp(threads, 1, std::max(1, total / kChunk));
  std::vector<std::thread> helpers;
  helpers.reserve(std::size_t(threads - 1));
  for (int t = 1; t < threads; ++t)
    helpers.emplace_back([&] {
      while (readChunk()) {
      }
    });
  // This thread reads too, and reports between its chunks.
  while (readChunk()) {
    if (options.progress)
      options.progress(done.load(), total);
  }
  for (std::thread &helper : helpers)
    helper.join();
  result.cancelled = stopped.load();
  if (!result.cancelled && options.progress)
    options.progress(total, total);
  return result;
}

} // namespace order
