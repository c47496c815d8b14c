// The batch engine on real files: the preflight's findings, runs with chains,
// swaps, cycles, nested entries and names that are not UTF-8, cancel,
// refusals, the report, undo and the journal's own checks. (The names
// themselves: NamingTest.)
#include "batch/BatchRun.h"
#include "batch/Journal.h"
#include "batch/Naming.h"
#include "batch/Recovery.h"
#include "batch/StateFiles.h"
#include "batch/Undo.h"
#include "support/ScratchTree.h"

#include <QDateTime>
#include <QFile>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

using namespace batch;

namespace {

using Files = QMap<QByteArray, QByteArray>; // relative path -> content

} // namespace

// Readable failure messages for the texts compared below.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *os) {
  *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

// Percent-encodes every byte except letters, digits and "/._-", so failure messages can show names
// that are not UTF-8 or hold a newline: "caf\xe9.txt" prints as "caf%E9.txt".
std::string show(const QByteArray &bytes) {
  return bytes.toPercentEncoding("/._-").toStdString();
}

// Keeps the order of the relative names, so index i of the plan is entry i of the case.
QVector<QByteArray> fullPaths(const ScratchTree &tree, const QVector<QByteArray> &relative) {
  QVector<QByteArray> paths;
  for (const QByteArray &r : relative)
    paths.push_back(tree.path(r));
  return paths;
}

// Renders each problem as "index:code" in the order preflight reports them; a problem of the whole
// plan carries index -1, as in "-1:invalid-base-name".
QStringList codes(const Preflight &check) {
  QStringList out;
  for (const Problem &p : check.problems)
    out << QStringLiteral("%1:%2").arg(p.index).arg(QLatin1String(reasonCode(p.reason)));
  return out;
}

// One outcome code per plan entry, in plan order, so a case can list them as "renamed", "skipped"
// and so on.
QStringList outcomes(const Result &result) {
  QStringList out;
  for (const EntryResult &e : result.entries)
    out << QLatin1String(outcomeCode(e.outcome));
  return out;
}

// Treats any inventory path holding ".seqrename-" as a staging name; used to check that a run left
// no entry halfway through a move.
bool anyStagingName(const Files &files) {
  for (auto it = files.cbegin(); it != files.cend(); ++it) {
    if (it.key().contains(".seqrename-"))
      return true;
  }
  return false;
}

} // namespace

namespace {

// In files, a value of "<folder>" makes a folder and "<link to X>" makes a symbolic link to X; any
// other value is the content of a file. skip holds entry indexes handed to preflight as already
// left out.
struct PreflightCase {
  const char *name;
  Files files;
  QVector<QByteArray> entries; // relative
  QString baseName;
  QSet<int> skip;
  QStringList problems; // "index:code"
};

void PrintTo(const PreflightCase &c, std::ostream *os) {
  *os << c.name;
}

class PreflightFinds : public ::testing::TestWithParam<PreflightCase> {};

} // namespace

// Builds the tree, plans without a leading zero, preflights with the case's skip set and compares
// the codes in order. Each problem must carry a text and, when tied to an entry, that entry's old
// and new paths. The inventory is then compared with the one taken before, so preflight must
// change nothing on disk.
TEST_P(PreflightFinds, EveryProblemAndTouchesNothing) {
  const PreflightCase &c = GetParam();
  ScratchTree tree;
  for (auto it = c.files.cbegin(); it != c.files.cend(); ++it) {
    if (it.value() == "<folder>")
      tree.folder(it.key());
    else if (it.value().startsWith("<link to "))
      ASSERT_EQ(
          ::symlink(it.value().mid(9).chopped(1).constData(), tree.path(it.key()).constData()), 0);
    else
      tree.file(it.key(), it.value());
  }
  const Files before = tree.inventory();
  const Plan plan = planRename(fullPaths(tree, c.entries), c.baseName, false);
  const Preflight check = preflight(plan, c.skip);
  EXPECT_EQ(codes(check), c.problems);
  for (const Problem &p : check.problems) {
    EXPECT_FALSE(p.text.isEmpty());
    // Index -1 marks a problem of the whole plan, which has no entry paths to compare.
    if (p.index >= 0) {
      EXPECT_EQ(p.oldPath, plan.oldPaths.at(p.index));
      EXPECT_EQ(p.newPath, plan.newPaths.at(p.index));
    }
  }
  EXPECT_EQ(tree.inventory(), before);
}

