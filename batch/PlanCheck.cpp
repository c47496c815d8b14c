#include "batch/PlanCheck.h"

#include "batch/DiskView.h"
#include "batch/Naming.h"

#include <climits>
#include <sys/stat.h>

namespace batch {

namespace {

// NAME_MAX bytes per path component, PATH_MAX bytes with the closing NUL.
Reason lengthProblem(const QByteArray &path) {
  if (path.size() >= PATH_MAX)
    return Reason::PathTooLong;
  int start = 0;
  for (int p = 0; p <= path.size(); ++p) {
    if (p == path.size() || path.at(p) == '/') {
      if (p - start > NAME_MAX)
        return Reason::NameTooLong;
      start = p + 1;
    }
  }
  return Reason::None;
}

// Whether the folder that will hold `path` exists; a link to a folder counts.
bool holdingFolderExists(const QByteArray &path) {
  QByteArray folder = folderPart(path);
  while (folder.size() > 1 && folder.endsWith('/'))
    folder.chop(1);
  if (folder.isEmpty())
    folder = ".";
  struct stat st;
  return ::stat(folder.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

PlanCheck checkPlan(const Plan &plan, const QSet<int> &skip) {
  PlanCheck check;
  const int n = plan.size();
  check.entries.resize(n);
  if (!plan.baseNameError.isEmpty()) {
    check.runnable = false;
    for (EntryCheck &e : check.entries) {
      e.state = EntryState::Problem;
      e.reason = Reason::InvalidBaseName;
    }
    return check;
  }
  auto flag = [&](int i, Reason reason) {
    if (check.entries[i].state != EntryState::Problem) {
      check.entries[i].state = EntryState::Problem;
      check.entries[i].reason = reason;
    }
  };

  DiskView disk;
  disk.prepare({&plan.oldPaths, &plan.newPaths});

  // Sources: listed once, existing, the expected file (undo).
  QHash<QByteArray, int> sourceIndex;
  sourceIndex.reserve(n);
  for (int i = 0; i < n; ++i) {
    const QByteArray &old = plan.oldPaths.at(i);
    if (sourceIndex.contains(old)) {
      flag(i, Reason::DuplicateSource);
      continue;
    }
    sourceIndex.insert(old, i);
    const PathInfo info = disk.info(old);
    check.entries[i].isDir = info.isDir;
    check.entries[i].id = info.id;
    if (!info.exists)
      flag(i, Reason::SourceMissing);
    else if (i < plan.expected.size() && plan.expected.at(i).ino != 0 &&
             plan.expected.at(i) != info.id)
      flag(i, Reason::Changed);
  }

  // Targets: unique, of a size the system takes, in a folder that exists.
  QHash<QByteArray, int> targetIndex;
  targetIndex.reserve(n);
  QHash<QByteArray, bool> folderExists;
  for (int i = 0; i < n; ++i) {
    const QByteArray &target = plan.newPaths.at(i);
    const QByteArray &old = plan.oldPaths.at(i);
    if (check.entries[i].reason == Reason::DuplicateSource)
      continue;
    if (targetIndex.contains(target)) {
      flag(i, Reason::DuplicateTarget);
      continue;
    }
    targetIndex.insert(target, i);
    if (check.entries[i].state == EntryState::Problem)
      continue;
    if (target == old) {
      check.entries[i].state = EntryState::AlreadyNamed;
      continue;
    }
    const Reason length = lengthProblem(target);
    if (length != Reason::None) {
      flag(i, length);
      continue;
    }
    if (target.startsWith(old) && target.size() > old.size() && target.at(old.size()) == '/') {
      flag(i, Reason::IntoItself);
      continue;
    }
    const QByteArray folder =
        QByteArray::fromRawData(target.constData(), target.lastIndexOf('/') + 1);
    auto known = folderExists.constFind(folder);
    if (known == folderExists.cend())
      known = folderExists.insert(QByteArray(folder.constData(), folder.size()),
                                  holdingFolderExists(target));
    if (!known.value())
      flag(i, Reason::FolderMissing);
  }

  for (int i = 0; i < n; ++i) {
    if (skip.contains(i) && check.entries[i].state != EntryState::Problem)
      check.entries[i].state = EntryState::Chosen;
  }

  // A target must be free, or be the path of an entry that moves away. An
  // entry that does not move keeps its name and blocks whoever targets it;
  // that entry is skipped in turn, which may block another: repeat until
  // nothing changes.
  QVector<int> blockedBy(n, -1); // blockedBy[j]: the entry that targets j's path
  QVector<int> stopped;          // entries that will not move, still to propagate
  for (int i = 0; i < n; ++i) {
    const EntryState state = check.entries[i].state;
    // Entries skipped by choice are checked too, so that their own problem
    // is reported with them.
    if (state == EntryState::Moves || state == EntryState::Chosen) {
      const int holder = sourceIndex.value(plan.newPaths.at(i), -1);
      if (holder >= 0 && holder != i) {
        blockedBy[holder] = i;
      } else if (disk.info(plan.newPaths.at(i)).exists) {
        flag(i, Reason::TargetExists);
      }
    }
    if (check.entries[i].state != EntryState::Moves)
      stopped.push_back(i);
  }
  while (!stopped.isEmpty()) {
    const int j = stopped.takeLast();
    const int i = blockedBy[j];
    if (i >= 0 && (check.entries[i].state == EntryState::Moves ||
                   check.entries[i].state == EntryState::Chosen)) {
      flag(i, Reason::TargetKept);
      stopped.push_back(i);
    }
  }
  return check;
}

} // namespace batch
