#include "platform/NoReplaceRename.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>

namespace {

QByteArray bytesOf(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void write(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

using RenameFn = std::function<FsResult(const QString &, const QString &)>;

struct Way {
  const char *name;
  RenameFn rename;
};

class NoReplace : public ::testing::TestWithParam<Way> {
protected:
  QString path(const QString &name) const { return dir.filePath(name); }
  QTemporaryDir dir;
};

} // namespace

TEST_P(NoReplace, MovesAFile) {
  write(path("a"), "A");
  const FsResult result = GetParam().rename(path("a"), path("b"));
  EXPECT_TRUE(result.ok()) << result.reason.toStdString();
  EXPECT_EQ(bytesOf(path("b")), "A");
  EXPECT_FALSE(QFile::exists(path("a")));
}

TEST_P(NoReplace, NeverReplacesAnExistingFile) {
  write(path("a"), "A");
  write(path("b"), "B");
  const FsResult result = GetParam().rename(path("a"), path("b"));
  EXPECT_EQ(result.code, EEXIST);
  EXPECT_EQ(result.reason, "target exists");
  EXPECT_EQ(bytesOf(path("a")), "A");
  EXPECT_EQ(bytesOf(path("b")), "B");
}

TEST_P(NoReplace, MissingSourceIsReportedInPlainWords) {
  const FsResult result = GetParam().rename(path("gone"), path("b"));
  EXPECT_EQ(result.code, ENOENT);
  EXPECT_FALSE(result.reason.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Ways, NoReplace,
                         ::testing::Values(Way{"Rename", renameNoReplace}
#ifndef _WIN32
                                           ,
                                           Way{"LinkThenUnlink", renameByLink}
#endif
                                           ),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(NoReplaceRename, FolderIsRenamedButNeverOntoAnotherFolder) {
  QTemporaryDir dir;
  QDir(dir.path()).mkpath("src");
  QDir(dir.path()).mkpath("dst");
  EXPECT_EQ(renameNoReplace(dir.filePath("src"), dir.filePath("dst")).code, EEXIST);
  EXPECT_TRUE(renameNoReplace(dir.filePath("src"), dir.filePath("moved")).ok());
  EXPECT_TRUE(QDir(dir.filePath("moved")).exists());
}

#ifndef _WIN32
TEST(NoReplaceRename, LinkFallbackRefusesFolders) {
  QTemporaryDir dir;
  QDir(dir.path()).mkpath("src");
  const FsResult result = renameByLink(dir.filePath("src"), dir.filePath("moved"));
  EXPECT_FALSE(result.ok());
  EXPECT_TRUE(QDir(dir.filePath("src")).exists());
  EXPECT_FALSE(QDir(dir.filePath("moved")).exists());
}
#endif