// A swap is no problem because each target is another entry's source. In SkippedEntryKeepsItsName,
// entry 0 is left out, so x_2 stays and y -> x_2 is target-kept. NameTooLong: 250 letters plus
// "_1.txt" make a 256-byte name. PathTooLong: 21 folders of 200 letters make 4221 bytes of folders
// alone, while each name stays short. A link to a folder counts as a folder. The lambda turns each
// case's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreflightFinds,
    ::testing::Values(
        PreflightCase{"Clean", {{"a.txt", "A"}, {"b.txt", "B"}}, {"a.txt", "b.txt"}, "n", {}, {}},
        PreflightCase{"SwapIsNoProblem", {{"x_1", "1"}, {"x_2", "2"}}, {"x_2", "x_1"}, "x", {}, {}},
        PreflightCase{"SameSourceTwice",
                      {{"a.txt", "A"}},
                      {"a.txt", "a.txt"},
                      "n",
                      {},
                      {"1:duplicate-source"}},
        PreflightCase{
            "SourceMissing", {{"a.txt", "A"}}, {"gone", "a.txt"}, "n", {}, {"0:source-missing"}},
        PreflightCase{"TargetExists",
                      {{"a.txt", "A"}, {"n_1.txt", "other"}},
                      {"a.txt"},
                      "n",
                      {},
                      {"0:target-exists"}},
        // b_2 -> b_1 is blocked by a stranger; b_3 -> b_2 then by b_2, which
        // keeps its name; z -> b_3 in turn: the check repeats to the end.
        PreflightCase{"BlockedChainRepeats",
                      {{"b_1", "stranger"}, {"b_2", "2"}, {"b_3", "3"}, {"z", "z"}},
                      {"b_2", "b_3", "z"},
                      "b",
                      {},
                      {"0:target-exists", "1:target-kept", "2:target-kept"}},
        PreflightCase{"SkippedEntryKeepsItsName",
                      {{"x_2", "2"}, {"y", "y"}},
                      {"x_2", "y"},
                      "x",
                      {0},
                      {"1:target-kept"}},
        PreflightCase{"AlreadyNamedIsNoProblem", {{"n_1.txt", "A"}}, {"n_1.txt"}, "n", {}, {}},
        PreflightCase{"NameTooLong",
                      {{"a.txt", "A"}},
                      {"a.txt"},
                      QString(250, QLatin1Char('n')),
                      {},
                      {"0:name-too-long"}},
        PreflightCase{"PathTooLong",
                      {{"a.txt", "A"}},
                      {"a.txt"},
                      (QString(200, QLatin1Char('d')) + QLatin1Char('/')).repeated(21),
                      {},
                      {"0:path-too-long"}},
        PreflightCase{"LinkToAFolderIsAFolder",
                      {{"a.txt", "A"}, {"real", "<folder>"}, {"link", "<link to real>"}},
                      {"a.txt"},
                      "link/n",
                      {},
                      {}},
        PreflightCase{
            "FolderMissing", {{"a.txt", "A"}}, {"a.txt"}, "nowhere/n", {}, {"0:folder-missing"}},
        PreflightCase{
            "FolderIntoItself", {{"sub", "<folder>"}}, {"sub"}, "sub/n", {}, {"0:into-itself"}},
        PreflightCase{"InvalidBaseName",
                      {{"a.txt", "A"}},
                      {"a.txt"},
                      "two\nlines",
                      {},
                      {"-1:invalid-base-name"}}),
    [](const auto &info) { return std::string(info.param.name); });

// Builds plans by hand instead of through planRename. Two sources sent to the same path "t" give
// duplicate-target on the second one, index 1.
TEST(Preflight, SameNewPathTwiceAndTheChangedFileOfAnUndo) {
  ScratchTree tree;
  const QByteArray a = tree.file("a", "A"), b = tree.file("b", "B");
  Plan plan;
  plan.oldPaths = {a, b};
  plan.newPaths = {tree.path("t"), tree.path("t")};
  EXPECT_EQ(codes(preflight(plan)), QStringList{"1:duplicate-target"});
  plan.oldPaths = {a};
  plan.newPaths = {tree.path("t")};
  // expected holds the identity each source must still have, as an undo plan does. The fresh file
  // "a" is not expected to carry FileId{1, 1}, so its entry is reported as changed.
  plan.expected = {FileId{1, 1}};
  EXPECT_EQ(codes(preflight(plan)), QStringList{"0:changed"});
}

namespace {

// Like PreflightCase, but files marks folders only. In after, a folder is listed as "<folder>".
// finalPaths is compared index by index with each entry's finalPath.
struct RunCase {
  const char *name;
  Files files;
  QVector<QByteArray> entries;
  QString baseName;
  bool leadingZero;
  QStringList outcomes;
  Files after;                    // the whole tree afterwards
  QVector<QByteArray> finalPaths; // relative; empty: not checked
};

void PrintTo(const RunCase &c, std::ostream *os) {
  *os << c.name;
}

class BatchRuns : public ::testing::TestWithParam<RunCase> {};

// Ten entries with a leading zero: b_09, then b_10 (not b_010).
RunCase nineAndTen() {
  // With ten entries, one leading zero pads 1 to 9 to two digits: f1.dat -> b_01.dat through
  // f10.dat -> b_10.dat, with each extension kept.
  RunCase c{"NineAndTenWithALeadingZero", {}, {}, QStringLiteral("b"), true, {}, {}, {}};
  for (int i = 1; i <= 10; ++i) {
    const QByteArray n = QByteArray::number(i);
    c.files.insert("f" + n + ".dat", n);
    c.entries.push_back("f" + n + ".dat");
    c.outcomes << QStringLiteral("renamed");
    c.after.insert((i < 10 ? "b_0" : "b_") + n + ".dat", n);
  }
  return c;
}

} // namespace

