// The preview of a batch: each entry's new name in its tooltip and the
// summary in the rename button's balloon, computed when they show.
#include "app/RenamePreview.h"
#include "app/FileListBox.h"
#include "app/Form1.h"
#include "batch/Naming.h"
#include "button/PictureBox.h"
#include "button/ROButton.h"
#include "desktop/BalloonToolTip.h"
#include "platform/NativePath.h"

#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

using namespace renamepreview;

// Row is zero-based and the number is row plus one, padded to two digits when leadingZero is set:
// row 9 gives 10 either way. The extension comes from the last dot in the file name only, so
// data.tar.gz keeps .gz and a dot in a folder such as old.files gives none. The base name is used
// as typed, with slashes and percent signs kept, and an empty base leaves just "_3".
TEST(EntryPreview, ShowsThePathAndItsNewName) {
  struct Case {
    QByteArray path;
    int row;
    QString baseName;
    bool leadingZero;
    QString expected;
  };
  const Case cases[] = {
      {"/p/IMG_0042.JPG", 0, "trip", true, "/p/IMG_0042.JPG\nNew name: trip_01.JPG"},
      {"/p/IMG_0042.JPG", 0, "trip", false, "/p/IMG_0042.JPG\nNew name: trip_1.JPG"},
      {"/p/data.tar.gz", 9, "b", true, "/p/data.tar.gz\nNew name: b_10.gz"},
      {"/old.files/README", 2, "", false, "/old.files/README\nNew name: _3"},
      {"/p/a.txt", 4, "sub/x", true, "/p/a.txt\nNew name: sub/x_05.txt"},
      {"/p/x%4.txt", 0, "%1", true, "/p/x%4.txt\nNew name: %1_01.txt"},
      {"/p/a.txt", 0, "two\nlines", true, "/p/a.txt\nThe base name cannot be used."},
      // Bytes that are not text show as replacement characters, and the
      // extension keeps them.
      {"/p/caf\xE9.t\xE9xt", 0, "b", true,
       QString("/p/caf\uFFFD.t\uFFFDxt\nNew name: b_01.t\uFFFDxt")},
  };
  // The path is streamed after the check so a failing case can be told apart.
  for (const Case &c : cases)
    EXPECT_EQ(entryText(c.path, c.row, c.baseName, c.leadingZero), c.expected) << c.path.data();
}

// Cross-checks the tooltip text against batch::newPaths for entries with no extension, a leading
// dot, a dotted folder and several dots, in both numbering modes.
TEST(EntryPreview, AgreesWithTheEnginesNamesForEveryEntry) {
  const QList<QByteArray> entries{"/a/x.jpg", "/b/y", "/c/.profile", "/d/e.f/g", "/h/i.j.k"};
  for (const bool leadingZero : {true, false}) {
    const QVector<QByteArray> paths = batch::newPaths(entries, "base", leadingZero);
    for (int row = 0; row < entries.size(); ++row) {
      // Cutting the new path at the length of the entry's folder part leaves the new file name,
      // since the rename keeps each file in its folder.
      const QString expected =
          nativepath::toDisplay(paths.at(row).mid(batch::folderPart(entries.at(row)).size()));
      EXPECT_TRUE(entryText(entries.at(row), row, "base", leadingZero).endsWith(": " + expected))
          << row;
    }
  }
}

namespace {

// Real files in a temporary folder, because batchText checks the disk for missing sources and
// names already taken.
class BatchPreview : public ::testing::Test {
protected:
  // Creates an empty file and returns its path in the file system's encoding.
  QByteArray make(const QString &name) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return QFile::encodeName(path);
  }
  // A path in the same folder for a file that is never created.
  QByteArray missing(const QString &name) const { return QFile::encodeName(dir.filePath(name)); }

  QTemporaryDir dir;
};

} // namespace

TEST_F(BatchPreview, CountFirstLastAndTheProblemsThePreflightFinds) {
  struct Case {
    const char *name;
    QList<QByteArray> entries;
    QString baseName;
    bool leadingZero;
    QString expected;
  };
  const QByteArray a = make("a.txt"), b = make("b.png"), c = make("c.jpg");
  // Only the unpadded second target exists, so "taken" clashes without the leading zero
  // (taken_2.png) but not with it (taken_02.png).
  make("taken_2.png");
  const Case cases[] = {
      {"Clean", {a, b, c}, "b", true, "Entries: 3\nFirst: b_01.txt\nLast: b_03.jpg\nProblems: 0"},
      {"OrderMatters",
       {c, b, a},
       "b",
       false,
       "Entries: 3\nFirst: b_1.jpg\nLast: b_3.txt\nProblems: 0"},
      {"ExistingTarget",
       {a, b},
       "taken",
       true,
       "Entries: 2\nFirst: taken_01.txt\nLast: taken_02.png\nProblems: 0"},
      {"ExistingTargetWithoutZero",
       {a, b},
       "taken",
       false,
       "Entries: 2\nFirst: taken_1.txt\nLast: taken_2.png\nProblems: 1"},
      {"MissingAndTwice",
       {a, missing("gone.txt"), a},
       "m",
       true,
       "Entries: 3\nFirst: m_01.txt\nLast: m_03.txt\nProblems: 2"},
      {"One", {c}, "one", true, "Entries: 1\nFirst: one_01.jpg\nLast: one_01.jpg\nProblems: 0"},
      {"RefusedBaseName", {a, b}, "a\tb", true, "Entries: 2\nThe base name cannot be used."},
      {"Empty", {}, "b", true, "The list is empty."},
  };
  // Listing a twice and a missing source count as two problems, while Last still uses the entry
  // count, 3. A refused base name keeps the count line, and an empty list shows a message alone.
  for (const Case &k : cases)
    EXPECT_EQ(batchText(k.entries, k.baseName, k.leadingZero), k.expected) << k.name;
}

