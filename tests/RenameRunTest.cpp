/*
 * Tests the rename batch, first as pure path planning over text entries and then on real files in
 * a fresh temporary folder. The helpers turn text into native paths, build one plan, run preflight
 * on it, and run the batch while skipping the indexes preflight flags. They then collect each
 * entry's final path and the reasons for entries not renamed. The parameterised cases show how a
 * new name is built: the entry's folder is kept, the base name is used verbatim, one number
 * sequence runs across folders, and the suffix after the name's last dot stays. The on-disk tests
 * check that bytes move with the name, that existing targets are never replaced, and that problem
 * entries are skipped with a reason while the run goes on.
 */
#include "batch/BatchRun.h"
#include "batch/Naming.h"
#include "batch/Reason.h"
#include "platform/NativePath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The batch's new paths for entries given as text, shown as text.
QStringList plan(const QStringList &entries, const QString &baseName, bool leadingZero) {
  // Keeps the order of newPaths, one display string per entry, so tests compare whole lists
  // position by position.
  QStringList paths;
  for (const QByteArray &path :
       batch::newPaths(nativepath::fromStrings(entries), baseName, leadingZero))
    paths << nativepath::toDisplay(path);
  return paths;
}

// Runs the rename batch over `entries` (full paths as text), skipping what
// the preflight finds.
batch::Result runBatch(const QStringList &entries, const QString &baseName, bool leadingZero) {
  // The plan is built once and handed to both preflight and run, so the problem indexes refer to
  // the same entries that run walks.
  const batch::Plan plan =
      batch::planRename(nativepath::fromStrings(entries), baseName, leadingZero);
  // The indexes preflight reports are passed as skips; those entries come back as outcomes with a
  // reason instead of being attempted.
  return batch::run(plan, batch::preflight(plan).problemIndexes());
}

QStringList finalPaths(const batch::Result &result) {
  QStringList paths;
  for (const batch::EntryResult &e : result.entries)
    paths << nativepath::toDisplay(e.finalPath);
  return paths;
}

// Only entries that were neither renamed nor already named contribute, in entry order. For
// example, ExistingTargetIsNeverReplaced yields just {TargetExists}, because c.txt was renamed.
QList<batch::Reason> reasons(const batch::Result &result) {
  QList<batch::Reason> found;
  for (const batch::EntryResult &e : result.entries) {
    if (e.outcome != batch::Outcome::Renamed && e.outcome != batch::Outcome::AlreadyNamed)
      found << e.reason;
  }
  return found;
}

struct PlanCase {
  const char *name;
  QStringList entries;
  QString baseName;
  bool leadingZero;
  QStringList expected;
};

// gtest prints a failing parameter through this overload, so only the case name shows, not the
// lists.
void PrintTo(const PlanCase &c, std::ostream *os) {
  *os << c.name;
}

class Plan : public ::testing::TestWithParam<PlanCase> {};

// Real files in a fresh temporary folder.
class RenameOnDisk : public ::testing::Test {
protected:
  // Every relative name resolves inside the temporary folder, so tests never touch real paths.
  QString path(const QString &relative) const { return dir.filePath(relative); }

  // Creates the file (and its folders) holding `bytes`, returns its full path.
  QString makeFile(const QString &relative, const QByteArray &bytes = "x") {
    const QString full = path(relative);
    // Parent folders are created first, so nested names such as "photos/IMG_0042.JPG" can be
    // written.
    QDir().mkpath(QFileInfo(full).path());
    QFile file(full);
    // EXPECT rather than ASSERT, because ASSERT macros only work in functions returning void. A
    // failed open is recorded and the path is still returned.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return full;
  }

  QByteArray bytesOf(const QString &relative) const {
    QFile file(path(relative));
    // The "<missing>" text lets EXPECT_EQ show a readable mismatch when the file is absent,
    // instead of an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }

  bool exists(const QString &relative) const { return QFileInfo::exists(path(relative)); }

  // Removed with its contents when the fixture is destroyed, so each test starts from an empty
  // folder.
  QTemporaryDir dir;
};

} // namespace