// Runs a case end to end. Every entry that preflight flags is skipped, and the outcomes, the whole
// tree and the final paths are checked. No journal may be left behind. An undo must then give back
// the starting tree exactly.
TEST_P(BatchRuns, ReachTheNamesOfTheRunAndUndoTakesThemBack) {
  const RunCase &c = GetParam();
  ScratchTree tree;
  for (auto it = c.files.cbegin(); it != c.files.cend(); ++it) {
    if (it.value() == "<folder>")
      tree.folder(it.key());
    else
      tree.file(it.key(), it.value());
  }
  const Files before = tree.inventory();
  RunOptions options;
  options.stateDir = tree.stateDir();
  const Plan plan = planRename(fullPaths(tree, c.entries), c.baseName, c.leadingZero);
  // The preflight's problem indexes become the skip set, so flagged entries come out as "skipped"
  // while the rest run.
  const Result result = run(plan, preflight(plan).problemIndexes(), options);
  ASSERT_EQ(result.error, RunError::None) << result.errorText.toStdString();
  EXPECT_EQ(outcomes(result), c.outcomes);
  const Files after = tree.inventory();
  EXPECT_EQ(after, c.after);
  for (auto it = after.cbegin(); it != after.cend(); ++it)
    EXPECT_EQ(c.after.value(it.key(), "<absent>"), it.value()) << show(it.key());
  for (int i = 0; i < c.finalPaths.size(); ++i)
    EXPECT_EQ(result.entries.at(i).finalPath, tree.path(c.finalPaths.at(i))) << i;
  // A run that finished leaves no journal pending.
  EXPECT_EQ(pendingJournal(tree.stateDir()).state, JournalState::None);

  // Undo: every renamed entry back under its old name.
  const bool renamedAny = result.count(Outcome::Renamed) > 0;
  // An undo record is offered only when at least one entry was renamed; a run with nothing renamed
  // leaves none.
  ASSERT_EQ(undoAvailable(tree.stateDir()), renamedAny);
  if (!renamedAny)
    return;
  Plan undo;
  QString error;
  ASSERT_TRUE(planUndo(&undo, &error, tree.stateDir())) << error.toStdString();
  const Preflight undoCheck = preflight(undo);
  // Nothing changed between the run and its undo, so the undo plan must preflight without a
  // problem.
  EXPECT_TRUE(undoCheck.clean()) << codes(undoCheck).join(' ').toStdString();
  const Result undone = run(undo, {}, options);
  EXPECT_EQ(undone.count(Outcome::Renamed), result.count(Outcome::Renamed));
  EXPECT_EQ(tree.inventory(), before);
  // Running the undo uses up its record, so a second undo is not offered.
  EXPECT_FALSE(undoAvailable(tree.stateDir()));
}

// ChainFromItsFreeEnd works because b_1 is free: b_2 -> b_1 frees b_2 for b_3, and so on. In
// SecondRunInAnotherOrder, x_03 already has its name. In the nested case, folder A.d keeps ".d" as
// an extension, and inner entries are reached under the renamed folder while y.txt, not listed, is
// untouched. In SkippedFileInsideARenamedFolder, F/q -> F/k_2 meets a stranger, yet its final path
// follows F to k_1/q. One counter runs across several folders. A folder already at the target is
// never replaced: src stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchRuns,
    ::testing::Values(
        RunCase{"Swap",
                {{"x_1.txt", "A"}, {"x_2.txt", "B"}},
                {"x_2.txt", "x_1.txt"},
                "x",
                false,
                {"renamed", "renamed"},
                {{"x_1.txt", "B"}, {"x_2.txt", "A"}},
                {"x_1.txt", "x_2.txt"}},
        RunCase{"ThreeCycle",
                {{"a_1", "1"}, {"a_2", "2"}, {"a_3", "3"}},
                {"a_2", "a_3", "a_1"},
                "a",
                false,
                {"renamed", "renamed", "renamed"},
                {{"a_1", "2"}, {"a_2", "3"}, {"a_3", "1"}},
                {}},
        RunCase{"ChainFromItsFreeEnd",
                {{"b_2", "2"}, {"b_3", "3"}, {"b_4", "4"}},
                {"b_2", "b_3", "b_4"},
                "b",
                false,
                {"renamed", "renamed", "renamed"},
                {{"b_1", "2"}, {"b_2", "3"}, {"b_3", "4"}},
                {}},
        RunCase{"SecondRunInAnotherOrder",
                {{"x_01.jpg", "1"}, {"x_02.jpg", "2"}, {"x_03.jpg", "3"}},
                {"x_02.jpg", "x_01.jpg", "x_03.jpg"},
                "x",
                true,
                {"renamed", "renamed", "already-named"},
                {{"x_01.jpg", "2"}, {"x_02.jpg", "1"}, {"x_03.jpg", "3"}},
                {}},
        RunCase{"NestedEntriesInnerFirst",
                {{"A.d/x.txt", "x"}, {"A.d/y.txt", "y"}, {"A.d/S/z.txt", "z"}},
                {"A.d", "A.d/x.txt", "A.d/S", "A.d/S/z.txt"},
                "n",
                true,
                {"renamed", "renamed", "renamed", "renamed"},
                {{"n_01.d", "<folder>"},
                 {"n_01.d/n_02.txt", "x"},
                 {"n_01.d/y.txt", "y"},
                 {"n_01.d/n_03", "<folder>"},
                 {"n_01.d/n_03/n_04.txt", "z"}},
                {"n_01.d", "n_01.d/n_02.txt", "n_01.d/n_03", "n_01.d/n_03/n_04.txt"}},
        RunCase{"NamesThatAreNotUtf8",
                {{"caf\xe9.txt", "latin1"}, {"\xff\xfe", "bytes"}, {"line\nbreak.md", "nl"}},
                {"caf\xe9.txt", "\xff\xfe", "line\nbreak.md"},
                "u",
                false,
                {"renamed", "renamed", "renamed"},
                {{"u_1.txt", "latin1"}, {"u_2", "bytes"}, {"u_3.md", "nl"}},
                {}},
        RunCase{"ProblemsSkippedTheRestRenamed",
                {{"a.txt", "A"}, {"b_1.txt", "stranger"}, {"c.txt", "C"}},
                {"a.txt", "c.txt", "gone.txt"},
                "b",
                false,
                {"skipped", "renamed", "skipped"},
                {{"a.txt", "A"}, {"b_1.txt", "stranger"}, {"b_2.txt", "C"}},
                {"a.txt", "b_2.txt", "gone.txt"}},
        RunCase{"SkippedFileInsideARenamedFolder",
                {{"F/q", "inner"}, {"F/k_2", "stranger"}},
                {"F", "F/q"},
                "k",
                false,
                {"renamed", "skipped"},
                {{"k_1", "<folder>"}, {"k_1/q", "inner"}, {"k_1/k_2", "stranger"}},
                {"k_1", "k_1/q"}},
        RunCase{"SeveralFoldersShareOneSequence",
                {{"photos/IMG_0042.JPG", "one"},
                 {"photos/IMG_0043.JPG", "two"},
                 {"misc/notes.txt", "three"}},
                {"photos/IMG_0042.JPG", "photos/IMG_0043.JPG", "misc/notes.txt"},
                "trip",
                true,
                {"renamed", "renamed", "renamed"},
                {{"photos", "<folder>"},
                 {"photos/trip_01.JPG", "one"},
                 {"photos/trip_02.JPG", "two"},
                 {"misc", "<folder>"},
                 {"misc/trip_03.txt", "three"}},
                {"photos/trip_01.JPG", "photos/trip_02.JPG", "misc/trip_03.txt"}},
        nineAndTen(),
        RunCase{"SamePathTwiceRenamedOnce",
                {{"t.txt", "T"}},
                {"t.txt", "t.txt"},
                "t",
                true,
                {"renamed", "skipped"},
                {{"t_01.txt", "T"}},
                {}},
        RunCase{"IntoAnExistingSubfolder",
                {{"sub", "<folder>"}, {"s1.txt", "S"}},
                {"s1.txt"},
                "sub/s",
                true,
                {"renamed"},
                {{"sub", "<folder>"}, {"sub/s_01.txt", "S"}},
                {"sub/s_01.txt"}},
        RunCase{"AFolderTargetIsNeverReplaced",
                {{"src/inside.txt", "src"}, {"b_01", "<folder>"}},
                {"src"},
                "b",
                true,
                {"skipped"},
                {{"src", "<folder>"}, {"src/inside.txt", "src"}, {"b_01", "<folder>"}},
                {"src"}}),
    [](const auto &info) { return std::string(info.param.name); });

