#include "batch/Mover.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef SEQ_FAULT_INJECTION
#include <csignal>
#endif

namespace batch {

namespace {

// Each folder of a chain (an entry's place inside a folder of the batch,
// that folder's place inside another, and so on) adds at least one byte, its
// "/", to the path, so a chain of more folders than this makes a path longer
// than any system call takes. Such a chain is a loop of folders each moved
// into the other (a plan can ask for one; the run then fails one of the two),
// and it is not followed.
constexpr int kMaxChain = PATH_MAX;

// The entries' positions sorted by the depth of their old paths, shallowest
// first (or deepest first), list order kept among equals.
QVector<int> byDepth(const QVector<JournalEntry> &entries, bool deepestFirst) {
  QVector<int> depth(entries.size());
  QVector<int> order(entries.size());
  for (int k = 0; k < entries.size(); ++k) {
    depth[k] = int(entries.at(k).oldPath.count('/'));
    order[k] = k;
  }
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return deepestFirst ? depth.at(a) > depth.at(b) : depth.at(a) < depth.at(b);
  });
  return order;
}

#ifdef SEQ_FAULT_INJECTION
// Test builds: SEQ_FAULT_KILL_AFTER=k kills the process with SIGKILL right
// after the k-th successful rename of this process, as a crash would.
void countRename() {
  static const int killAfter = qEnvironmentVariableIntValue("SEQ_FAULT_KILL_AFTER");
  static int renames = 0;
  if (killAfter > 0 && ++renames == killAfter)
    std::raise(SIGKILL);
}
#else
void countRename() {}
#endif

bool sameFile(const QByteArray &path, const FileId &id, struct stat *st) {
  return ::lstat(path.constData(), st) == 0 &&
         (id.ino == 0 || (quint64(st->st_dev) == id.dev && quint64(st->st_ino) == id.ino));
}

} // namespace

Mover::Mover(const Journal &journal)
    : m_journal(journal), m_place(journal.entries.size(), Old),
      m_lost(journal.entries.size(), false), m_parentOld(journal.entries.size(), -1),
      m_parentNew(journal.entries.size(), -1) {
  for (int k = 0; k < size(); ++k) {
    if (entry(k).isDir)
      m_folders.insert(entry(k).oldPath, k);
  }
  if (m_folders.isEmpty())
    return;
  for (int k = 0; k < size(); ++k) {
    m_parentOld[k] = nearestFolder(entry(k).oldPath);
    const int parent = nearestFolder(entry(k).newPath);
    m_parentNew[k] = parent == k ? -1 : parent;
  }
}

int Mover::nearestFolder(const QByteArray &path) const {
  if (m_folders.isEmpty())
    return -1;
  for (qsizetype cut = path.lastIndexOf('/'); cut > 0; cut = path.lastIndexOf('/', cut - 1)) {
    const auto found = m_folders.constFind(QByteArray::fromRawData(path.constData(), cut));
    if (found != m_folders.cend())
      return found.value();
  }
  return -1;
}

QByteArray Mover::logical(int k, Place place) const {
  switch (place) {
  case Old:
    return entry(k).oldPath;
  case Stage:
    return stagingPath(m_journal, entry(k));
  case New:
    break;
  }
  return entry(k).newPath;
}

QByteArray Mover::path(int k, Place place) const {
  // The chain from the entry out: each folder entry holds the place of the
  // one before it, at the place where that folder is now.
  QVarLengthArray<int, 16> chain;
  for (int folder = holder(k, place); folder >= 0; folder = holder(folder, m_place.at(folder))) {
    if (chain.size() == kMaxChain)
      return logical(k, place);
    chain.append(folder);
  }
  if (chain.isEmpty())
    return logical(k, place);
  // The outermost folder's place as it is, then from the outside in each
  // place's part below the folder that holds it.
  QByteArray path = logical(chain.last(), m_place.at(chain.last()));
  for (qsizetype j = chain.size() - 1; j >= 0; --j) {
    const int inner = j > 0 ? chain.at(j - 1) : k;
    const QByteArray own = logical(inner, j > 0 ? m_place.at(inner) : place);
    const qsizetype folderLength = entry(chain.at(j)).oldPath.size();
    path.append(own.constData() + folderLength, own.size() - folderLength);
  }
  return path;
}

