/*
 * Exercises the temporary-file helpers: the per-process private folder from GetTempPathA, unique
 * .TMP names from GetTempFileNameA, exclusive creation through CreateFileA that refuses links, and
 * removeStaleFolders, which clears folders left by ended processes. Every test reaches the private
 * folder through the same GetTempPathA call. The last test builds a row of look-alike names and
 * kinds in a scratch parent, so that only exact matches owned by the user are removed.
 */
#include "desktop/TempFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace tempfiles;

namespace {
// Each test reaches the private folder through this one call, so every test uses the same path
// that the first test inspects.
QString folder() {
  QString path;
  GetTempPathA(256, path);
  return path;
}
} // namespace

TEST(TempFiles, TheFolderIsPrivateAndUnderTheUsersTemporaryFolder) {
  QString path;
  // The returned count is the path's length, which must equal the string's size.
  const std::uint32_t length = GetTempPathA(256, path);
  ASSERT_GT(length, 0u);
  EXPECT_EQ(length, std::uint32_t(path.size()));
  EXPECT_TRUE(path.endsWith('/'));
  EXPECT_TRUE(path.startsWith(QDir::tempPath() + '/'));
  const QFileInfo info(path);
  EXPECT_TRUE(info.isDir());
  // Masking off every group and other bit leaves nothing, so only the owner can reach the folder.
  EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                  QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
            QFile::Permissions());
  // Too small a buffer: the length needed comes back and the buffer is left alone.
  QString small = QStringLiteral("unchanged");
  // With a path of, say, 30 characters, a buffer of 3 is too small, so the call returns 31 and the
  // string stays as it was.
  EXPECT_EQ(GetTempPathA(3, small), length + 1);
  EXPECT_EQ(small, QStringLiteral("unchanged"));
}