namespace {

// A tree and options that use its state folder.
class Batch : public ::testing::Test {
protected:
  // Members are built before this body runs, so tree.stateDir() is ready here; every run of the
  // fixture then keeps its state beside its own tree.
  Batch() { options.stateDir = tree.stateDir(); }

  // n files "f<i>" holding "<i>"; returns their full paths.
  QVector<QByteArray> files(int n) {
    // Names are f0 to f(n-1), so file "f<i>" holds "<i>" and sorts in creation order only up to
    // f9.
    QVector<QByteArray> paths;
    for (int i = 0; i < n; ++i)
      paths.push_back(tree.file("f" + QByteArray::number(i), QByteArray::number(i)));
    return paths;
  }

  ScratchTree tree;
  RunOptions options;
};

} // namespace

// With 200 files, the progress callback raises cancel once 50 are done. The run must stop right
// after that step: 50 renamed, 150 not done with reason Cancelled, 50 progress calls, each with
// total 200. The report then says "150 of 200". The undo record covers only the 50 done, and
// undoing them brings back all 200 names.
TEST_F(Batch, CancelStopsAfterTheCurrentStepAndWhatIsDoneCanBeUndone) {
  const Plan plan = planRename(files(200), QStringLiteral("c"), false);
  std::atomic<bool> cancel{false};
  int calls = 0, lastTotal = 0;
  options.cancel = &cancel;
  options.progress = [&](int done, int total) {
    ++calls;
    lastTotal = total;
    if (done == 50)
      cancel = true;
  };
  const Result result = run(plan, {}, options);
  EXPECT_TRUE(result.cancelled);
  EXPECT_EQ(result.count(Outcome::Renamed), 50);
  EXPECT_EQ(result.count(Outcome::NotDone), 150);
  EXPECT_EQ(result.entries.at(199).reason, Reason::Cancelled);
  EXPECT_EQ(calls, 50);
  EXPECT_EQ(lastTotal, 200);
  EXPECT_TRUE(result.report().contains(QStringLiteral("150 of 200")));

  Plan undo;
  QString error;
  ASSERT_TRUE(planUndo(&undo, &error, tree.stateDir()));
  EXPECT_EQ(undo.size(), 50);
  // Fresh options drop the cancel flag, which is still raised, and the callback, so the undo runs
  // to the end.
  options = RunOptions();
  options.stateDir = tree.stateDir();
  EXPECT_EQ(run(undo, {}, options).count(Outcome::Renamed), 50);
  for (int i = 0; i < 200; ++i)
    EXPECT_EQ(tree.read("f" + QByteArray::number(i)), QByteArray::number(i));
}