bool Mover::anyStaged() const {
  for (int k = 0; k < size(); ++k) {
    if (!m_lost.at(k) && m_place.at(k) == Stage)
      return true;
  }
  return false;
}

void Mover::locate(Place preferred, bool tidy) {
  for (const int k : byDepth(m_journal.entries, false)) {
    const Place places[] = {Old, Stage, New};
    QVector<Place> found;
    struct stat st;
    for (const Place place : places) {
      if (sameFile(path(k, place), entry(k).id, &st))
        found.push_back(place);
    }
    m_lost[k] = found.isEmpty();
    if (found.isEmpty())
      continue;
    const Place at = found.contains(preferred) ? preferred
                     : found.contains(New)     ? New
                                               : found.first();
    m_place[k] = at;
    if (!tidy)
      continue;
    for (const Place place : places) {
      if (place == at)
        continue;
      const QByteArray other = path(k, place);
      if (::lstat(other.constData(), &st) != 0)
        continue;
      const bool same =
          quint64(st.st_dev) == entry(k).id.dev && quint64(st.st_ino) == entry(k).id.ino;
      // A second name of the same file: the crash fell between link() and
      // unlink(). An empty folder at a place of a folder entry: the crash fell
      // between reserving the place and moving the folder onto it. rmdir()
      // removes a folder only when it is empty.
      if (same && !S_ISDIR(st.st_mode))
        ::unlink(other.constData());
      else if (!same && S_ISDIR(st.st_mode) && entry(k).isDir && place != Old)
        ::rmdir(other.constData());
    }
  }
}

QVector<QVector<Mover::Step>> Mover::orderSteps(Place want, QVector<int> *blocker) const {
  QHash<QByteArray, int> occupant;
  occupant.reserve(size());
  QVector<int> moving;
  // Inner entries before the folders that hold them.
  for (const int k : byDepth(m_journal.entries, true)) {
    if (m_lost.at(k))
      continue;
    occupant.insert(logical(k, m_place.at(k)), k);
    if (m_place.at(k) != want)
      moving.push_back(k);
  }
  blocker->fill(-1, size());
  QVector<bool> moves(size(), false);
  for (const int k : moving) {
    moves[k] = true;
    const int holder = occupant.value(logical(k, want), -1);
    (*blocker)[k] = holder == k ? -1 : holder;
  }

  QVector<QVector<Step>> units;
  units.reserve(moving.size());
  QVector<bool> emitted(size(), false);
  QVector<int> walk(size(), -1);
  for (const int k : moving) {
    if (emitted.at(k))
      continue;
    // Follow the entries that hold the wanted places until a free place (the
    // chain's free end) or k itself (a cycle).
    QVector<int> chain{k};
    walk[k] = k;
    int x = blocker->at(k);
    while (x >= 0 && moves.at(x) && !emitted.at(x) && walk.at(x) != k) {
      chain.push_back(x);
      walk[x] = k;
      x = blocker->at(x);
    }
    for (const int c : chain)
      emitted[c] = true;
    if (x == k) {
      QVector<Step> cycle{{k, Stage}};
      for (int j = int(chain.size()) - 1; j >= 1; --j)
        cycle.push_back({chain.at(j), want});
      cycle.push_back({k, want});
      units.push_back(cycle);
    } else {
      for (int j = int(chain.size()) - 1; j >= 0; --j)
        units.push_back({{chain.at(j), want}});
    }
  }
  return units;
}

Status Mover::move(int k, Place to) {
  const QByteArray from = currentPath(k);
  const QByteArray target = path(k, to);
  // Any failure by names is tried again by paths, which has the fallbacks for
  // file systems without RENAME_NOREPLACE and tells the reason with the path.
  const Status result =
      renameInFolder(from, target) ? Status::ok() : renameNoReplaceNative(from, target);
  if (result.isOk()) {
    // The open folder is reached through its path no more once it or a folder
    // above it has moved.
    if (m_folderFd >= 0 && m_folderPath.size() > from.size() && m_folderPath.startsWith(from) &&
        m_folderPath.at(from.size()) == '/')
      closeFolder();
    m_place[k] = to;
    countRename();
  }
  return result;
}

Mover::~Mover() {
  closeFolder();
}

