// Where a path is after a batch, as the engine's result answers it for the
// run, for the dry run's projection of the same plan and for the undo, checked
// against where the files really are on disk afterwards.
#include "batch/MovedPaths.h"
#include "batch/BatchRun.h"
#include "batch/Undo.h"
#include "support/ScratchTree.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace batch;

namespace {

std::string show(const QByteArray &bytes) {
  return bytes.toPercentEncoding("/._-").toStdString();
}

// Which file is at `path` (device and inode); all zero when none.
FileId idOf(const QByteArray &path) {
  struct stat st;
  if (::lstat(path.constData(), &st) != 0)
    return {};
  return {quint64(st.st_dev), quint64(st.st_ino)};
}

QVector<QByteArray> fullPaths(const ScratchTree &tree, const QVector<QByteArray> &relative) {
  QVector<QByteArray> paths;
  for (const QByteArray &r : relative)
    paths.push_back(tree.path(r));
  return paths;
}

// The projection and the run agree entry by entry, and each entry is where
// the run says it is.
void expectSameEntries(const Result &projected, const Result &result) {
  ASSERT_EQ(projected.entries.size(), result.entries.size());
  const MovedPaths moved = result.moved();
  for (int i = 0; i < result.entries.size(); ++i) {
    const EntryResult &p = projected.entries.at(i);
    const EntryResult &r = result.entries.at(i);
    EXPECT_EQ(outcomeCode(p.outcome), std::string(outcomeCode(r.outcome))) << show(r.oldPath);
    EXPECT_EQ(p.reason, r.reason) << show(r.oldPath);
    EXPECT_EQ(show(p.finalPath), show(r.finalPath)) << i;
    EXPECT_NE(idOf(r.finalPath), FileId()) << show(r.finalPath);
    EXPECT_EQ(show(moved.now(r.oldPath)), show(r.finalPath)) << i;
  }
}

EntryResult moved(const QByteArray &oldPath, const QByteArray &finalPath) {
  EntryResult entry;
  entry.oldPath = oldPath;
  entry.finalPath = finalPath;
  return entry;
}

} // namespace

TEST(WhereNow, RunDryRunAndUndoGiveTheAnswerTheDiskConfirms) {
  ScratchTree tree;
  for (const char *file : {"a.txt", "b.txt", "n_02.txt", "F/G/x.txt", "F/G/other.txt", "F/y.txt",
                           "F/T/w.txt", "S/z.txt", "Fx.txt", "unrelated.txt"})
    tree.file(file, file);
  // Positions give the new names: n_01.txt, n_02.txt (taken: b is skipped),
  // F/G/n_03.txt, F/n_04.txt, n_05, n_06, F/n_07; a.txt again at 8.
  const QVector<QByteArray> entries{"a.txt", "b.txt", "F/G/x.txt", "F/y.txt",
                                    "F",     "S",     "F/T",       "a.txt"};
  const QSet<int> chosen{5, 6}; // S and F/T skipped by the user
  const struct {
    const char *name;
    QByteArray path; // before the batch
    QByteArray now;  // after it
  } cases[] = {
      {"RenamedEntry", "a.txt", "n_01.txt"},
      {"SkippedEntry", "b.txt", "b.txt"},
      {"EntryTwoDeepInARenamedFolder", "F/G/x.txt", "n_05/G/n_03.txt"},
      {"RenamedEntryInARenamedFolder", "F/y.txt", "n_05/n_04.txt"},
      {"RenamedFolder", "F", "n_05"},
      {"PathInsideARenamedFolder", "F/G/other.txt", "n_05/G/other.txt"},
      {"SkippedFolder", "S", "S"},
      {"PathInsideASkippedFolder", "S/z.txt", "S/z.txt"},
      {"PathInsideASkippedFolderInsideARenamedFolder", "F/T/w.txt", "n_05/T/w.txt"},
      {"NameThatOnlyBeginsLikeARenamedFolder", "Fx.txt", "Fx.txt"},
      {"PathNotInTheBatch", "unrelated.txt", "unrelated.txt"},
      {"FileThatKeptAnEntryFromItsNewName", "n_02.txt", "n_02.txt"},
  };
  QVector<FileId> ids;
  for (const auto &c : cases)
    ids.push_back(idOf(tree.path(c.path)));

  RunOptions options;
  options.stateDir = tree.stateDir();
  // Runs `plan` and its dry run: both answer every case, from where its file
  // was to where it is (`back`: the other way round), as the disk confirms.
  const auto runAndProject = [&](const Plan &plan, const Preflight &check, bool back) {
    const Result projected = projectRun(plan, check);
    const Result result = runPreflighted(plan, check, options);
    ASSERT_EQ(result.error, RunError::None) << result.errorText.toStdString();
    expectSameEntries(projected, result);
    const MovedPaths ran = result.moved();
    const MovedPaths dry = projected.moved();
    for (int i = 0; i < int(std::size(cases)); ++i) {
      const QByteArray from = tree.path(back ? cases[i].now : cases[i].path);
      const QByteArray to = tree.path(back ? cases[i].path : cases[i].now);
      EXPECT_EQ(show(ran.now(from)), show(to)) << cases[i].name;
      EXPECT_EQ(show(dry.now(from)), show(to)) << cases[i].name;
      EXPECT_EQ(idOf(to), ids.at(i)) << cases[i].name;
    }
  };
  const Plan plan = planRename(fullPaths(tree, entries), QStringLiteral("n"), true);
  runAndProject(plan, preflight(plan, chosen), false);

  Plan undo;
  QString error;
  ASSERT_TRUE(planUndo(&undo, &error, tree.stateDir())) << error.toStdString();
  runAndProject(undo, preflight(undo), true);
}