// File i is created as c_((i + 1) % 100 + 1), so file 0 sits at c_2 and file 99 at c_1. planRename
// sends entry i to c_(i+1), which is where file i-1 sits: one cycle of 100. Cancel is raised at
// the first progress call, yet all 100 are renamed, each c_(i+1) holding "i", and no staging name
// is left.
TEST_F(Batch, CancelInsideACycleCompletesTheCycle) {
  // f0 -> c_1 ... : every file takes the next one's name, one cycle of 100.
  QVector<QByteArray> paths;
  for (int i = 0; i < 100; ++i)
    paths.push_back(tree.file("c_" + QByteArray::number((i + 1) % 100 + 1), QByteArray::number(i)));
  std::atomic<bool> cancel{false};
  options.cancel = &cancel;
  options.progress = [&](int, int) { cancel = true; };
  const Result result = run(planRename(paths, QStringLiteral("c"), false), {}, options);
  EXPECT_EQ(result.count(Outcome::Renamed), 100);
  for (int i = 0; i < 100; ++i)
    EXPECT_EQ(tree.read("c_" + QByteArray::number(i + 1)), QByteArray::number(i));
  EXPECT_FALSE(anyStagingName(tree.inventory()));
}

TEST_F(Batch, AFailedStepInsideACycleReversesTheCycle) {
  const QByteArray a1 = tree.file("a_1", "1"), a2 = tree.file("a_2", "2"),
                   a3 = tree.file("a_3", "3");
  // An immutable file cannot be renamed, not even by root.
  const int fd = ::open(a1.constData(), O_RDONLY);
  int flags = 0;
  // The comma expression sets the immutable bit in the flags just read, then writes them back.
  // Both ioctls must succeed, which needs a filesystem that keeps the flag and the right to set
  // it; otherwise the test is skipped.
  const bool immutable = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                         (flags |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
  if (!immutable) {
    if (fd >= 0)
      ::close(fd);
    GTEST_SKIP() << "cannot make a file immutable here";
  }
  const Files before = tree.inventory();
  // Entries a_2 -> a_1, a_3 -> a_2 and a_1 -> a_3 form one cycle in which entry 2, the immutable
  // a_1, cannot move.
  const Result result = run(planRename({a2, a3, a1}, QStringLiteral("a"), false), {}, options);
  // The flag is cleared right after the run and before any check, so a failed expectation does not
  // leave an immutable file behind.
  flags &= ~FS_IMMUTABLE_FL;
  ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
  ::close(fd);
  // The failure of entry 2 is reported as RenameFailed and the others as Blocked, all as failed.
  // The tree must be exactly as before, with no undo record.
  EXPECT_EQ(outcomes(result), (QStringList{"failed", "failed", "failed"}));
  EXPECT_EQ(result.entries.at(2).reason, Reason::RenameFailed);
  EXPECT_EQ(result.entries.at(0).reason, Reason::Blocked);
  EXPECT_EQ(tree.inventory(), before);
  EXPECT_FALSE(undoAvailable(tree.stateDir()));
}

// Covers three refusals before any rename. A lock held by another StateFiles gives
// OtherBatchRunning, and pendingJournal reports Running while it is held. A tab in the base name
// gives InvalidBaseName. A journal left in the state folder gives JournalPending with an error
// text. Nothing on disk changes.
TEST_F(Batch, RefusesToStartAndTouchesNothing) {
  const QVector<QByteArray> paths = files(3);
  const Files before = tree.inventory();
  const Plan plan = planRename(paths, QStringLiteral("r"), false);
  {
    StateFiles other(tree.stateDir());
    ASSERT_EQ(other.lock(), StateFiles::Lock::Taken);
    EXPECT_EQ(run(plan, {}, options).error, RunError::OtherBatchRunning);
    EXPECT_EQ(pendingJournal(tree.stateDir()).state, JournalState::Running);
  }
  EXPECT_EQ(run(planRename(paths, QStringLiteral("r\t"), false), {}, options).error,
            RunError::InvalidBaseName);
  {
    StateFiles pending(tree.stateDir());
    ASSERT_EQ(pending.lock(), StateFiles::Lock::Taken);
    // A rename journal with token "00", unknown origin, start time 0 and no entries: enough to
    // stand as a pending batch.
    ASSERT_TRUE(pending.writeJournal(Journal{PlanKind::Rename, "00", Origin::Unknown, 0, {}}));
  }
  const Result refused = run(plan, {}, options);
  EXPECT_EQ(refused.error, RunError::JournalPending);
  EXPECT_FALSE(refused.errorText.isEmpty());
  EXPECT_EQ(tree.inventory(), before);
}

// The first run renames f0, f1 and f2 to u_1, u_2 and u_3. u_1 is moved back by hand, so the undo
// leaves it out and has two entries. Entry 0, u_2 -> f1, now meets a file of another identity, so
// it is changed and skipped, while u_3 goes back to f2.
TEST_F(Batch, UndoLeavesOutWhatIsBackAndReportsWhatChanged) {
  const QVector<QByteArray> paths = files(3);
  ASSERT_EQ(run(planRename(paths, QStringLiteral("u"), false), {}, options).count(Outcome::Renamed),
            3);
  // u_1 is put back by hand; u_2 is replaced by another file (made first, so
  // that it cannot get the inode number of the file it replaces).
  ASSERT_EQ(::rename(tree.path("u_1").constData(), paths.at(0).constData()), 0);
  ASSERT_EQ(::rename(tree.file("new", "new").constData(), tree.path("u_2").constData()), 0);
  Plan undo;
  QString error;
  ASSERT_TRUE(planUndo(&undo, &error, tree.stateDir()));
  ASSERT_EQ(undo.size(), 2);
  EXPECT_EQ(codes(preflight(undo)), QStringList{"0:changed"});
  const Result result = run(undo, preflight(undo).problemIndexes(), options);
  EXPECT_EQ(outcomes(result), (QStringList{"skipped", "renamed"}));
  EXPECT_EQ(tree.read("f2"), "2");
  EXPECT_EQ(tree.read("u_2"), "new");
}

// Before any run there is no record, so undoSummary fails with an error. After a run over a/1, b/2
// and a/3, the summary counts 3 entries and lists each folder once, with a trailing slash, in
// first-seen order. It keeps the origin set in options and a start time within the run's window.
TEST_F(Batch, UndoSummarySaysWhatTheBatchWasWhoRanItAndWhen) {
  UndoSummary summary;
  QString error;
  EXPECT_FALSE(undoSummary(&summary, &error, tree.stateDir()));
  EXPECT_FALSE(error.isEmpty());

  const QVector<QByteArray> paths{tree.file("a/1", "1"), tree.file("b/2", "2"),
                                  tree.file("a/3", "3")};
  options.origin = Origin::CommandLine;
  const qint64 before = QDateTime::currentMSecsSinceEpoch();
  ASSERT_EQ(run(planRename(paths, QStringLiteral("s"), false), {}, options).count(Outcome::Renamed),
            3);
  ASSERT_TRUE(undoSummary(&summary, &error, tree.stateDir())) << error.toStdString();
  EXPECT_EQ(summary.entries, 3);
  EXPECT_EQ(summary.folders, (QVector<QByteArray>{tree.path("a/"), tree.path("b/")}));
  EXPECT_EQ(summary.origin, Origin::CommandLine);
  EXPECT_GE(summary.startedMs, before);
  EXPECT_LE(summary.startedMs, QDateTime::currentMSecsSinceEpoch());
}

// Without a record, planUndo fails with an error. After a run, a new StateFiles over the same
// folder reads the record back: two entries, the second one ending at s_2.
TEST_F(Batch, UndoRecordSurvivesAsAFileAndNeedsARecord) {
  Plan undo;
  QString error;
  EXPECT_FALSE(planUndo(&undo, &error, tree.stateDir()));
  EXPECT_FALSE(error.isEmpty());
  run(planRename(files(2), QStringLiteral("s"), false), {}, options);
  // A fresh process only has the state folder: reading it again is all it takes.
  StateFiles state(tree.stateDir());
  Journal record;
  ASSERT_TRUE(state.readUndo(&record, &error)) << error.toStdString();
  EXPECT_EQ(record.entries.size(), 2);
  EXPECT_EQ(record.entries.at(1).newPath, tree.path("s_2"));
}

// Both sources are missing, so both are skipped. The report counts "2 of 2" not renamed, names
// each path as QFile::decodeName shows it, and gives the missing-source reason. A run that renames
// everything yields an empty report.
TEST_F(Batch, TheReportListsEveryEntryNotRenamed) {
  const Plan plan =
      planRename({tree.path("gone1.txt"), tree.path("gone2.txt")}, QStringLiteral("b"), true);
  const QString report = run(plan, preflight(plan).problemIndexes(), options).report();
  EXPECT_TRUE(report.contains(QStringLiteral("2 of 2"))) << report.toStdString();
  EXPECT_TRUE(report.contains(QFile::decodeName(tree.path("gone1.txt")))) << report.toStdString();
  EXPECT_TRUE(report.contains(QFile::decodeName(tree.path("gone2.txt"))));
  EXPECT_TRUE(report.contains(reasonText(Reason::SourceMissing)));
  EXPECT_TRUE(run(planRename(files(1), QStringLiteral("b"), true), {}, options).report().isEmpty());
}

namespace {

// A version 1 journal of one entry, byte by byte as that version wrote it:
// no origin, no start time, no link counts.
QByteArray versionOneJournal() {
  QByteArray out("SEQRJNL\n");
  // Appends v as four bytes, least significant first.
  const auto u32 = [&](quint32 v) {
    for (int i = 0; i < 4; ++i)
      out.append(char((v >> (8 * i)) & 0xff));
  };
  u32(1);      // version
  u32(0);      // kind: rename
  u32(1);      // one entry
  out += '\2'; // token length
  out += "ab";
  out += '\3'; // list index
  out += '\0'; // flags
  out += '\5'; // device
  out += '\6'; // inode
  out += '\0'; // old path: nothing shared with the previous one
  out += '\4'; // its length
  out += "/d/a";
  out += '\3'; // new path: "/d/" shared with the old path
  out += '\3';
  out += "x_4";
  // A 64-bit FNV-1a hash of every byte written so far, appended least significant byte first,
  // closes the journal.
  quint64 hash = 14695981039346656037ull;
  for (const char c : out) {
    hash ^= quint8(c);
    hash *= 1099511628211ull;
  }
  for (int i = 0; i < 8; ++i)
    out.append(char((hash >> (8 * i)) & 0xff));
  return out;
}

} // namespace

// Encodes an undo journal whose paths hold a byte that is not UTF-8, a newline and an embedded
// NUL, then decodes it and compares each field. The aggregate order is {index, isDir, {device,
// inode}, links, oldPath, newPath}. Damaged copies must then be refused with a message that says
// why.
TEST(Journal, RoundTripKeepsBytesAndRejectsDamage) {
  Journal journal{PlanKind::Undo, "0123abcd", Origin::CommandLine, 1765000000123, {}};
  journal.entries.push_back({7, true, {66, 77}, 1, "/d/caf\xe9", "/d/x\n_8"});
  // The explicit length of 5 keeps the NUL byte, which a plain C string would cut off.
  journal.entries.push_back({9, false, {66, 78}, 2, QByteArray("/d/\0z", 5), "/d/x_10"});
  const QByteArray bytes = encodeJournal(journal);
  Journal back;
  QString error;
  ASSERT_TRUE(decodeJournal(bytes, &back, &error)) << error.toStdString();
  EXPECT_EQ(back.kind, PlanKind::Undo);
  EXPECT_EQ(back.token, journal.token);
  EXPECT_EQ(back.origin, Origin::CommandLine);
  EXPECT_EQ(back.startedMs, journal.startedMs);
  ASSERT_EQ(back.entries.size(), 2);
  EXPECT_EQ(back.entries.at(0).oldPath, journal.entries.at(0).oldPath);
  EXPECT_EQ(back.entries.at(1).oldPath, journal.entries.at(1).oldPath);
  EXPECT_EQ(back.entries.at(0).id, (FileId{66, 77}));
  EXPECT_TRUE(back.entries.at(0).isDir);
  EXPECT_EQ(back.entries.at(1).index, 9);
  EXPECT_EQ(back.entries.at(1).links, 2u);

  QByteArray newer = bytes;
  // Byte 8 is the first byte of the version field, right after the 8-byte "SEQRJNL\n" header that
  // versionOneJournal also writes.
  newer[8] = 3; // the version field
  QByteArray zero = bytes;
  zero[8] = 0;
  QByteArray flipped = bytes;
  // Flipping one bit in the body, with the header left intact, is expected to be reported as
  // damage, not as another version.
  flipped[40] = char(flipped.at(40) ^ 1);
  const struct {
    const char *name;
    QByteArray bytes;
    const char *says;
  } damaged[] = {
      {"Empty", QByteArray(), "not a journal"},
      {"Foreign", "hello world, not a journal at all", "not a journal"},
      {"OneBitFlipped", flipped, "damaged"},
      {"NewerFormat", newer, "another version"},
      {"NoSuchFormat", zero, "another version"},
  };
  // Every damaged form must fail, and its error must contain the expected phrase.
  for (const auto &d : damaged) {
    error.clear();
    EXPECT_FALSE(decodeJournal(d.bytes, &back, &error)) << d.name;
    EXPECT_TRUE(error.contains(QLatin1String(d.says))) << d.name << ": " << error.toStdString();
  }
  // Cut anywhere, the journal is refused, never read as a shorter batch.
  for (qsizetype cut = 0; cut < bytes.size(); ++cut)
    EXPECT_FALSE(decodeJournal(bytes.left(cut), &back, &error)) << "cut at " << cut;
}

// A version 1 journal has no origin, start time or link count, so they decode as Unknown, 0 and 0.
// The new path is rebuilt from the three bytes it shares with the old path plus "x_4".
TEST(Journal, VersionOneIsStillRead) {
  Journal back;
  QString error;
  ASSERT_TRUE(decodeJournal(versionOneJournal(), &back, &error)) << error.toStdString();
  EXPECT_EQ(back.kind, PlanKind::Rename);
  EXPECT_EQ(back.token, "ab");
  EXPECT_EQ(back.origin, Origin::Unknown);
  EXPECT_EQ(back.startedMs, 0);
  ASSERT_EQ(back.entries.size(), 1);
  EXPECT_EQ(back.entries.at(0).index, 3);
  EXPECT_EQ(back.entries.at(0).id, (FileId{5, 6}));
  EXPECT_EQ(back.entries.at(0).links, 0u);
  EXPECT_EQ(back.entries.at(0).oldPath, "/d/a");
  EXPECT_EQ(back.entries.at(0).newPath, "/d/x_4");
}

// A journal cut 3 bytes short, written by hand into the state folder, must be reported as
// unreadable and never acted on. Both recovery actions refuse it, a new run refuses to start, and
// the tree is untouched. Only discardJournal, which returns an empty text when it succeeds, clears
// it; after that there is nothing to recover.
TEST_F(Batch, UnreadableJournalIsReportedNeverActedOn) {
  const QVector<QByteArray> paths = files(2);
  Journal journal{PlanKind::Rename, "ab", Origin::Window, 0, {}};
  journal.entries.push_back({0, false, {}, 0, paths.at(0), tree.path("j_1")});
  const QByteArray bytes = encodeJournal(journal);
  {
    StateFiles state(tree.stateDir());
    ASSERT_EQ(state.lock(), StateFiles::Lock::Taken);
  }
  const QByteArray file = QFile::encodeName(tree.stateDir()) + "/journal";
  const int fd = ::open(file.constData(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
  // Leaving off the last 3 bytes cuts into the trailing checksum.
  ASSERT_EQ(::write(fd, bytes.constData(), size_t(bytes.size() - 3)), bytes.size() - 3);
  ::close(fd);
  const Files before = tree.inventory();

  const PendingJournal pending = pendingJournal(tree.stateDir());
  EXPECT_EQ(pending.state, JournalState::Unreadable);
  EXPECT_TRUE(pending.text.contains(QLatin1String("cannot be read"))) << pending.text.toStdString();
  for (const RecoveryAction action : {RecoveryAction::Finish, RecoveryAction::RollBack})
    EXPECT_EQ(recover(action, options).error, RunError::JournalUnreadable);
  EXPECT_EQ(run(planRename(paths, QStringLiteral("j"), false), {}, options).error,
            RunError::JournalPending);
  EXPECT_EQ(tree.inventory(), before);

  EXPECT_TRUE(discardJournal(tree.stateDir()).isEmpty());
  EXPECT_EQ(pendingJournal(tree.stateDir()).state, JournalState::None);
  EXPECT_EQ(recover(RecoveryAction::Finish, options).error, RunError::NothingToRecover);
}

// The journal records a swap of x_1 and x_2, each entry with its device and inode from lstat. The
// disk is then left as a crash would leave it: x_1 at its staging name and x_2 moved onto x_1.
// RollBack must restore the starting names. Finish, run next from those restored names, must still
// complete the swap, so entries are found by identity wherever they sit. Only Finish leaves an
// undo record.
TEST_F(Batch, RecoveryFindsEntriesByIdentityFromAnyPlace) {
  // The state a crash leaves in the middle of a swap broken by staging: x_1
  // at its staging name, x_2 already moved to x_1's name.
  const QByteArray x1 = tree.file("x_1", "one"), x2 = tree.file("x_2", "two");
  struct stat st1, st2;
  ASSERT_EQ(::lstat(x1.constData(), &st1), 0);
  ASSERT_EQ(::lstat(x2.constData(), &st2), 0);
  Journal journal{PlanKind::Rename, "feed", Origin::Unknown, 0, {}};
  journal.entries.push_back({0, false, {quint64(st1.st_dev), quint64(st1.st_ino)}, 0, x1, x2});
  journal.entries.push_back({1, false, {quint64(st2.st_dev), quint64(st2.st_ino)}, 0, x2, x1});
  // The staging name is derived from the journal and its entry, so recovery can compute the same
  // path.
  const QByteArray staged = stagingPath(journal, journal.entries.at(0));
  ASSERT_EQ(::rename(x1.constData(), staged.constData()), 0);
  ASSERT_EQ(::rename(x2.constData(), x1.constData()), 0);

  for (const RecoveryAction action : {RecoveryAction::RollBack, RecoveryAction::Finish}) {
    {
      StateFiles state(tree.stateDir());
      ASSERT_EQ(state.lock(), StateFiles::Lock::Taken);
      // The journal is written again on each pass, since the previous recovery cleared it.
      ASSERT_TRUE(state.writeJournal(journal));
    }
    const PendingJournal pending = pendingJournal(tree.stateDir());
    EXPECT_EQ(pending.state, JournalState::Pending);
    EXPECT_EQ(pending.count, 2);
    const Result result = recover(action, options);
    EXPECT_EQ(outcomes(result), (QStringList{"renamed", "renamed"}));
    const bool finished = action == RecoveryAction::Finish;
    EXPECT_EQ(tree.inventory(), (finished ? Files{{"x_1", "two"}, {"x_2", "one"}}
                                          : Files{{"x_1", "one"}, {"x_2", "two"}}));
    EXPECT_EQ(pendingJournal(tree.stateDir()).state, JournalState::None);
    EXPECT_EQ(undoAvailable(tree.stateDir()), finished);
  }
}

// Each pass uses its own ScratchTree, with options pointed at its state folder. With a fresh
// check, runPreflighted uses the check as given, so the rename itself meets p_1, fails and leaves
// it in place. A check 60000 ms, one minute, older is taken again, finds TargetExists and skips
// the entry. Either way p_1 keeps "late" and a keeps "A".
TEST_F(Batch, AFreshPreflightIsTrustedAnOldOneTakenAgain) {
  // The target appears after the preflight: a fresh check is trusted, so the
  // rename itself meets the file (and never replaces it); an old check is
  // taken again and skips the entry.
  for (const bool old : {false, true}) {
    SCOPED_TRACE(old ? "old" : "fresh");
    ScratchTree scratch;
    options.stateDir = scratch.stateDir();
    const Plan plan = planRename({scratch.file("a", "A")}, QStringLiteral("p"), false);
    Preflight check = preflight(plan);
    ASSERT_TRUE(check.clean());
    if (old)
      check.takenAtMs -= 60000;
    scratch.file("p_1", "late");
    const Result result = runPreflighted(plan, check, options);
    EXPECT_EQ(outcomes(result), QStringList{old ? "skipped" : "failed"});
    EXPECT_EQ(result.entries.at(0).reason, old ? Reason::TargetExists : Reason::RenameFailed);
    EXPECT_EQ(scratch.read("p_1"), "late");
    EXPECT_EQ(scratch.read("a"), "A");
  }
}