TEST_P(Plan, BuildsFolderBaseNumberAndExtension) {
  const PlanCase &c = GetParam();
  EXPECT_EQ(plan(c.entries, c.baseName, c.leadingZero), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Posix, Plan,
    ::testing::Values(
        PlanCase{"SeveralFoldersShareOneSequence",
                 {"/p/IMG_0042.JPG", "/p/IMG_0043.JPG", "/m/notes.txt"},
                 "trip",
                 true,
                 {"/p/trip_01.JPG", "/p/trip_02.JPG", "/m/trip_03.txt"}},
        PlanCase{"EmptyBaseName", {"/d/a.txt", "/e/b"}, "", true, {"/d/_01.txt", "/e/_02"}},
        PlanCase{"NoDotMultiDotDotfile",
                 {"/d/README", "/d/data.tar.gz", "/d/.profile", "/d/file."},
                 "b",
                 false,
                 {"/d/b_1", "/d/b_2.gz", "/d/b_3.profile", "/d/b_4."}},
        PlanCase{
            "DotInFolderNameIsNoExtension", {"/old.files/README"}, "b", false, {"/old.files/b_1"}},
        PlanCase{"BaseNameTakenVerbatim", {"/d/a.TXT"}, " Trip ", false, {"/d/ Trip _1.TXT"}},
        PlanCase{"SubfolderInBaseName", {"/d/a.txt"}, "sub/b", true, {"/d/sub/b_01.txt"}}),
    [](const auto &info) { return std::string(info.param.name); });

// The padding is to two digits however long the list is. Index 8 (the ninth entry) gives b_09 with
// the zero and b_9 without, index 9 gives b_10 either way, and index 99 gives b_100, not b_0100.
TEST(Plan, LeadingZeroOnlyBelowTen) {
  QStringList entries;
  for (int i = 1; i <= 100; ++i)
    entries << QStringLiteral("/d/f%1.txt").arg(i);
  const QStringList zero = plan(entries, "b", true);
  const QStringList plain = plan(entries, "b", false);
  EXPECT_EQ(zero.at(0), "/d/b_01.txt");
  EXPECT_EQ(zero.at(8), "/d/b_09.txt");
  EXPECT_EQ(zero.at(9), "/d/b_10.txt");
  EXPECT_EQ(zero.at(99), "/d/b_100.txt");
  EXPECT_EQ(plain.at(8), "/d/b_9.txt");
  EXPECT_EQ(plain.at(9), "/d/b_10.txt");
}

TEST(BaseName, RefusesWhatFileNamesCannotHoldAndNamesIt) {
  struct Case {
    QString baseName;
    const char *named; // empty: accepted
  };
  const Case cases[] = {
      {"trip", ""},
      {"", ""},
      {"sub/trip", ""},
      {R"(a\b:c*?"<>|)", ""},
      {"日本 写真", ""},
      {"trip\n", "line break"},
      {"trip\r\n", "line break"},
      {"a\tb", "tab"},
      {QString(QChar(0)), "NUL"},
      {"a\x1b", "U+001B"},
  };
  for (const Case &c : cases) {
    const QString problem = batch::baseNameProblem(c.baseName);
    if (*c.named == '\0') {
      EXPECT_TRUE(problem.isEmpty()) << c.baseName.toStdString() << ": " << problem.toStdString();
    } else {
      EXPECT_TRUE(problem.contains(QLatin1String(c.named)))
          << c.baseName.toStdString() << ": " << problem.toStdString();
    }
  }
}

// The three files sit in two folders yet take one sequence, 01 to 03, and each keeps its own bytes
// and extension.
TEST_F(RenameOnDisk, RenamesAcrossFoldersKeepingTheBytes) {
  const QStringList entries{makeFile("photos/IMG_0042.JPG", "one"),
                            makeFile("photos/IMG_0043.JPG", "two"),
                            makeFile("misc/notes.txt", "three")};
  const batch::Result result = runBatch(entries, "trip", true);
  EXPECT_TRUE(result.report().isEmpty()) << result.report().toStdString();
  EXPECT_EQ(finalPaths(result), (QStringList{path("photos/trip_01.JPG"), path("photos/trip_02.JPG"),
                                             path("misc/trip_03.txt")}));
  EXPECT_EQ(bytesOf("photos/trip_01.JPG"), "one");
  EXPECT_EQ(bytesOf("photos/trip_02.JPG"), "two");
  EXPECT_EQ(bytesOf("misc/trip_03.txt"), "three");
  EXPECT_FALSE(exists("photos/IMG_0042.JPG"));
  EXPECT_FALSE(exists("misc/notes.txt"));
}

// Each form runs in its own subfolder, so the second run's targets cannot collide with the first
// run's results. Ten entries cross the 9/10 boundary.
TEST_F(RenameOnDisk, BothNumberFormsAroundNineAndTen) {
  for (const bool leadingZero : {true, false}) {
    const QString folder = leadingZero ? "zero" : "plain";
    QStringList entries;
    for (int i = 1; i <= 10; ++i)
      entries << makeFile(QStringLiteral("%1/f%2.dat").arg(folder).arg(i));
    EXPECT_TRUE(runBatch(entries, "b", leadingZero).report().isEmpty());
    const QStringList names = QDir(path(folder)).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(names.size(), 10);
    EXPECT_TRUE(names.contains(leadingZero ? "b_09.dat" : "b_9.dat"))
        << names.join(' ').toStdString();
    EXPECT_TRUE(names.contains("b_10.dat"));
    EXPECT_EQ(names.contains("b_01.dat"), leadingZero);
  }
}

// The folder's own name counts a dot as an extension, so "pics.2024" becomes "b_01.2024" with its
// contents inside. A dot in a parent folder does not count (see DotInFolderNameIsNoExtension).
TEST_F(RenameOnDisk, AFolderIsRenamedLikeAFile) {
  makeFile("pics.2024/inside.txt", "kept");
  EXPECT_TRUE(runBatch({path("pics.2024")}, "b", true).report().isEmpty());
  EXPECT_EQ(bytesOf("b_01.2024/inside.txt"), "kept");
}

// a.txt would become b_01.txt, which exists, so it is skipped untouched. c.txt still takes number
// 2: a skipped entry keeps its number rather than passing it on.
TEST_F(RenameOnDisk, ExistingTargetIsNeverReplaced) {
  const QString source = makeFile("a.txt", "source bytes");
  makeFile("b_01.txt", "target bytes");
  const QString other = makeFile("c.txt", "third");
  const batch::Result result = runBatch({source, other}, "b", true);
  EXPECT_EQ(reasons(result), QList<batch::Reason>{batch::Reason::TargetExists});
  EXPECT_EQ(result.entries.at(0).outcome, batch::Outcome::Skipped);
  EXPECT_EQ(bytesOf("a.txt"), "source bytes");
  EXPECT_EQ(bytesOf("b_01.txt"), "target bytes");
  EXPECT_EQ(bytesOf("b_02.txt"), "third"); // the run went on
  EXPECT_EQ(finalPaths(result), (QStringList{source, path("b_02.txt")}));
}

// An existing empty folder blocks the target as well, and src is not moved into it.
TEST_F(RenameOnDisk, ExistingFolderTargetIsNeverReplaced) {
  makeFile("src/inside.txt", "src");
  QDir().mkpath(path("b_01"));
  EXPECT_EQ(reasons(runBatch({path("src")}, "b", true)),
            QList<batch::Reason>{batch::Reason::TargetExists});
  EXPECT_EQ(bytesOf("src/inside.txt"), "src");
  EXPECT_TRUE(QDir(path("b_01")).isEmpty());
}

// All cases share one temporary folder; their file and base names differ, so earlier cases leave
// nothing a later one reads.
TEST_F(RenameOnDisk, ProblemEntriesAreSkippedWithTheirReasons) {
  using batch::Reason;
  struct Case {
    const char *name;
    QStringList entries; // relative; "!" marks files to create
    QString baseName;
    QStringList renamedTo; // relative paths that must exist afterwards
    QList<Reason> reasons; // of the entries not renamed, in list order
  };
  const Case cases[] = {
      {"MissingSource", {"gone.txt", "!here.txt"}, "m", {"m_02.txt"}, {Reason::SourceMissing}},
      {"SamePathTwice", {"!twice.txt", "twice.txt"}, "t", {"t_01.txt"}, {Reason::DuplicateSource}},
      {"SubfolderThatExists", {"!s1.txt"}, "sub/s", {"sub/s_01.txt"}, {}},
      {"SubfolderThatDoesNot", {"!n1.txt"}, "nowhere/n", {"n1.txt"}, {Reason::FolderMissing}},
  };
  // "sub" exists before the loop, so SubfolderThatExists succeeds while "nowhere" gives
  // FolderMissing and leaves n1.txt in place.
  QDir().mkpath(path("sub"));
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    QStringList entries;
    for (QString entry : c.entries) {
      const bool create = entry.startsWith('!');
      // The "!" is removed only when present; unmarked entries are never created, e.g. gone.txt
      // gives SourceMissing.
      entry.remove(0, create ? 1 : 0);
      entries << (create ? makeFile(entry) : path(entry));
    }
    EXPECT_EQ(reasons(runBatch(entries, c.baseName, true)), c.reasons);
    for (const QString &relative : c.renamedTo)
      EXPECT_TRUE(exists(relative)) << relative.toStdString();
  }
}

// Neither source exists, so the report counts "2 of 2" not renamed and names each path with its
// reason text. A run where every entry is renamed has an empty report.
TEST_F(RenameOnDisk, TheReportListsEveryEntryNotRenamed) {
  const batch::Result result = runBatch({path("gone1.txt"), path("gone2.txt")}, "b", true);
  const QString report = result.report();
  EXPECT_TRUE(report.contains("2 of 2")) << report.toStdString();
  EXPECT_TRUE(report.contains(path("gone1.txt"))) << report.toStdString();
  EXPECT_TRUE(report.contains(path("gone2.txt")));
  EXPECT_TRUE(report.contains(batch::reasonText(batch::Reason::SourceMissing)));
  EXPECT_TRUE(runBatch({makeFile("here.txt")}, "b", true).report().isEmpty());
}