namespace {

// The window with the preview hooked to its list and rename button.
class WindowPreview : public BatchPreview {
protected:
  WindowPreview() {
    // A hook that does nothing, so any message the form raises during the test goes nowhere.
    form.setMessageHook([](const QString &) {});
    // Three entries, x, y, z, which the tests number with the base name "trip".
    form.openPaths({make("x.jpg"), make("y.png"), make("z.gif")});
    form.RenameText1->setPlainText("trip");
    // The sideways scroll range plays no part in the preview; with the range
    // of these paths the layout would go on re-running while the test waits.
    form.List1->setHorizontalExtent(0);
    // Shown so the list has row geometry for tooltip positions.
    form.show();
  }

  // Sends a tooltip help event at the centre of the row, in viewport and global coordinates, and
  // returns the tooltip's text if one opened, else an empty string.
  QString entryToolTip(int row) {
    const QModelIndex index = form.List1->model()->index(row, 0);
    const QPoint at = form.List1->visualRect(index).center();
    QHelpEvent event(QEvent::ToolTip, at, form.List1->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(form.List1->viewport(), &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  }

  // Rests the pointer on a button until its balloon shows, or until nothing
  // waits to show it (a button without a text).
  BalloonToolTip *balloonOf(ROButton *button) {
    BalloonToolTip *tip = button->face()->findChild<BalloonToolTip *>();
    if (!tip)
      return nullptr;
    // Hiding first and dropping the delay means the wait below sees this hover's balloon, not one
    // left from an earlier call.
    tip->hide();
    tip->setInitialDelay(0);
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), button->face()->mapToGlobal(QPointF(5, 5)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(button->face(), &move);
    // Waits at most 5000 ms for nothing to be pending to show.
    EXPECT_TRUE(QTest::qWaitFor([tip] { return !tip->isShowPending(); }, 5000));
    return tip;
  }

  Form1 form;
};

} // namespace

TEST_F(WindowPreview, HoveringAnEntryShowsItsNewNameAsTheSettingsAreNow) {
  EXPECT_TRUE(entryToolTip(1).endsWith("New name: trip_02.png"));
  form.RenameText1->setPlainText("walk");
  EXPECT_TRUE(entryToolTip(1).endsWith("New name: walk_02.png"));
  // Option4 turns off the leading zero, so walk_02 becomes walk_2.
  form.Option4->setChecked(true);
  EXPECT_TRUE(entryToolTip(1).endsWith("New name: walk_2.png"));
  // Reversing keeps y at row 1 of three, while z moves to row 0.
  form.List1->reverseOrder();
  EXPECT_TRUE(entryToolTip(1).endsWith("New name: walk_2.png"));
  EXPECT_TRUE(entryToolTip(0).endsWith("New name: walk_1.gif"));
}

TEST_F(WindowPreview, TheRenameButtonsBalloonSummarisesTheBatchWhenItShows) {
  BalloonToolTip *tip = balloonOf(form.ROButton2);
  ASSERT_TRUE(tip);
  ASSERT_TRUE(tip->isVisible());
  EXPECT_EQ(tip->text(), "Entries: 3\nFirst: trip_01.jpg\nLast: trip_03.gif\nProblems: 0");

  form.List1->reverseOrder(); // x, y, z reversed, then a new base name
  form.RenameText1->setPlainText("b");
  tip = balloonOf(form.ROButton2);
  EXPECT_EQ(tip->text(), "Entries: 3\nFirst: b_01.gif\nLast: b_03.jpg\nProblems: 0");

  // The other buttons keep their empty tooltips.
  for (ROButton *button : {form.ROButton1, form.AboutButton1, form.AboutButton2}) {
    BalloonToolTip *other = balloonOf(button);
    ASSERT_TRUE(other);
    EXPECT_FALSE(other->isVisible());
    EXPECT_TRUE(other->text().isEmpty());
  }
}
