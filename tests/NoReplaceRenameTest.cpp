/*
 * Checks two ways of moving a file that never overwrite an existing target: the native no-replace
 * rename and the link-then-unlink fallback. One parameterised suite runs against both, and folder
 * cases run separately, where the two ways differ. Each test instance gets its own QTemporaryDir.
 * Names are turned into native bytes with QFile::encodeName before the call, and each call returns
 * a Status that carries a code, an errno and the path involved.
 */
#include "platform/NoReplaceRename.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>

namespace {

// "<missing>" can never equal the contents a test wrote, so a vanished file fails the comparison
// visibly.
QByteArray bytesOf(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void write(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

using RenameFn = std::function<Status(const QByteArray &, const QByteArray &)>;

// The name becomes the suffix of each instantiated test name, through the generator lambda in
// INSTANTIATE_TEST_SUITE_P.
struct Way {
  const char *name;
  RenameFn rename;
};

// gtest makes a new fixture for every test and parameter, so each run starts in an empty temporary
// folder.
class NoReplace : public ::testing::TestWithParam<Way> {
protected:
  QString path(const QString &name) const { return dir.filePath(name); }
  // Renames `from` to `to` (names in the folder) the way of this instance.
  Status rename(const QString &from, const QString &to) const {
    return GetParam().rename(QFile::encodeName(path(from)), QFile::encodeName(path(to)));
  }
  QTemporaryDir dir;
};

// A name in `dir` as the native bytes the rename takes.
QByteArray native(const QTemporaryDir &dir, const QString &name) {
  return QFile::encodeName(dir.filePath(name));
}

} // namespace

TEST_P(NoReplace, MovesAFile) {
  write(path("a"), "A");
  const Status result = rename("a", "b");
  EXPECT_TRUE(result.isOk()) << statusCode(result.code());
  EXPECT_EQ(bytesOf(path("b")), "A");
  EXPECT_FALSE(QFile::exists(path("a")));
}

TEST_P(NoReplace, NeverReplacesAnExistingFile) {
  write(path("a"), "A");
  write(path("b"), "B");
  const Status result = rename("a", "b");
  // A refused move reports both the code and EEXIST, and the checks below show that neither file's
  // contents changed.
  EXPECT_EQ(result.code(), Status::Code::Exists);
  EXPECT_EQ(result.errnum(), EEXIST);
  EXPECT_EQ(statusText(result), "target exists");
  EXPECT_EQ(bytesOf(path("a")), "A");
  EXPECT_EQ(bytesOf(path("b")), "B");
}

TEST_P(NoReplace, MissingSourceIsReportedWithItsPath) {
  const Status result = rename("gone", "b");
  EXPECT_EQ(result.code(), Status::Code::NotFound);
  EXPECT_EQ(result.path(), QFile::encodeName(path("gone")));
}

TEST_P(NoReplace, MissingTargetFolderIsNotAMissingSource) {
  write(path("a"), "A");
  const Status result = rename("a", "nowhere/b");
  // A missing folder on the target side reports NotAFolder rather than NotFound, so a caller can
  // tell a bad destination from a vanished source.
  EXPECT_EQ(result.code(), Status::Code::NotAFolder);
  EXPECT_EQ(bytesOf(path("a")), "A");
}

INSTANTIATE_TEST_SUITE_P(Ways, NoReplace,
                         ::testing::Values(Way{"Rename", renameNoReplaceNative},
                                           Way{"LinkThenUnlink", renameByLink}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(NoReplaceRename, FolderIsRenamedButNeverOntoAnotherFolder) {
  QTemporaryDir dir;
  QDir(dir.path()).mkpath("src");
  QDir(dir.path()).mkpath("dst");
  // "dst" is an empty folder, which a plain POSIX rename could replace; the no-replace rename
  // refuses it all the same.
  EXPECT_EQ(renameNoReplaceNative(native(dir, "src"), native(dir, "dst")).code(),
            Status::Code::Exists);
  EXPECT_TRUE(renameNoReplaceNative(native(dir, "src"), native(dir, "moved")).isOk());
  EXPECT_TRUE(QDir(dir.filePath("moved")).exists());
}

TEST(NoReplaceRename, LinkFallbackRefusesFolders) {
  QTemporaryDir dir;
  QDir(dir.path()).mkpath("src");
  // The fallback answers Unsupported for a folder and leaves it where it was.
  const Status result = renameByLink(native(dir, "src"), native(dir, "moved"));
  EXPECT_EQ(result.code(), Status::Code::Unsupported);
  EXPECT_TRUE(QDir(dir.filePath("src")).exists());
  EXPECT_FALSE(QDir(dir.filePath("moved")).exists());
}