// Folders inside one another, each renamed: the innermost entry's place is
// reached through every folder above it, deeper than any fixed limit short of
// the longest path the system takes.
TEST(WhereNow, EveryLevelOfDeeplyNestedRenamedFolders) {
  ScratchTree tree;
  QVector<QByteArray> entries;
  QByteArray folder = "d";
  for (int level = 0; level < 300; ++level) {
    entries.push_back(folder);
    folder += "/d";
  }
  tree.file(entries.last() + "/f.txt", "f");
  entries.push_back(entries.last() + "/f.txt");
  RunOptions options;
  options.stateDir = tree.stateDir();
  const Plan plan = planRename(fullPaths(tree, entries), QStringLiteral("n"), false);
  const Preflight check = preflight(plan);
  ASSERT_TRUE(check.clean());
  const Result projected = projectRun(plan, check);
  const Result result = runPreflighted(plan, check, options);
  ASSERT_EQ(result.count(Outcome::Renamed), entries.size());
  expectSameEntries(projected, result);
  EXPECT_EQ(tree.read(result.entries.last().finalPath.mid(tree.root().size() + 1)), "f");
}

// Two folders planned each into the other: no run can do both, and the dry
// run's picture of both done must still end.
TEST(WhereNow, FoldersPlannedIntoEachOther) {
  ScratchTree tree;
  tree.file("A/a.txt", "a");
  tree.file("B/b.txt", "b");
  RunOptions options;
  options.stateDir = tree.stateDir();
  Plan plan;
  plan.oldPaths = {tree.path("A"), tree.path("B")};
  plan.newPaths = {tree.path("B/x"), tree.path("A/y")};
  const Preflight check = preflight(plan);
  ASSERT_TRUE(check.clean());
  const Result projected = projectRun(plan, check);
  EXPECT_EQ(projected.count(Outcome::Renamed), 2);
  const Result result = runPreflighted(plan, check, options);
  EXPECT_EQ(result.count(Outcome::Renamed), 1);
  EXPECT_EQ(result.count(Outcome::Failed), 1);
  EXPECT_EQ(tree.read("B/x/a.txt"), "a");
  for (const EntryResult &e : result.entries)
    EXPECT_NE(idOf(e.finalPath), FileId()) << show(e.finalPath);
}

// What a window's list or any other set of paths makes of a result, however
// the result came about.
TEST(WhereNow, EveryPathFollowsTheEntryOrTheDeepestFolderThatMoved) {
  Result result;
  result.entries = {moved("/d/F", "/d/n_1"),         moved("/d/F/S", "/d/n_1/n_2"),
                    moved("/d/a.txt", "/d/n_3.txt"), moved("/d/kept", "/d/kept"),
                    moved("/d/a.txt", "/d/a.txt"), // the same path listed again, skipped
                    moved("/e/x_2", "/e/x_1"),       moved("/e/x_1", "/e/x_2")};
  const struct {
    const char *name;
    QByteArray path;
    QByteArray now;
  } cases[] = {
      {"RenamedEntry", "/d/a.txt", "/d/n_3.txt"},
      {"SwappedEntry", "/e/x_1", "/e/x_2"},
      {"RenamedFolder", "/d/F", "/d/n_1"},
      {"InsideARenamedFolder", "/d/F/q.txt", "/d/n_1/q.txt"},
      {"TheDeepestMovedFolderDecides", "/d/F/S/z", "/d/n_1/n_2/z"},
      {"NameThatOnlyBeginsLikeAFolder", "/d/Fx", "/d/Fx"},
      {"EntryThatKeptItsName", "/d/kept", "/d/kept"},
      {"PathOutsideTheBatch", "/other", "/other"},
      {"Root", "/", "/"},
  };
  const MovedPaths paths = result.moved();
  for (const auto &c : cases)
    EXPECT_EQ(paths.now(c.path), c.now) << c.name;
  EXPECT_TRUE(Result().moved().isEmpty());
}
