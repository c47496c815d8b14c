// The no-replace rename where the file system refuses RENAME_NOREPLACE with
// EINVAL (FUSE, NFS, SMB): a FUSE file system (bindfs) is mounted over a
// temporary folder, and files, folders, an existing target and a swap go
// through it. Where FUSE cannot be mounted the test says so and skips.
#include "batch/BatchRun.h"
#include "batch/Undo.h"
#include "platform/NoReplaceRename.h"
#include "support/ScratchTree.h"

#include <QProcess>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace batch;

namespace {

using Files = QMap<QByteArray, QByteArray>;

// A bindfs view of the tree's "real" folder at its "view" folder.
class Bindfs : public ::testing::Test {
protected:
  // Each check may skip the test; the steps run in order: find bindfs, mount, confirm the mount,
  // then confirm that the file system refuses RENAME_NOREPLACE.
  void SetUp() override {
    tree.folder("real");
    tree.folder("view");
    const QString bindfs = QStandardPaths::findExecutable(QStringLiteral("bindfs"));
    if (bindfs.isEmpty())
      GTEST_SKIP() << "bindfs is not installed";
    QProcess mount;
    // Mounts "real" at "view".
    mount.start(bindfs,
                {QString::fromUtf8(tree.path("real")), QString::fromUtf8(tree.path("view"))});
    // No finish within 20 seconds, or a non-zero exit, skips the test.
    if (!mount.waitForFinished(20000) || mount.exitCode() != 0)
      GTEST_SKIP() << "cannot mount FUSE here: " << mount.readAllStandardError().toStdString();
    struct stat real, mountPoint;
    // Mounted only when the two folders lie on different devices.
    mounted = ::stat(tree.path("real").constData(), &real) == 0 &&
              ::stat(tree.path("view").constData(), &mountPoint) == 0 &&
              real.st_dev != mountPoint.st_dev;
    if (!mounted)
      GTEST_SKIP() << "bindfs ran but nothing is mounted";
    // The point of the test: this file system refuses RENAME_NOREPLACE.
    tree.file("view/probe", "p");
    // Skips if the probe rename succeeds or fails with any error other than EINVAL.
    if (::renameat2(AT_FDCWD, view("probe").constData(), AT_FDCWD, view("probe2").constData(),
                    RENAME_NOREPLACE) == 0 ||
        errno != EINVAL)
      GTEST_SKIP() << "this FUSE file system accepts RENAME_NOREPLACE";
    ::unlink(view("probe").constData());
  }

  void TearDown() override {
    // mounted is set before the probe, so a view mounted but skipped by the probe is still
    // unmounted.
    if (mounted)
      QProcess::execute(QStringLiteral("fusermount"),
                        {QStringLiteral("-u"), QString::fromUtf8(tree.path("view"))});
  }

  QByteArray view(const QByteArray &name) const { return tree.path("view/" + name); }
  // Keeps only paths under "real/", dropping that five-byte prefix, so it shows what reached the
  // underlying folder.
  Files realFiles() const {
    Files files;
    const Files all = tree.inventory();
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
      if (it.key().startsWith("real/"))
        files.insert(it.key().mid(5), it.value());
    }
    return files;
  }

  ScratchTree tree;
  bool mounted = false;
};

} // namespace

TEST_F(Bindfs, FilesAndFoldersMoveButNothingIsReplaced) {
  tree.file("view/a", "A");
  tree.file("view/taken", "T");
  tree.file("view/d/inside", "I");
  tree.folder("view/busy");
  struct Case {
    const char *name;
    QByteArray from, to;
    int code;
  };
  // Runs in order on the same a and d: each refused move leaves its source for the next case,
  // until a becomes b and d becomes e.
  const Case cases[] = {
      {"FileOntoFile", "a", "taken", EEXIST},     {"FileToFreeName", "a", "b", 0},
      {"FolderOntoFolder", "d", "busy", EEXIST},  {"FolderOntoFile", "d", "taken", EEXIST},
      {"FolderIntoItself", "d", "d/sub", EINVAL}, {"FolderToFreeName", "d", "e", 0},
  };
  for (const Case &c : cases) {
    const Status result = renameNoReplaceNative(view(c.from), view(c.to));
    // errnum is 0 on success.
    EXPECT_EQ(result.errnum(), c.code) << c.name << ": " << statusCode(result.code());
  }
  // Moved where allowed, untouched elsewhere, and no reservation left behind.
  EXPECT_EQ(
      realFiles(),
      (Files{
          {"b", "A"}, {"taken", "T"}, {"busy", "<folder>"}, {"e", "<folder>"}, {"e/inside", "I"}}));
}

TEST_F(Bindfs, ABatchWithASwapFoldersAndAnExistingTarget) {
  tree.file("view/x_1.txt", "one");
  tree.file("view/x_2.txt", "two");
  tree.file("view/album/p.jpg", "pic");
  tree.file("view/x_4", "stranger");
  tree.file("view/blocked", "kept");
  const Files before = realFiles();
  const QVector<QByteArray> entries{view("x_2.txt"), view("x_1.txt"), view("album"),
                                    view("blocked"), view("album/p.jpg")};
  // Base "x" without padding: x_2.txt becomes x_1.txt, x_1.txt becomes x_2.txt, album becomes x_3,
  // blocked wants x_4 and p.jpg inside the album becomes x_5.jpg.
  const Plan plan = planRename(entries, QStringLiteral("x"), false);
  const Preflight check = preflight(plan);
  // Only blocked has a problem: x_4 is taken by the stranger.
  ASSERT_EQ(check.problems.size(), 1);
  EXPECT_EQ(check.problems.at(0).reason, Reason::TargetExists);
  RunOptions options;
  // The journal and the undo record go to the tree's state folder.
  options.stateDir = tree.stateDir();
  // The problem entry is skipped, so four renames are done.
  const Result result = run(plan, check.problemIndexes(), options);
  ASSERT_EQ(result.error, RunError::None);
  EXPECT_EQ(result.count(Outcome::Renamed), 4) << result.report().toStdString();
  EXPECT_EQ(realFiles(), (Files{{"x_1.txt", "two"},
                                {"x_2.txt", "one"},
                                {"x_3", "<folder>"},
                                {"x_3/x_5.jpg", "pic"},
                                {"x_4", "stranger"},
                                {"blocked", "kept"}}));

  Plan undo;
  QString error;
  // The undo plan is read from the state folder the run wrote to.
  ASSERT_TRUE(planUndo(&undo, &error, tree.stateDir()));
  // All four renames are taken back, and the view matches the state before the batch.
  EXPECT_EQ(run(undo, preflight(undo).problemIndexes(), options).count(Outcome::Renamed), 4);
  EXPECT_EQ(realFiles(), before);
}
