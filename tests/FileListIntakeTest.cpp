/*
 * Tests how files dropped on the main form's list reach it, and the functions that turn drops, URI
 * lists and command lines into entries. The Drop fixture sends a drag enter and then a drop to the
 * list's viewport, and checks the list's entries, the address box (Text1) and the count label
 * (Label1). Replace mode is the start state (Option1); Option2 appends. takeDrop, droppedPaths and
 * commandLinePaths are also called directly with a stub width measure or a fixed working folder.
 * Paths are also followed as raw bytes, from a drop through a rename, and through openPaths.
 */
#include "app/FileListIntake.h"
#include "app/FileListBox.h"
#include "app/Form1.h"
#include "platform/NativePath.h"
#include "support/WindowSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QUrl>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

using namespace filelistintake;

namespace {

// Each path becomes a local-file URL, in the given order. The object is heap-owned, so dropFiles
// can pass the dereferenced temporary, which lives until the end of the full expression that makes
// the drop call.
std::unique_ptr<QMimeData> fileList(const QStringList &paths) {
  auto data = std::make_unique<QMimeData>();
  QList<QUrl> urls;
  for (const QString &path : paths)
    urls << QUrl::fromLocalFile(path);
  data->setUrls(urls);
  return data;
}

// For example, prefix "/many/" and count 3 give "/many/0.txt", "/many/1.txt" and "/many/2.txt", so
// the entry at index i always names i.
QStringList numberedPaths(const QString &prefix, int count) {
  QStringList paths;
  paths.reserve(count);
  for (int i = 0; i < count; ++i)
    paths << QStringLiteral("%1%2.txt").arg(prefix).arg(i);
  return paths;
}

// The window with a drop delivered the way the platform delivers it: a drag
// entering the list's viewport, then the drop (which Qt hands only to a widget
// that accepted the drag). Messages are collected instead of shown.
class Drop : public ::testing::Test {
protected:
  Drop() {
    // The hook is set before any test body runs, so every message is captured, including those
    // that tests expecting none would otherwise miss.
    form.setMessageHook([this](const QString &text) { messages << text; });
  }

  void drop(const QMimeData &data) {
    // Only Copy is offered, so the list never has to choose between actions here. The same data
    // object backs both events.
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form.List1->viewport(), &enter);
    QDropEvent event(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers synchronously, so the list, address box and label are already updated
    // when drop returns.
    QCoreApplication::sendEvent(form.List1->viewport(), &event);
  }
  void dropFiles(const QStringList &paths) { drop(*fileList(paths)); }

  // entries() gives the shown texts, which are compared with QStringLists; nativePaths() is used
  // where the raw bytes matter.
  QStringList listed() const { return form.List1->entries(); }

  Form1 form;
  QStringList messages;
};

// The first paths, "/a/1.txt" and "/b/x.jpg", are what the address box is expected to show after
// each drop.
const QStringList kFive{"/a/1.txt", "/a/2.txt", "/a/3.txt", "/a/4.txt", "/a/5.txt"};
const QStringList kThree{"/b/x.jpg", "/b/y.jpg", "/c/z.png"};

} // namespace

TEST_F(Drop, BeforeAnyDropTheBoxesShowTheirStartTexts) {
  EXPECT_EQ(form.Text1->text(), "[Address]");
  EXPECT_EQ(form.Label1->text(), QStringLiteral("列表中共有文件："));
  EXPECT_EQ(form.List1->count(), 0);
  EXPECT_TRUE(form.Option1->isChecked());
}

// Option1 is checked at the start, so both drops run in replace mode.
TEST_F(Drop, ReplaceModeKeepsOnlyTheNewDrop) {
  dropFiles(kFive);
  dropFiles(kThree);
  EXPECT_EQ(listed(), kThree);
  EXPECT_EQ(form.Text1->text(), "/b/x.jpg");
  EXPECT_EQ(form.Label1->text(), QStringLiteral("列表中共有文件：3"));
}

TEST_F(Drop, AppendModeAddsAtTheEndAndShowsTheNewDropsFirstPath) {
  dropFiles(kFive);
  form.Option2->setChecked(true);
  dropFiles(kThree);
  EXPECT_EQ(listed(), kFive + kThree);
  EXPECT_EQ(form.Text1->text(), "/b/x.jpg");
  EXPECT_EQ(form.Label1->text(), QStringLiteral("列表中共有文件：8"));

  dropFiles({"/b/x.jpg"}); // a path dropped twice is listed twice
  EXPECT_EQ(listed().count("/b/x.jpg"), 2);
  EXPECT_EQ(form.Label1->text(), QStringLiteral("列表中共有文件：9"));
}

