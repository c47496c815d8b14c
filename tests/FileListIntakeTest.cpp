#include "app/FileListIntake.h"
#include "app/FileListBox.h"
#include "app/Form1.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

using namespace filelistintake;

namespace {

std::unique_ptr<QMimeData> fileList(const QStringList &paths) {
  auto data = std::make_unique<QMimeData>();
  QList<QUrl> urls;
  for (const QString &path : paths)
    urls << QUrl::fromLocalFile(path);
  data->setUrls(urls);
  return data;
}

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
    form.setMessageHook([this](const QString &text) { messages << text; });
  }

  void drop(const QMimeData &data) {
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form.List1->viewport(), &enter);
    QDropEvent event(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form.List1->viewport(), &event);
  }
  void dropFiles(const QStringList &paths) { drop(*fileList(paths)); }

  QStringList listed() const { return form.List1->entries(); }

  Form1 form;
  QStringList messages;
};

const QStringList kFive{"/a/1.txt", "/a/2.txt", "/a/3.txt", "/a/4.txt", "/a/5.txt"};
const QStringList kThree{"/b/x.jpg", "/b/y.jpg", "/c/z.png"};

} // namespace

TEST_F(Drop, BeforeAnyDropTheBoxesShowTheirStartTexts) {
  EXPECT_EQ(form.Text1->text(), "[Address]");
  EXPECT_EQ(form.Label1->text(), QStringLiteral("列表中共有文件："));
  EXPECT_EQ(form.List1->count(), 0);
  EXPECT_TRUE(form.Option1->isChecked());
}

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

TEST_F(Drop, FoldersAreEntriesAndOnlyLocalUrlsCount) {
  QTemporaryDir dir;
  auto data = std::make_unique<QMimeData>();
  data->setUrls({QUrl("https://example.org/a.txt"), QUrl::fromLocalFile(dir.path() + "/"),
                 QUrl::fromLocalFile("/b/x.jpg")});
  drop(*data);
  EXPECT_EQ(listed(), (QStringList{QDir::toNativeSeparators(dir.path()), "/b/x.jpg"}));
}

TEST_F(Drop, ListHoldsAtMost32767EntriesAndOneMessageSaysHowManyWereLeftOut) {
  dropFiles(numberedPaths("/many/", kMaxEntries + 3));
  EXPECT_EQ(form.List1->count(), kMaxEntries);
  EXPECT_EQ(form.List1->entry(kMaxEntries - 1), QStringLiteral("/many/32766.txt"));
  EXPECT_EQ(form.Label1->text(), QStringLiteral("列表中共有文件：32767"));
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages.at(0).contains("3 dropped path")) << messages.at(0).toStdString();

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
  EXPECT_EQ(takeDrop(DropMode::Append, kMaxEntries, {"a"}, measure).extentPixels, -1);
}

TEST(TakeDrop, CountsTheWholeListAndWhatDidNotFit) {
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
    const Intake intake = takeDrop(c.mode, c.current, numberedPaths("/p/", c.dropped), measure);
    EXPECT_TRUE(intake.hasFiles);
    EXPECT_EQ(intake.added.size(), c.added);
    EXPECT_EQ(intake.notAdded, c.notAdded);
    EXPECT_EQ(intake.countCaption, countCaption(c.count));
    EXPECT_EQ(intake.addressText, "/p/0.txt");
  }
  EXPECT_FALSE(takeDrop(DropMode::Replace, 5, {}, measure).hasFiles);
  EXPECT_TRUE(capMessage(0).isEmpty());
}
