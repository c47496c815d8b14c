#include "app/PathHelpers.h"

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

class Paths : public ::testing::TestWithParam<PathCase> {};

} // namespace

TEST_P(Paths, CutIntoFolderFileNameAndExtension) {
  const PathCase &c = GetParam();
  const QString path = QString::fromUtf8(c.path);
  EXPECT_EQ(ParsePath(path), QString::fromUtf8(c.folder));
  EXPECT_EQ(ParseFileName(path), QString::fromUtf8(c.fileName));
  EXPECT_EQ(GetFileExt(path), QString::fromUtf8(c.extension));
  // A folder part ends with its separator, so folder and file name join
  // without adding one, and give the path back.
  EXPECT_EQ(ParsePath(path) + ParseFileName(path), path);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Paths,
    ::testing::Values(PathCase{"/dir/file.txt", "/dir/", "file.txt", ".txt"},
                      PathCase{"file.txt", "", "file.txt", ".txt"},
                      PathCase{"/dir/README", "/dir/", "README", ""},
                      PathCase{"/dir/archive.tar.gz", "/dir/", "archive.tar.gz", ".gz"},
                      PathCase{"/dir/file.", "/dir/", "file.", "."},
                      PathCase{"/dir/.profile", "/dir/", ".profile", ".profile"},
                      PathCase{"/dir/", "/dir/", "", ""}, PathCase{"/", "/", "", ""},
                      PathCase{"", "", "", ""}, PathCase{"rel/x", "rel/", "x", ""},
                      // A dot in a folder name is no extension of a file without one.
                      PathCase{"/old.files/README", "/old.files/", "README", ""},
                      // Backslash and colon are ordinary name characters.
                      PathCase{R"(/dir/a\b.txt)", "/dir/", R"(a\b.txt)", ".txt"},
                      PathCase{R"(/dir/a.b\c)", "/dir/", R"(a.b\c)", R"(.b\c)"},
                      PathCase{"/dir/C:file.txt", "/dir/", "C:file.txt", ".txt"},
                      PathCase{R"(C:\dir\file.txt)", "", R"(C:\dir\file.txt)", ".txt"},
                      PathCase{"/dir//file.txt", "/dir//", "file.txt", ".txt"},
                      PathCase{"/日本/写真.JPG", "/日本/", "写真.JPG", ".JPG"}));
