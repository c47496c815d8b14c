// The names a batch gives, on native byte paths: the entry's folder part, the
// base name, "_", the entry's position and its extension; and the base names
// that file names cannot hold.
#include "batch/Naming.h"

#include <QString>
#include <gtest/gtest.h>

using namespace batch;

namespace {

// Percent-encodes every byte except "/", "\", ":", ".", "_", "-" and space, so that bytes which
// are not UTF-8, and line breaks, show readably in a failure message; for example, byte 0xE9 shows
// as "%E9".
std::string shown(const QVector<QByteArray> &paths) {
  std::string out;
  for (const QByteArray &path : paths)
    out += path.toPercentEncoding("/\\:._- ").toStdString() + " ";
  return out;
}

} // namespace

// The extension comes from the last dot of the file name only. A dotfile such as ".profile" keeps
// its whole name as the extension, a "/" in the base name makes a subfolder next to the entry, and
// one count of positions runs across all folders.
TEST(Naming, NewPathsAreFolderBaseNameNumberAndExtension) {
  const struct {
    const char *name;
    QVector<QByteArray> entries;
    QString baseName;
    bool leadingZero;
    QVector<QByteArray> expected;
  } cases[] = {
      {"SeveralFoldersShareOneSequence",
       {"/p/IMG_0042.JPG", "/p/IMG_0043.JPG", "/m/notes.txt"},
       "trip",
       true,
       {"/p/trip_01.JPG", "/p/trip_02.JPG", "/m/trip_03.txt"}},
      {"EmptyBaseName", {"/d/a.txt", "/e/b"}, "", true, {"/d/_01.txt", "/e/_02"}},
      {"NoDotMultiDotDotfileAndTrailingDot",
       {"/d/README", "/d/data.tar.gz", "/d/.profile", "/d/file."},
       "b",
       false,
       {"/d/b_1", "/d/b_2.gz", "/d/b_3.profile", "/d/b_4."}},
      {"DotInAFolderNameIsNoExtension", {"/m/old.files/README"}, "b", false, {"/m/old.files/b_1"}},
      {"BaseNameTakenVerbatim", {"/d/a.TXT"}, " Trip ", false, {"/d/ Trip _1.TXT"}},
      {"SubfolderInTheBaseName", {"/d/a.txt"}, "sub/b", true, {"/d/sub/b_01.txt"}},
      {"BaseNameInUtf8", {"/d/a.txt"}, "写真/b", false, {"/d/\xe5\x86\x99\xe7\x9c\x9f/b_1.txt"}},
      {"NamesNotUtf8OrWithALineBreak",
       {"/d/caf\xe9.txt", "/d/line\nbreak"},
       "trip",
       false,
       {"/d/trip_1.txt", "/d/trip_2"}},
      {"RelativeEntry", {"rel.txt"}, "trip", false, {"trip_1.txt"}},
  };
  for (const auto &c : cases) {
    const QVector<QByteArray> paths = newPaths(c.entries, c.baseName, c.leadingZero);
    EXPECT_EQ(paths, c.expected) << c.name << ": " << shown(paths);
  }
}

// The zero pads to two digits only: 1 becomes 01, 10 stays 10 and 100 stays 100.
TEST(Naming, LeadingZeroOnlyBelowTen) {
  QVector<QByteArray> entries;
  for (int i = 1; i <= 100; ++i)
    entries.push_back("/d/f" + QByteArray::number(i) + ".txt");
  const QVector<QByteArray> zero = newPaths(entries, "b", true);
  const QVector<QByteArray> plain = newPaths(entries, "b", false);
  EXPECT_EQ(zero.at(0), "/d/b_01.txt");
  EXPECT_EQ(zero.at(8), "/d/b_09.txt");
  EXPECT_EQ(zero.at(9), "/d/b_10.txt");
  EXPECT_EQ(zero.at(99), "/d/b_100.txt");
  EXPECT_EQ(plain.at(8), "/d/b_9.txt");
  EXPECT_EQ(plain.at(9), "/d/b_10.txt");
}

// A problem text names the offending character, and an empty text means the name is accepted.
// Slashes, the characters Windows forbids, spaces and CJK characters all pass here; control
// characters do not.
TEST(Naming, BaseNamesThatFileNamesCannotHoldAreRefusedByTheirCharacter) {
  const struct {
    QString baseName;
    const char *named; // empty: accepted
  } cases[] = {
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
  for (const auto &c : cases) {
    const QString problem = baseNameProblem(c.baseName);
    // An empty "named" string marks a case that must be accepted.
    if (*c.named == '\0') {
      EXPECT_TRUE(problem.isEmpty()) << c.baseName.toStdString() << ": " << problem.toStdString();
    } else {
      EXPECT_TRUE(problem.contains(QLatin1String(c.named)))
          << c.baseName.toStdString() << ": " << problem.toStdString();
    }
  }
}
