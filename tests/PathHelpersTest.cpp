#include "app/PathHelpers.h"
#include "app/Form1.h"

#include <gtest/gtest.h>

using namespace pathhelpers;

namespace {

struct PathCase {
  const char *path;
  const char *folder;
  const char *fileName;
  const char *extension;
};

void PrintTo(const PathCase &c, std::ostream *os) {
  *os << '"' << c.path << '"';
}

void expectCase(const PathCase &c, const PathSyntax &syntax) {
  const QString path = QString::fromUtf8(c.path);
  EXPECT_EQ(ParsePath(path, syntax), QString::fromUtf8(c.folder));
  EXPECT_EQ(ParseFileName(path, syntax), QString::fromUtf8(c.fileName));
  EXPECT_EQ(GetFileExt(path, syntax), QString::fromUtf8(c.extension));
}

class WindowsPaths : public ::testing::TestWithParam<PathCase> {};
class PosixPaths : public ::testing::TestWithParam<PathCase> {};

} // namespace

TEST_P(WindowsPaths, CutIntoFolderFileNameAndExtension) {
  expectCase(GetParam(), windowsSyntax());
}

INSTANTIATE_TEST_SUITE_P(
    Table, WindowsPaths,
    ::testing::Values(PathCase{R"(C:\dir\file.txt)", R"(C:\dir\)", "file.txt", ".txt"},
                      PathCase{"file.txt", "", "file.txt", ".txt"},
                      PathCase{R"(C:\dir\README)", R"(C:\dir\)", "README", ""},
                      PathCase{R"(C:\dir\archive.tar.gz)", R"(C:\dir\)", "archive.tar.gz", ".gz"},
                      PathCase{R"(C:\dir\file.)", R"(C:\dir\)", "file.", "."},
                      PathCase{R"(C:\dir\.profile)", R"(C:\dir\)", ".profile", ".profile"},
                      PathCase{R"(C:\dir\)", R"(C:\dir\)", "", ""},
                      PathCase{R"(C:\)", R"(C:\)", "", ""},
                      PathCase{"C:file.txt", "C:", "C:file.txt", ".txt"},
                      PathCase{R"(\\server\share\a.b)", R"(\\server\share\)", "a.b", ".b"},
                      PathCase{"C:/dir/file.txt", "C:", "C:/dir/file.txt", ".txt"},
                      PathCase{"", "", "", ""},
                      // A dot in a folder name is no extension of a file without one.
                      PathCase{R"(C:\old.files\README)", R"(C:\old.files\)", "README", ""},
                      PathCase{"C:old.files", "C:", "C:old.files", ".files"},
                      PathCase{R"(C:\日本\写真.JPG)", R"(C:\日本\)", "写真.JPG", ".JPG"}));

TEST_P(PosixPaths, CutIntoFolderFileNameAndExtension) {
  expectCase(GetParam(), posixSyntax());
}

INSTANTIATE_TEST_SUITE_P(
    Table, PosixPaths,
    ::testing::Values(PathCase{"/dir/file.txt", "/dir/", "file.txt", ".txt"},
                      PathCase{"file.txt", "", "file.txt", ".txt"},
                      PathCase{"/dir/README", "/dir/", "README", ""},
                      PathCase{"/dir/archive.tar.gz", "/dir/", "archive.tar.gz", ".gz"},
                      PathCase{"/dir/file.", "/dir/", "file.", "."},
                      PathCase{"/dir/.profile", "/dir/", ".profile", ".profile"},
                      PathCase{"/dir/", "/dir/", "", ""}, PathCase{"/", "/", "", ""},
                      PathCase{"", "", "", ""},
                      PathCase{"/old.files/README", "/old.files/", "README", ""},
                      // Backslash and colon are ordinary name characters here.
                      PathCase{R"(/dir/a\b.txt)", "/dir/", R"(a\b.txt)", ".txt"},
                      PathCase{R"(/dir/a.b\c)", "/dir/", R"(a.b\c)", R"(.b\c)"},
                      PathCase{"/dir/C:file.txt", "/dir/", "C:file.txt", ".txt"},
                      PathCase{"/dir//file.txt", "/dir//", "file.txt", ".txt"}));

TEST(PathHelpers, JoiningFolderAndFileNameGivesThePathBack) {
  for (const QString &path : {QStringLiteral(R"(C:\a\b.c)"), QStringLiteral(R"(\\s\x\)"),
                              QStringLiteral(R"(C:\a.b\c)")}) {
    EXPECT_EQ(ParsePath(path, windowsSyntax()) + ParseFileName(path, windowsSyntax()), path);
  }
  for (const QString &path :
       {QStringLiteral("/a/b.c"), QStringLiteral("/a/"), QStringLiteral("rel/x")}) {
    EXPECT_EQ(ParsePath(path, posixSyntax()) + ParseFileName(path, posixSyntax()), path);
  }
}

TEST(PathHelpers, WindowUsesThePlatformSyntax) {
  Form1 form;
  const QString path = QStringLiteral("/srv/photos/a.b/IMG.JPG");
  EXPECT_EQ(form.ParsePath(path), ParsePath(path, platformSyntax()));
  EXPECT_EQ(form.ParseFileName(path), ParseFileName(path, platformSyntax()));
  EXPECT_EQ(form.GetFileExt(path), GetFileExt(path, platformSyntax()));
#ifndef _WIN32
  EXPECT_EQ(form.ParsePath(QStringLiteral(R"(/x/C:\a.txt)")), QStringLiteral("/x/"));
#endif
}
