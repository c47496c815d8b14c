#include "platform/TempFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace tempfiles;

namespace {
QString folder() {
  QString path;
  GetTempPathA(256, path);
  return path;
}
} // namespace

TEST(TempFiles, TheFolderIsPrivateAndUnderTheUsersTemporaryFolder) {
  QString path;
  const std::uint32_t length = GetTempPathA(256, path);
  ASSERT_GT(length, 0u);
  EXPECT_EQ(length, std::uint32_t(path.size()));
  EXPECT_TRUE(path.endsWith('/'));
  EXPECT_TRUE(path.startsWith(QDir::tempPath() + '/'));
  const QFileInfo info(path);
  EXPECT_TRUE(info.isDir());
  EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                  QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
            QFile::Permissions());
  // Too small a buffer: the length needed comes back and the buffer is left alone.
  QString small = QStringLiteral("unchanged");
  EXPECT_EQ(GetTempPathA(3, small), length + 1);
  EXPECT_EQ(small, QStringLiteral("unchanged"));
}

TEST(TempFiles, TempFileNamesAreNewFilesOfTheThreeCharacterPrefix) {
  QString first, second;
  const std::uint32_t a = GetTempFileNameA(folder(), QStringLiteral(" 123"), 0, first);
  const std::uint32_t b = GetTempFileNameA(folder(), QStringLiteral(" 123"), 0, second);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  EXPECT_NE(first, second);
  const QRegularExpression form(QStringLiteral("^ 12[0-9A-F]{1,4}\\.TMP$"));
  EXPECT_TRUE(form.match(QFileInfo(first).fileName()).hasMatch()) << qPrintable(first);
  EXPECT_EQ(QFileInfo(first).fileName(), QStringLiteral(" 12%1.TMP").arg(a, 0, 16).toUpper());
  const QFileInfo created(first);
  EXPECT_TRUE(created.isFile());
  EXPECT_EQ(created.size(), 0);
  EXPECT_EQ(created.permissions() &
                (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
            QFile::Permissions());
  EXPECT_TRUE(DeleteFileA(first));
  EXPECT_TRUE(DeleteFileA(second));
  EXPECT_FALSE(DeleteFileA(second));

  // A given number only forms the name.
  QString named;
  EXPECT_EQ(GetTempFileNameA(folder(), QStringLiteral("ab"), 0x1F, named), 0x1Fu);
  EXPECT_EQ(named, folder() + QStringLiteral("ab1F.TMP"));
  EXPECT_FALSE(QFile::exists(named));
  EXPECT_EQ(GetTempFileNameA(QString(), QStringLiteral("ab"), 0, named), 0u);
}

TEST(TempFiles, CreationIsExclusiveAndNeverFollowsALink) {
  const QString target = folder() + QStringLiteral("target.txt");
  const QString planted = folder() + QStringLiteral("planted.GIF");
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
  EXPECT_EQ(CreateFileA(name, GENERIC_WRITE, CREATE_NEW), INVALID_HANDLE_VALUE);
  EXPECT_EQ(QFileInfo(name).size(), 3);
  EXPECT_TRUE(DeleteFileA(name));
}