TEST(TempFiles, TempFileNamesAreNewFilesOfTheThreeCharacterPrefix) {
  QString first, second;
  // With a unique number of 0, a fresh number is chosen and the file is created. Only the first
  // three characters of the prefix, " 12", go into the name.
  const std::uint32_t a = GetTempFileNameA(folder(), QStringLiteral(" 123"), 0, first);
  const std::uint32_t b = GetTempFileNameA(folder(), QStringLiteral(" 123"), 0, second);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  EXPECT_NE(first, second);
  const QRegularExpression form(QStringLiteral("^ 12[0-9A-F]{1,4}\\.TMP$"));
  EXPECT_TRUE(form.match(QFileInfo(first).fileName()).hasMatch()) << qPrintable(first);
  // The name ends in the returned number in upper-case hex, so a = 0x2A gives " 122A.TMP".
  EXPECT_EQ(QFileInfo(first).fileName(), QStringLiteral(" 12%1.TMP").arg(a, 0, 16).toUpper());
  const QFileInfo created(first);
  EXPECT_TRUE(created.isFile());
  EXPECT_EQ(created.size(), 0);
  EXPECT_EQ(created.permissions() &
                (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
            QFile::Permissions());
  EXPECT_TRUE(DeleteFileA(first));
  EXPECT_TRUE(DeleteFileA(second));
  // The file was already removed, so a second delete reports failure.
  EXPECT_FALSE(DeleteFileA(second));

  // A given number only forms the name.
  QString named;
  // A nonzero number is returned as given and builds the name, but no file is made for it.
  EXPECT_EQ(GetTempFileNameA(folder(), QStringLiteral("ab"), 0x1F, named), 0x1Fu);
  EXPECT_EQ(named, folder() + QStringLiteral("ab1F.TMP"));
  EXPECT_FALSE(QFile::exists(named));
  // An empty folder makes the call fail with 0.
  EXPECT_EQ(GetTempFileNameA(QString(), QStringLiteral("ab"), 0, named), 0u);
}

TEST(TempFiles, CreationIsExclusiveAndNeverFollowsALink) {
  const QString target = folder() + QStringLiteral("target.txt");
  const QString planted = folder() + QStringLiteral("planted.GIF");
  // The link points at a target that does not exist, so a create that followed it would bring the
  // target into being.
  ASSERT_TRUE(QFile::link(target, planted));
  EXPECT_EQ(CreateFileA(planted, GENERIC_WRITE, CREATE_NEW), INVALID_HANDLE_VALUE);
  EXPECT_FALSE(QFile::exists(target));
  EXPECT_TRUE(DeleteFileA(planted));

  const QString name = folder() + QStringLiteral("new.GIF");
  const FileHandle file = CreateFileA(name, GENERIC_WRITE, CREATE_NEW);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  std::uint32_t written = 0;
  EXPECT_TRUE(WriteFile(file, "GIF", 3, &written));
  EXPECT_EQ(written, 3u);
  EXPECT_TRUE(CloseHandle(file));
  // CREATE_NEW on an existing name fails and leaves the three bytes already written.
  EXPECT_EQ(CreateFileA(name, GENERIC_WRITE, CREATE_NEW), INVALID_HANDLE_VALUE);
  EXPECT_EQ(QFileInfo(name).size(), 3);
  EXPECT_TRUE(DeleteFileA(name));
}

namespace {

// A process that has ended and been reaped: its pid no longer runs.
pid_t endedPid() {
  // The child exits at once and waitpid reaps it, so the returned pid belongs to no running
  // process.
  const pid_t pid = ::fork();
  if (pid == 0)
    ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return pid;
}

// A child that runs until it is killed.
struct RunningChild {
  // The fork runs in the member initializer, before the constructor body. The child then waits
  // forever inside the constructor, while the parent goes on and later kills and reaps the child
  // in the destructor.
  pid_t pid = ::fork();
  RunningChild() {
    if (pid == 0)
      for (;;)
        ::pause();
  }
  ~RunningChild() {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
};

// Each folder gets a file inside, so removing it takes more than removing an empty directory. An
// ASSERT failing here returns only from this helper.
void makeFolderWithFile(const QString &path) {
  ASSERT_TRUE(QDir().mkpath(path));
  QFile file(path + QStringLiteral("/frame.GIF"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

} // namespace

TEST(TempFiles, ThePrivateFolderNamesItsProcess) {
  const QString name = QDir(folder()).dirName();
  // The name must be the prefix, this process's pid and six letters or digits.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^seqrename-%1-[A-Za-z0-9]{6}$").arg(getpid()))
                  .match(name)
                  .hasMatch())
      << qPrintable(name);
}

TEST(TempFiles, RemovesOnlyTheUsersFoldersOfProcessesThatNoLongerRun) {
  QTemporaryDir parent;
  ASSERT_TRUE(parent.isValid());
  const RunningChild live;
  ASSERT_GT(live.pid, 0);
  const QString dead = QString::number(endedPid());
  const QString target = parent.filePath(QStringLiteral("target"));
  makeFolderWithFile(target);

  struct Case {
    QString name;
    enum { Folder, Link, File, ForeignFolder } kind;
    bool removed;
  };
  // Only a real folder named seqrename-<pid>-<six alphanumerics> is expected to go, and only when
  // that pid is not running. Links, plain files, wrong lengths, extra parts, other prefixes and
  // folders of a running pid stay.
  const QVector<Case> cases = {
      {"seqrename-" + dead + "-a1B2c3", Case::Folder, true},
      // The pid of this very process, but not its own folder: an earlier run's.
      {"seqrename-" + QString::number(getpid()) + "-a1B2c3", Case::Folder, true},
      {"seqrename-" + QString::number(live.pid) + "-a1B2c3", Case::Folder, false},
      {"seqrename-" + dead + "-link00", Case::Link, false},
      {"seqrename-" + dead + "-file00", Case::File, false},
      {"seqrename-" + dead + "-short", Case::Folder, false},
      {"seqrename-" + dead + "-a1B2c3-x", Case::Folder, false},
      {"seqrename-x" + dead + "-a1B2c3", Case::Folder, false},
      {"other-" + dead + "-a1B2c3", Case::Folder, false},
      {"seqrename-XXXXXX", Case::Folder, false},
      // Another user's folder; only root can make one.
      {"seqrename-" + dead + "-other1", Case::ForeignFolder, ::geteuid() != 0},
  };
  for (const Case &c : cases) {
    const QString path = parent.filePath(c.name);
    switch (c.kind) {
    case Case::Folder:
      makeFolderWithFile(path);
      break;
    case Case::ForeignFolder:
      makeFolderWithFile(path);
      if (::geteuid() == 0) {
        // This runs only as root, where the folder is handed to a different owner. Otherwise the
        // folder keeps this user as owner and is expected to be removed.
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
      }
      break;
    case Case::Link:
      ASSERT_TRUE(QFile::link(target, path));
      break;
    case Case::File: {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      break;
    }
    }
  }

  // Folders owned by someone else than the given user are never touched.
  EXPECT_EQ(removeStaleFolders(parent.path(), ::getuid() + 1), 0);
  for (const Case &c : cases)
    EXPECT_TRUE(QFileInfo::exists(parent.filePath(c.name))) << qPrintable(c.name);

  // The bool in each case counts as 0 or 1, giving the number of folders that should be removed.
  int expected = 0;
  for (const Case &c : cases)
    expected += c.removed;
  // The return value is the count of folders removed.
  EXPECT_EQ(removeStaleFolders(parent.path(), ::getuid()), expected);
  for (const Case &c : cases)
    EXPECT_EQ(QFileInfo::exists(parent.filePath(c.name)), !c.removed) << qPrintable(c.name);
  // The link was not followed.
  EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/frame.GIF")));

  // In the real temporary folder this process's own folder stays, however
  // the folder is spelt.
  removeStaleFolders(QDir::tempPath() + QStringLiteral("/."), ::getuid());
  // The "/." spelling of the parent must not stop the process's own folder from being recognised
  // and kept.
  EXPECT_TRUE(QFileInfo(folder()).isDir());
}