TEST_F(Drop, DropWithoutFilesChangesNothingInEitherMode) {
  auto text = std::make_unique<QMimeData>();
  text->setText("/some/path.txt");
  auto remote = std::make_unique<QMimeData>();
  remote->setUrls({QUrl("https://example.org/a.txt")});
  for (QRadioButton *mode : {form.Option1, form.Option2}) {
    mode->setChecked(true);
    // Each pass goes back to replace mode and drops kFive, so the list starts with the same five
    // entries in both modes. Only then is the mode under test selected.
    form.Option1->setChecked(true);
    dropFiles(kFive);
    mode->setChecked(true);
    for (const QMimeData *data : {text.get(), remote.get()}) {
      drop(*data);
      EXPECT_EQ(listed(), kFive);
      EXPECT_EQ(form.Text1->text(), "/a/1.txt");
      EXPECT_EQ(form.Label1->text(), QStringLiteral("列表中共有文件：5"));
    }
  }
  EXPECT_TRUE(messages.isEmpty());
}

// The https URL is skipped. The folder's trailing slash is dropped and its path is shown with
// native separators. The order of the local URLs is kept.
TEST_F(Drop, FoldersAreEntriesAndOnlyLocalUrlsCount) {
  QTemporaryDir dir;
  auto data = std::make_unique<QMimeData>();
  data->setUrls({QUrl("https://example.org/a.txt"), QUrl::fromLocalFile(dir.path() + "/"),
                 QUrl::fromLocalFile("/b/x.jpg")});
  drop(*data);
  EXPECT_EQ(listed(), (QStringList{QDir::toNativeSeparators(dir.path()), "/b/x.jpg"}));
}

TEST_F(Drop, ListHoldsAtMost32767EntriesAndOneMessageSaysHowManyWereLeftOut) {
  // Three paths past the cap: the first kMaxEntries are kept in order, and the last three go into
  // a single message.
  dropFiles(numberedPaths("/many/", kMaxEntries + 3));
  EXPECT_EQ(form.List1->count(), kMaxEntries);
  EXPECT_EQ(form.List1->entry(kMaxEntries - 1), QStringLiteral("/many/32766.txt"));
  EXPECT_EQ(form.Label1->text(), QStringLiteral("列表中共有文件：32767"));
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages.at(0).contains("3 dropped path")) << messages.at(0).toStdString();

  // With the list already full, an append adds nothing. Yet the address box still takes the new
  // drop's first path, and a second message reports all three paths as left out.
  form.Option2->setChecked(true);
  dropFiles(kThree);
  EXPECT_EQ(form.List1->count(), kMaxEntries);
  EXPECT_EQ(form.Text1->text(), "/b/x.jpg");
  ASSERT_EQ(messages.size(), 2);
  EXPECT_TRUE(messages.at(1).contains("3 dropped path"));
}