void Mover::closeFolder() {
  if (m_folderFd >= 0)
    ::close(m_folderFd);
  m_folderFd = -1;
  m_folderPath.clear();
}

// Renames `from` to `to` by names within their folder when both are in the
// same one; false when they are not, or with errno when the rename failed.
bool Mover::renameInFolder(const QByteArray &from, const QByteArray &to) {
  const qsizetype folderLength = from.lastIndexOf('/') + 1;
  if (m_folderRefused || folderLength == 0 || to.size() <= folderLength ||
      std::memcmp(from.constData(), to.constData(), size_t(folderLength)) != 0 ||
      to.indexOf('/', folderLength) >= 0 || from.size() == folderLength)
    return false;
  if (m_folderFd < 0 || m_folderPath.size() != folderLength ||
      std::memcmp(m_folderPath.constData(), from.constData(), size_t(folderLength)) != 0) {
    closeFolder();
    const QByteArray folder = from.left(folderLength);
    m_folderFd = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (m_folderFd < 0)
      return false;
    m_folderPath = folder;
  }
  if (::renameat2(m_folderFd, from.constData() + folderLength, m_folderFd,
                  to.constData() + folderLength, RENAME_NOREPLACE) == 0)
    return true;
  if (errno == EINVAL || errno == ENOSYS)
    m_folderRefused = true;
  return false;
}

QVector<Mover::Done> Mover::moveAll(Place want, const RunOptions &options, bool *cancelled) {
  *cancelled = false;
  QVector<Done> done(size());
  QVector<bool> decided(size(), false);
  int total = 0;
  int count = 0;
  for (int k = 0; k < size(); ++k) {
    if (m_lost.at(k)) {
      done[k] = {Outcome::Failed, Reason::Lost, {}};
      decided[k] = true;
    } else if (m_place.at(k) == want) {
      done[k] = {Outcome::Renamed, Reason::None, {}};
      decided[k] = true;
    } else {
      ++total;
    }
  }
  auto decide = [&](int k, const Done &result) {
    done[k] = result;
    if (!decided.at(k))
      ++count;
    decided[k] = true;
  };
  auto report = [&]() {
    if (options.progress)
      options.progress(count, total);
  };

  QVector<int> blocker;
  const QVector<QVector<Step>> units = orderSteps(want, &blocker);
  const QVector<Place> before = m_place;
  for (const QVector<Step> &unit : units) {
    if (options.cancel && options.cancel->load()) {
      *cancelled = true;
      break;
    }
    if (unit.size() == 1) {
      const int k = unit.first().k;
      const int holder = blocker.at(k);
      if (holder >= 0 && m_place.at(holder) == before.at(holder)) {
        decide(k, {Outcome::Failed, Reason::Blocked, {}});
      } else {
        const Status result = move(k, want);
        decide(k, result.isOk() ? Done{Outcome::Renamed, Reason::None, {}}
                                : Done{Outcome::Failed, Reason::RenameFailed, result});
      }
      report();
      continue;
    }
    // A cycle: all or nothing.
    QVector<Step> undo; // the place each done step came from, in order
    int failed = -1;
    Status failure;
    for (const Step &step : unit) {
      const Place from = m_place.at(step.k);
      failure = move(step.k, step.to);
      if (!failure.isOk()) {
        failed = step.k;
        break;
      }
      undo.push_back({step.k, from});
      if (step.to == want) {
        decide(step.k, {Outcome::Renamed, Reason::None, {}});
        report();
      }
    }
    if (failed < 0)
      continue;
    // A reversal that fails leaves its entry where it is (at its staging name
    // at worst); the journal then stays pending for recovery.
    for (int j = int(undo.size()) - 1; j >= 0; --j)
      (void)move(undo.at(j).k, undo.at(j).to);
    for (const Step &step : unit) {
      if (m_place.at(step.k) == want) // a reversal that failed left it there
        decide(step.k, {Outcome::Renamed, Reason::None, {}});
      else if (step.k == failed)
        decide(step.k, {Outcome::Failed, Reason::RenameFailed, failure});
      else
        decide(step.k, {Outcome::Failed, Reason::Blocked, {}});
    }
    report();
  }
  for (int k = 0; k < size(); ++k) {
    if (!decided.at(k))
      done[k] = {Outcome::NotDone, Reason::Cancelled, {}};
  }
  return done;
}

} // namespace batch
