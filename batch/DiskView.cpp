#include "batch/DiskView.h"

#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace batch {

namespace {

// Folders asked for fewer paths than this are not worth a listing.
constexpr int kMinLookupsToList = 64;
// A listing reads every name of the folder; it pays when the folder holds at
// most this many names per path asked. The name count is estimated from the
// folder's size in bytes, at kBytesPerName bytes per name (few file systems
// use less).
constexpr qint64 kNamesPerLookup = 16;
constexpr qint64 kBytesPerName = 16;

// Length of the folder part of `path`: up to and including its last "/".
qsizetype folderLength(const QByteArray &path) {
  return path.lastIndexOf('/') + 1;
}

bool plainName(const QByteArray &name) {
  return !name.isEmpty() && name != "." && name != "..";
}

} // namespace

PathInfo lstatInfo(const QByteArray &path) {
  PathInfo info;
  struct stat st;
  if (path.isEmpty() || ::lstat(path.constData(), &st) != 0)
    return info;
  info.exists = true;
  info.isDir = S_ISDIR(st.st_mode);
  info.id = {quint64(st.st_dev), quint64(st.st_ino)};
  return info;
}

void DiskView::prepare(const QVector<const QVector<QByteArray> *> &pathLists) {
  // Paths of one folder mostly follow each other: counted in a run, the
  // folder part is cut and hashed once per run.
  QHash<QByteArray, int> lookups;
  QByteArray folder;
  int run = 0;
  for (const QVector<QByteArray> *paths : pathLists) {
    for (const QByteArray &path : *paths) {
      const qsizetype length = folderLength(path);
      if (run > 0 && length == folder.size() &&
          std::memcmp(path.constData(), folder.constData(), size_t(length)) == 0) {
        ++run;
        continue;
      }
      if (run > 0)
        lookups[folder] += run;
      folder = path.left(length);
      run = 1;
    }
  }
  if (run > 0)
    lookups[folder] += run;
  for (auto it = lookups.cbegin(); it != lookups.cend(); ++it) {
    if (it.value() < kMinLookupsToList)
      continue;
    Listing listing;
    if (!list(it.key(), it.value(), &listing))
      continue;
    // The listing's inode numbers must be the ones lstat() gives (not so on
    // every file system); one name is checked.
    const auto sample = listing.names.cbegin();
    const PathInfo probe = lstatInfo(it.key() + sample.key());
    if (probe.exists && probe.id.ino == sample.value().first && probe.id.dev == listing.dev)
      m_listed.insert(it.key(), std::move(listing));
  }
}

bool DiskView::list(const QByteArray &folder, int lookups, Listing *listing) const {
  const QByteArray path = folder.isEmpty() ? QByteArray(".") : folder;
  struct stat st;
  // A huge folder with few paths asked is not read.
  if (::stat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) ||
      qint64(st.st_size) / kBytesPerName > kNamesPerLookup * lookups)
    return false;
  DIR *dir = ::opendir(path.constData());
  if (!dir)
    return false;
  listing->dev = quint64(st.st_dev);
  // One store for all names instead of one allocation per name.
  QVector<QPair<quint64, unsigned char>> values;
  while (const dirent *entry = ::readdir(dir)) {
    const QByteArray name =
        QByteArray::fromRawData(entry->d_name, qsizetype(std::strlen(entry->d_name)));
    if (!plainName(name))
      continue;
    listing->store.append(name.constData(), name.size() + 1);
    values.push_back(qMakePair(quint64(entry->d_ino), entry->d_type));
  }
  ::closedir(dir);
  listing->names.reserve(values.size());
  const char *next = listing->store.constData();
  for (const auto &value : values) {
    const qsizetype size = qsizetype(std::strlen(next));
    listing->names.insert(QByteArray::fromRawData(next, size), value);
    next += size + 1;
  }
  return !listing->names.isEmpty();
}

PathInfo DiskView::info(const QByteArray &path) const {
  // Looked up without copying: the keys point into `path`.
  const qsizetype length = folderLength(path);
  const auto listed = m_listed.constFind(QByteArray::fromRawData(path.constData(), length));
  const QByteArray name = QByteArray::fromRawData(path.constData() + length, path.size() - length);
  if (listed == m_listed.cend() || !plainName(name))
    return lstatInfo(path);
  const auto found = listed->names.constFind(name);
  if (found == listed->names.cend())
    return PathInfo();
  if (found.value().second == DT_UNKNOWN)
    return lstatInfo(path);
  PathInfo info;
  info.exists = true;
  info.isDir = found.value().second == DT_DIR;
  info.id = {listed->dev, found.value().first};
  return info;
}

} // namespace batch