TEST_F(Drop, DragEnterWelcomesFileListsOnly) {
  const auto files = fileList(kThree);
  QDragEnterEvent withFiles(QPoint(5, 5), Qt::CopyAction, files.get(), Qt::LeftButton,
                            Qt::NoModifier);
  QCoreApplication::sendEvent(form.List1->viewport(), &withFiles);
  EXPECT_TRUE(withFiles.isAccepted());

  QMimeData text;
  text.setText("hello");
  QDragEnterEvent withText(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(form.List1->viewport(), &withText);
  EXPECT_FALSE(withText.isAccepted());
}

// Worked values: "a" is 125 twips, a tenth is 12.5, which rounds to 12. "b" is 135, giving 13.5,
// which rounds to 14. "d" gives 4.49, which rounds to 4. In each call only the last path counts.
TEST(TakeDrop, ExtentIsATenthOfTheLastAddedPathsWidthRoundedHalfToEven) {
  // Each path "measures" a fixed number of twips.
  const QHash<QString, double> widths{{"a", 125}, {"b", 135}, {"c", 3000}, {"d", 44.9}};
  const WidthInTwips measure = [&](const QString &text) { return widths.value(text); };
  EXPECT_EQ(takeDrop(DropMode::Replace, 0, {"c", "a"}, measure).extentPixels, 12);
  EXPECT_EQ(takeDrop(DropMode::Replace, 0, {"c", "b"}, measure).extentPixels, 14);
  EXPECT_EQ(takeDrop(DropMode::Append, 3, {"a", "d"}, measure).extentPixels, 4);
  EXPECT_EQ(takeDrop(DropMode::Append, 3, {"c"}, measure).extentPixels, 300);
  // Only what fits is added, so the last path that fits sets the extent.
  EXPECT_EQ(takeDrop(DropMode::Append, kMaxEntries - 1, {"a", "c"}, measure).extentPixels, 12);
  // When nothing fits, the extent is -1, so no path sets it.
  EXPECT_EQ(takeDrop(DropMode::Append, kMaxEntries, {"a"}, measure).extentPixels, -1);
}

TEST(TakeDrop, CountsTheWholeListAndWhatDidNotFit) {
  // Widths do not matter for counting, so every path measures zero.
  const WidthInTwips measure = [](const QString &) { return 0.0; };
  struct Case {
    DropMode mode;
    int current;
    int dropped;
    int added;
    int notAdded;
    int count;
  };
  const Case cases[] = {
      {DropMode::Replace, 5, 3, 3, 0, 3},
      {DropMode::Append, 5, 3, 3, 0, 8},
      {DropMode::Replace, kMaxEntries, kMaxEntries, kMaxEntries, 0, kMaxEntries},
      {DropMode::Append, kMaxEntries - 2, 5, 2, 3, kMaxEntries},
      {DropMode::Append, kMaxEntries, 1, 0, 1, kMaxEntries},
  };
  for (const Case &c : cases) {
    const Intake intake = takeDrop(
        c.mode, c.current, nativepath::fromStrings(numberedPaths("/p/", c.dropped)), measure);
    EXPECT_TRUE(intake.hasFiles);
    EXPECT_EQ(intake.added.size(), c.added);
    EXPECT_EQ(intake.notAdded, c.notAdded);
    EXPECT_EQ(intake.countCaption, countCaption(c.count));
    // The address text is the first dropped path even when nothing was added, as in the last case.
    EXPECT_EQ(intake.addressText, "/p/0.txt");
  }
  // An empty drop reports no files. capMessage(0) being empty means nothing is shown when nothing
  // was left out.
  EXPECT_FALSE(takeDrop(DropMode::Replace, 5, {}, measure).hasFiles);
  EXPECT_TRUE(capMessage(0).isEmpty());
}

TEST(DroppedPaths, ReadsTheRawUriListInOrderSkippingCommentsAndOtherUrls) {
  QMimeData data;
  // The input holds a comment line, a non-file URL, a blank line, a path with surrounding spaces
  // and a trailing slash, and a last line with no line ending.
  data.setData("text/uri-list", "# a comment\r\nfile:///a/caf%E9\r\nhttps://e.org/x\r\n"
                                "\r\n  file:///b/c%20d/  \r\nfile:///e");
  // %E9 decodes to the single byte 0xE9, not to a UTF-8 sequence. Whitespace and the trailing
  // slash are removed.
  EXPECT_EQ(droppedPaths(&data), (QList<QByteArray>{"/a/caf\xE9", "/b/c d", "/e"}));
  QMimeData text;
  // The file URL is set only as plain text, so nothing is read from it.
  text.setText("file:///a/b");
  EXPECT_TRUE(droppedPaths(&text).isEmpty());
}

// Relative arguments are joined to "/cwd". "./" and doubled slashes collapse, but ".." stays. A
// first argument that starts with "-" yields no paths at all. A leading "--" turns every later
// argument into a path. A file URI with a host is dropped.
TEST(CommandLinePaths, BarePathsFillTheListOptionsBelongToOtherModes) {
  struct Case {
    const char *name;
    QList<QByteArray> arguments;
    QList<QByteArray> paths;
  };
  const Case cases[] = {
      {"None", {}, {}},
      {"Absolute", {"/a/x.jpg", "/b/y.jpg"}, {"/a/x.jpg", "/b/y.jpg"}},
      {"Relative",
       {"x.jpg", "./sub//y.jpg", "../z"},
       {"/cwd/x.jpg", "/cwd/sub/y.jpg", "/cwd/../z"}},
      {"BytesKept", {"/a/caf\xE9.txt", "\xC4\xE3"}, {"/a/caf\xE9.txt", "/cwd/\xC4\xE3"}},
      {"FolderWithSlash", {"/a/dir/", "/"}, {"/a/dir", "/"}},
      {"FileUris", {"file:///a/caf%E9", "file://elsewhere/b"}, {"/a/caf\xE9"}},
      {"FirstIsAnOption", {"--base", "x", "/a/b"}, {}},
      {"ShortOption", {"-h"}, {}},
      {"DoubleDashEndsOptions", {"--", "--odd name", "-x"}, {"/cwd/--odd name", "/cwd/-x"}},
      {"LaterDashesArePaths", {"/a", "-b"}, {"/a", "/cwd/-b"}},
      {"EmptyArgumentSkipped", {"", "/a"}, {"/a"}},
  };
  for (const Case &c : cases)
    EXPECT_EQ(commandLinePaths(c.arguments, "/cwd"), c.paths) << c.name;
}

namespace {

// Creates an empty file at the native path `path`.
bool touch(const QByteArray &path, const QByteArray &content = "x") {
  // O_EXCL makes the call fail if the name already exists, so a stale file from an earlier run
  // cannot be reused unnoticed.
  const int fd = ::open(path.constData(), O_CREAT | O_WRONLY | O_EXCL, 0644);
  if (fd < 0)
    return false;
  // The write counts only when one call writes the whole content. The result needs both the write
  // and the close to succeed.
  const bool written = ::write(fd, content.constData(), size_t(content.size())) == content.size();
  return ::close(fd) == 0 && written;
}

QByteArray contentOf(const QByteArray &path) {
  QByteArray bytes(64, '\0');
  // At most 64 bytes are read. A file that cannot be opened yields "<missing>", which lets a test
  // assert that an old name is gone.
  const int fd = ::open(path.constData(), O_RDONLY);
  if (fd < 0)
    return "<missing>";
  const ssize_t n = ::read(fd, bytes.data(), size_t(bytes.size()));
  ::close(fd);
  return bytes.left(n < 0 ? 0 : n);
}

} // namespace

TEST_F(Drop, NamesThatAreNotTextSurviveFromTheDropToTheRename) {
  QTemporaryDir dir;
  const QByteArray folder = QFile::encodeName(dir.path());
  const QByteArray latin1 = folder + "/caf\xE9.t\xE9xt";   // é in Latin-1, in the extension too
  const QByteArray gbk = folder + "/\xC4\xE3\xBA\xC3.jpg"; // 你好 in GBK
  ASSERT_TRUE(touch(latin1, "latin1"));
  ASSERT_TRUE(touch(gbk, "gbk"));

  QMimeData data;
  // Each byte path is percent-encoded with "/" kept, so the URI list carries bytes that are not
  // valid text.
  data.setData("text/uri-list", "file://" + latin1.toPercentEncoding("/") + "\r\nfile://" +
                                    gbk.toPercentEncoding("/") + "\r\n");
  drop(data);
  // The list keeps the exact bytes of both names, in drop order.
  ASSERT_EQ(form.List1->nativePaths(), (QList<QByteArray>{latin1, gbk}));
  // Shown with replacement characters; the label counts as for any drop.
  EXPECT_TRUE(form.List1->entry(0).contains(QChar::ReplacementCharacter));
  EXPECT_EQ(form.Label1->text(), QStringLiteral("列表中共有文件：2"));

  form.RenameText1->setPlainText("b");
  // The base "b" and the entries' order give b_01 and b_02. Each name keeps its own extension
  // bytes. waitForBatch waits for the rename to finish before anything is checked.
  form.RenameRun();
  ASSERT_TRUE(testsupport::waitForBatch(form));
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
  const QList<QByteArray> renamed{folder + "/b_01.t\xE9xt", folder + "/b_02.jpg"};
  EXPECT_EQ(form.List1->nativePaths(), renamed);
  // Checking the content shows that the files were renamed, not created anew.
  EXPECT_EQ(contentOf(renamed.at(0)), "latin1");
  EXPECT_EQ(contentOf(renamed.at(1)), "gbk");
  EXPECT_EQ(contentOf(latin1), "<missing>");
  // QTemporaryDir cannot remove names that are not text.
  for (const QByteArray &path : renamed + QList<QByteArray>{latin1, gbk})
    ::unlink(path.constData());
}

TEST_F(Drop, OpenWithReplacesTheListInEitherModeLikeADrop) {
  dropFiles(kFive);
  // Even with append mode selected, openPaths replaces the five dropped entries.
  form.Option2->setChecked(true); // append mode does not apply to "Open with"
  form.openPaths({"/o/caf\xE9.jpg", "/o/b.jpg"});
  EXPECT_EQ(form.List1->nativePaths(), (QList<QByteArray>{"/o/caf\xE9.jpg", "/o/b.jpg"}));
  // The address box shows the first path decoded by QFile::decodeName.
  EXPECT_EQ(form.Text1->text(), QFile::decodeName("/o/caf\xE9.jpg"));
  EXPECT_EQ(form.Label1->text(), QStringLiteral("列表中共有文件：2"));
  // An empty list of paths leaves the two entries in place.
  form.openPaths({});
  EXPECT_EQ(form.List1->count(), 2);
}
