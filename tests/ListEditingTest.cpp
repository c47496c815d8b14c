// Editing the file list: the orders as pure functions, and the list widget
// moving entries by a real drag of the mouse within it, removing them with
// Delete and through its context menu, with the count label following; its
// sorts, whose keys are read on a worker thread while the window is locked.
#include "app/AddressBox.h"
#include "app/BatchController.h"
#include "app/BatchProgressDialog.h"
#include "app/FileListBox.h"
#include "app/FileListIntake.h"
#include "app/Form1.h"
#include "app/ListSorter.h"
#include "button/ROButton.h"
#include "gif/GifPlay.h"
#include "order/ListOrder.h"
#include "support/PhotoFiles.h"
#include "support/ScratchTree.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <condition_variable>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>

using namespace listorder;

namespace {

// The list `names` in the order `order`.
QStringList ordered(const QStringList &names, const QVector<int> &order) {
  QStringList result;
  for (const int row : order)
    result << names.at(row);
  return result;
}

int sign(int value) {
  return (value > 0) - (value < 0);
}

} // namespace

TEST(NaturalCompare, DigitsAsNumbersLettersWithoutCase) {
  struct Case {
    const char *a;
    const char *b;
    int expected; // sign of naturalCompare(a, b)
  };
  const Case cases[] = {
      {"img2", "img10", -1},
      {"img10", "img9", 1},
      {"img02", "img2", 0}, // leading zeros do not count
      {"img000", "img0", 0},
      {"IMG2", "img2", 0},
      {"ÄRGER", "ärger", 0},
      {"ΟΔΟΣ", "οδος", 0}, // final and other sigma fold alike
      {"a", "B", -1},
      {"B", "a", 1},
      {"img2b", "img2a", 1},
      {"img", "img1", -1},
      {"x1y2", "x1y10", -1},
      {"x12345678901234567890", "x12345678901234567891", -1}, // beyond 64 bits
      {"x99999999999999999999", "x100000000000000000000", -1},
      {"file 2", "file 10", -1},
      {"", "", 0},
      {"", "a", -1},
      {"页2", "页10", -1},
      {"a-1", "a-2", -1}, // "-" is no sign: no negative numbers
  };
  for (const Case &c : cases) {
    EXPECT_EQ(sign(naturalCompare(QString::fromUtf8(c.a), QString::fromUtf8(c.b))), c.expected)
        << c.a << " vs " << c.b;
    EXPECT_EQ(sign(naturalCompare(QString::fromUtf8(c.b), QString::fromUtf8(c.a))), -c.expected)
        << c.b << " vs " << c.a;
  }
}

TEST(ListOrders, EveryOrderOnATableOfNames) {
  struct Case {
    const char *name;
    QStringList paths;
    QStringList byName;
  };
  const Case cases[] = {
      {"NumbersInNames",
       {"/p/img10.jpg", "/p/img2.jpg", "/p/img1.jpg", "/p/IMG3.jpg"},
       {"/p/img1.jpg", "/p/img2.jpg", "/p/IMG3.jpg", "/p/img10.jpg"}},
      {"NameNotFolderDecides",
       {"/z/a2.txt", "/a/b1.txt", "/m/a10.txt"},
       {"/z/a2.txt", "/m/a10.txt", "/a/b1.txt"}},
      {"SameNameByFolderThenExactText",
       {"/b/x.txt", "/a10/x.txt", "/a9/x.txt", "/a9/X.txt"},
       {"/a9/X.txt", "/a9/x.txt", "/a10/x.txt", "/b/x.txt"}},
      {"LeadingZerosThenExactText", {"/d/a1", "/d/a01", "/d/a001"}, {"/d/a001", "/d/a01", "/d/a1"}},
      {"Folders", {"/d/photos 2024", "/d/photos 2023"}, {"/d/photos 2023", "/d/photos 2024"}},
      {"Empty", {}, {}},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(ordered(c.paths, byName(c.paths)), c.byName) << c.name;
    // Sorting is stable under repetition and independent of the start order.
    QStringList reversedPaths = c.paths;
    std::reverse(reversedPaths.begin(), reversedPaths.end());
    EXPECT_EQ(ordered(reversedPaths, byName(reversedPaths)), c.byName) << c.name;
  }
}

TEST(ListOrders, TimeReverseAndMove) {
  using T = std::optional<std::int64_t>;
  // Oldest first, missing last, equal times in list order.
  EXPECT_EQ(byValue({T(30), std::nullopt, T(10), T(30), T(20), std::nullopt}),
            (QVector<int>{2, 4, 0, 3, 1, 5}));
  EXPECT_EQ(reversed(4), (QVector<int>{3, 2, 1, 0}));
  EXPECT_TRUE(reversed(0).isEmpty());

  struct MoveCase {
    QVector<int> rows;
    int before;
    QVector<int> order;
  };
  const MoveCase moves[] = {
      {{1, 2}, 4, {0, 3, 1, 2, 4}}, // down, as a block
      {{3}, 0, {3, 0, 1, 2, 4}},    // to the top
      {{0}, 5, {1, 2, 3, 4, 0}},    // to the end
      {{4, 0}, 2, {1, 0, 4, 2, 3}}, // scattered rows keep their list order
      {{1, 2}, 2, {0, 1, 2, 3, 4}}, // onto itself: nothing moves
      {{1, 2}, 3, {0, 1, 2, 3, 4}},
  };
  for (const MoveCase &m : moves)
    EXPECT_EQ(moved(5, m.rows, m.before), m.order) << m.before;
  EXPECT_TRUE(isIdentity(moved(5, {1, 2}, 3)));
  EXPECT_FALSE(isIdentity(reversed(2)));
}

namespace {

// The main window with five entries in its list, shown (offscreen), so that
// mouse and key events reach the list as from a user.
class ListEditing : public ::testing::Test {
protected:
  ListEditing() {
    form.setMessageHook([](const QString &) {});
    form.openPaths({"/d/a", "/d/b", "/d/c", "/d/d", "/d/e"});
    form.show();
    list = form.List1;
    list->setFocus();
  }

  QWidget *viewport() const { return list->viewport(); }
  QPoint centre(int row) const { return list->visualRect(list->model()->index(row, 0)).center(); }
  QStringList names() const {
    QStringList result;
    for (const QString &path : list->entries())
      result << path.mid(3);
    return result;
  }
  QList<int> selected() const {
    QList<int> rows;
    for (const QModelIndex &index : list->selectionModel()->selectedIndexes())
      rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
  }
  void click(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mouseClick(viewport(), Qt::LeftButton, modifiers, centre(row));
  }
  // Presses on `from`, moves in small steps to `to` (viewport pixels) and
  // releases there, as a hand would.
  void drag(const QPoint &from, const QPoint &to) {
    QTest::mousePress(viewport(), Qt::LeftButton, Qt::NoModifier, from);
    constexpr int kSteps = 8;
    for (int step = 1; step <= kSteps; ++step)
      QTest::mouseMove(viewport(), from + (to - from) * step / kSteps);
    QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::NoModifier, to);
  }
  QString label() const { return form.Label1->text(); }
  QAction *menuAction(QMenu *menu, const QString &text) const {
    for (QAction *action : menu->actions())
      if (action->text() == text)
        return action;
    return nullptr;
  }
  // Chooses the sort `text` in the list's context menu and waits until the
  // sort has ended; returns whether the list took the new order.
  bool sortBy(const QString &text) {
    QSignalSpy finished(form.listSorter(), &ListSorter::finished);
    QMenu *menu = list->createContextMenu(&form);
    QAction *action = menuAction(menu, text);
    EXPECT_TRUE(action && action->isEnabled()) << text.toStdString();
    if (action)
      action->trigger();
    delete menu;
    if (finished.isEmpty() && !finished.wait(20000))
      return false;
    return finished.first().first().toBool();
  }

  Form1 form;
  FileListBox *list = nullptr;
};

} // namespace

TEST_F(ListEditing, ShiftAndCtrlSelectAsUsual) {
  click(1);
  click(3, Qt::ShiftModifier);
  EXPECT_EQ(selected(), (QList<int>{1, 2, 3}));
  click(2, Qt::ControlModifier);
  EXPECT_EQ(selected(), (QList<int>{1, 3}));
  click(0);
  EXPECT_EQ(selected(), (QList<int>{0}));
}

TEST_F(ListEditing, DraggingSelectedEntriesWithinTheListMovesThem) {
  click(1);
  click(2, Qt::ShiftModifier);
  // Grab the block by its second entry and let go in the lower half of "d".
  const QPoint below =
      centre(3) + QPoint(0, list->visualRect(list->model()->index(3, 0)).height() / 4);
  drag(centre(2), below);
  EXPECT_EQ(names(), (QStringList{"a", "d", "b", "c", "e"}));
  EXPECT_EQ(selected(), (QList<int>{2, 3})); // the moved entries stay selected
  EXPECT_EQ(list->nativePaths().at(2), QByteArray("/d/b"));
  EXPECT_EQ(label(), filelistintake::countCaption(5));

  // An unselected entry is taken alone; released above the first entry's
  // middle, it goes to the top.
  drag(centre(4), centre(0) - QPoint(0, 2));
  EXPECT_EQ(names(), (QStringList{"e", "a", "d", "b", "c"}));
  EXPECT_EQ(selected(), (QList<int>{0}));

  // Released below the last entry: the end.
  drag(centre(0), QPoint(centre(0).x(), viewport()->height() - 2));
  EXPECT_EQ(names(), (QStringList{"a", "d", "b", "c", "e"}));
}

TEST_F(ListEditing, EscapeCancelsAMoveAndAShortWiggleMovesNothing) {
  click(0);
  QTest::mousePress(viewport(), Qt::LeftButton, Qt::NoModifier, centre(0));
  for (int step = 1; step <= 6; ++step)
    QTest::mouseMove(viewport(), centre(0) + (centre(3) - centre(0)) * step / 6);
  QTest::keyClick(list, Qt::Key_Escape);
  QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::NoModifier, centre(3));
  EXPECT_EQ(names(), (QStringList{"a", "b", "c", "d", "e"}));

  drag(centre(1), centre(1) + QPoint(3, 2));
  EXPECT_EQ(names(), (QStringList{"a", "b", "c", "d", "e"}));
  EXPECT_EQ(selected(), (QList<int>{1}));
}

TEST_F(ListEditing, DeleteRemovesTheSelectedEntriesAndTheLabelFollows) {
  click(0);
  click(2, Qt::ControlModifier);
  click(4, Qt::ControlModifier);
  QTest::keyClick(list, Qt::Key_Delete);
  EXPECT_EQ(names(), (QStringList{"b", "d"}));
  EXPECT_EQ(label(), filelistintake::countCaption(2));
  QTest::keyClick(list, Qt::Key_Delete); // nothing selected: nothing happens
  EXPECT_EQ(names(), (QStringList{"b", "d"}));
}

TEST_F(ListEditing, ScatteredRemovalOfAWholeLongList) {
  // Many scattered rows go in one reset rather than one update per run.
  QStringList paths;
  for (int i = 0; i < 1000; ++i)
    paths << QStringLiteral("/many/%1").arg(i);
  list->clear();
  list->addEntries(paths);
  QItemSelection every;
  for (int i = 0; i < 1000; i += 2)
    every.select(list->model()->index(i, 0), list->model()->index(i, 0));
  list->selectionModel()->select(every, QItemSelectionModel::Select);
  list->removeSelected();
  ASSERT_EQ(list->count(), 500);
  EXPECT_EQ(list->entry(0), "/many/1");
  EXPECT_EQ(list->entry(499), "/many/999");
  EXPECT_EQ(label(), filelistintake::countCaption(500));
}

TEST_F(ListEditing, ContextMenuCommandsAndTheLabel) {
  form.openPaths({"/d/img10", "/d/IMG2", "/d/img1"});
  EXPECT_TRUE(sortBy("Sort by name"));
  EXPECT_EQ(names(), (QStringList{"img1", "IMG2", "img10"}));
  QMenu *menu = list->createContextMenu(&form);
  menuAction(menu, "Reverse order")->trigger();
  EXPECT_EQ(names(), (QStringList{"img10", "IMG2", "img1"}));
  EXPECT_FALSE(menuAction(menu, "Remove selected")->isEnabled());
  delete menu;

  click(1);
  menu = list->createContextMenu(&form);
  ASSERT_TRUE(menuAction(menu, "Remove selected")->isEnabled());
  menuAction(menu, "Remove selected")->trigger();
  EXPECT_EQ(names(), (QStringList{"img10", "img1"}));
  EXPECT_EQ(label(), filelistintake::countCaption(2));
  menuAction(menu, "Clear list")->trigger();
  EXPECT_EQ(list->count(), 0);
  EXPECT_EQ(label(), filelistintake::countCaption(0));
  delete menu;

  menu = list->createContextMenu(&form);
  for (QAction *action : menu->actions())
    EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
  delete menu;
}

TEST_F(ListEditing, ContextMenuLetsTheWindowAddItsOwnEntries) {
  QPointer<QMenu> shown;
  int given = 0; // entries before this holder's own: the list's and the window's
  QObject::connect(list, &FileListBox::contextMenuAboutToShow, [&](QMenu *menu) {
    given = int(menu->actions().size());
    menu->insertAction(menu->actions().value(0), new QAction("Undo", menu));
    shown = menu;
  });
  QContextMenuEvent event(QContextMenuEvent::Mouse, centre(0), viewport()->mapToGlobal(centre(0)));
  QApplication::sendEvent(viewport(), &event);
  ASSERT_TRUE(shown);
  EXPECT_TRUE(shown->isVisible());
  EXPECT_EQ(shown->actions().value(0)->text(), "Undo");
  EXPECT_GE(given, 5);
  EXPECT_EQ(shown->actions().size(), given + 1);
  shown->close(); // deletes itself once closed
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(shown.isNull());
}

TEST_F(ListEditing, SortByModificationTimeOldestFirstMissingLast) {
  QTemporaryDir dir;
  const QByteArray folder = QFile::encodeName(dir.path());
  const QList<QByteArray> files{folder + "/new", folder + "/old", folder + "/gone",
                                folder + "/mid\xE9"};
  const std::int64_t seconds[] = {3000, 1000, 0, 2000};
  for (int i = 0; i < files.size(); ++i) {
    if (seconds[i] == 0)
      continue; // never made
    const int fd = ::open(files.at(i).constData(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    const struct timespec times[2] = {{seconds[i], 0}, {seconds[i], 0}};
    ASSERT_EQ(::futimens(fd, times), 0);
    ::close(fd);
  }
  form.openPaths(files);
  EXPECT_TRUE(sortBy("Sort by modification time"));
  EXPECT_EQ(list->nativePaths(), (QList<QByteArray>{folder + "/old", folder + "/mid\xE9",
                                                    folder + "/new", folder + "/gone"}));
  ::unlink((folder + "/mid\xE9").constData()); // QTemporaryDir cannot remove it
}

namespace {

// A key reader that stands in for a slow disk: it waits, on the sorter's
// worker thread, until the test opens the gate, then reads as the real one
// does, or gives up when the sort was cancelled meanwhile.
class SlowDisk {
public:
  ListSorter::KeyReader reader() {
    return
        [this](const QList<QByteArray> &paths, order::Key key, const order::ReadOptions &options) {
          {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_thread = std::this_thread::get_id();
            m_entered = true;
            m_changed.notify_all();
            m_changed.wait(lock, [this] { return m_open; });
          }
          if (options.cancel && options.cancel->load()) {
            order::KeyList cancelled;
            cancelled.cancelled = true;
            return cancelled;
          }
          return order::readKeys(paths, key, options);
        };
  }
  void open() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_open = true;
    m_changed.notify_all();
  }
  // Waits until the reader runs; returns the thread it runs on.
  std::thread::id entered() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return m_entered; });
    return m_thread;
  }

private:
  std::mutex m_mutex;
  std::condition_variable m_changed;
  bool m_open = false;
  bool m_entered = false;
  std::thread::id m_thread;
};

// The window with three real files in its list, new to old, and a key reader
// that waits for the test.
class ListSorting : public ::testing::Test {
protected:
  ListSorting() {
    form.setMessageHook([](const QString &) {});
    const char *names[] = {"new", "old", "mid"};
    const std::int64_t seconds[] = {3000, 1000, 2000};
    for (int i = 0; i < 3; ++i) {
      paths << tree.file(names[i], QByteArray(i + 1, 'x'));
      photofiles::setModificationTime(paths.last(), seconds[i]);
    }
    form.openPaths(paths);
    form.show();
    sorter = form.listSorter();
    sorter->setKeyReader(disk.reader());
  }
  ~ListSorting() override {
    disk.open(); // never leave the worker waiting: the window joins it
  }
  void choose(const QString &text) {
    QMenu *menu = form.List1->createContextMenu(&form);
    for (QAction *action : menu->actions())
      if (action->text() == text)
        action->trigger();
    delete menu;
  }
  QList<QByteArray> pathsIn(std::initializer_list<int> rows) const {
    QList<QByteArray> result;
    for (const int row : rows)
      result << paths.at(row);
    return result;
  }

  ScratchTree tree;
  SlowDisk disk; // before the window: destroyed after it
  Form1 form;
  QList<QByteArray> paths;
  ListSorter *sorter = nullptr;
};

} // namespace

TEST_F(ListSorting, KeysAreReadOffTheInterfaceThreadWithTheWindowLocked) {
  QSignalSpy finished(sorter, &ListSorter::finished);
  choose("Sort by modification time");
  ASSERT_TRUE(sorter->busy());
  // Locked as during a batch: every input, and the batches themselves.
  const QList<QWidget *> inputs{form.List1, form.RenameText1, form.ROButton2, form.Option1,
                                form.Text1};
  for (QWidget *input : inputs)
    EXPECT_FALSE(input->isEnabled()) << input->metaObject()->className();
  EXPECT_TRUE(form.GifPlay1->isEnabled()); // the logo keeps playing
  EXPECT_FALSE(form.batchController()->undoAction()->isEnabled());
  ASSERT_TRUE(QGuiApplication::overrideCursor());
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);

  // The reader waits on a thread of its own while this one goes on.
  EXPECT_NE(disk.entered(), std::this_thread::get_id());
  form.RenameRun();
  EXPECT_FALSE(form.batchController()->busy());
  choose("Sort by name"); // a second sort waits for none: it is not started
  EXPECT_EQ(form.List1->nativePaths(), paths);
  EXPECT_TRUE(finished.isEmpty());

  disk.open();
  ASSERT_TRUE(finished.wait(20000));
  EXPECT_TRUE(finished.first().first().toBool());
  EXPECT_EQ(finished.size(), 1);
  EXPECT_EQ(form.List1->nativePaths(), pathsIn({1, 2, 0}));
  EXPECT_FALSE(sorter->busy());
  EXPECT_TRUE(form.List1->isEnabled());
  EXPECT_TRUE(form.ROButton2->isEnabled());
  EXPECT_FALSE(QGuiApplication::overrideCursor());
  EXPECT_EQ(form.Label1->text(), filelistintake::countCaption(3));
}

TEST_F(ListSorting, ProgressAfterHalfASecondAndCancelKeepsTheOrder) {
  QSignalSpy finished(sorter, &ListSorter::finished);
  QElapsedTimer clock;
  clock.start();
  choose("Sort by date taken");
  EXPECT_FALSE(sorter->progressDialog());
  QTRY_VERIFY_WITH_TIMEOUT(sorter->progressDialog(), 20000);
  // Timers may fire a little early, never much.
  EXPECT_GE(clock.elapsed(), ListSorter::kProgressDelay * 9 / 10);
  BatchProgressDialog *dialog = sorter->progressDialog();
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->label->text(), "Reading the dates taken…");
  EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);

  dialog->cancelButton->click();
  disk.open();
  ASSERT_TRUE(finished.wait(20000));
  EXPECT_FALSE(finished.first().first().toBool());
  EXPECT_EQ(form.List1->nativePaths(), paths);
  EXPECT_FALSE(sorter->progressDialog());
  EXPECT_TRUE(form.List1->isEnabled());
  EXPECT_FALSE(QGuiApplication::overrideCursor());
}

TEST_F(ListSorting, EveryKeyThroughTheWindow) {
  sorter->setKeyReader(&order::readKeys);
  // Sizes 1, 2, 3 bytes; a photo taken before all of them were last changed.
  const QByteArray photo = tree.path("photo.jpg");
  ASSERT_TRUE(photofiles::makeJpeg(photo, {"1970:01:01 00:10:00", "", "+00:00"}));
  ASSERT_TRUE(photofiles::setModificationTime(photo, 5000));
  paths << photo;
  form.openPaths(paths);

  const auto sort = [&](const QString &text) {
    QSignalSpy finished(sorter, &ListSorter::finished);
    choose(text);
    return finished.wait(20000) && finished.first().first().toBool();
  };
  ASSERT_TRUE(sort("Sort by date taken"));
  EXPECT_EQ(form.List1->nativePaths(), pathsIn({3, 1, 2, 0}));
  ASSERT_TRUE(sort("Sort by name"));
  EXPECT_EQ(form.List1->nativePaths(), pathsIn({2, 0, 1, 3}));
  ASSERT_TRUE(sort("Sort by size"));
  EXPECT_EQ(form.List1->nativePaths(), pathsIn({0, 1, 2, 3})); // the photo is the largest
  ASSERT_TRUE(sort("Sort by modification time"));
  EXPECT_EQ(form.List1->nativePaths(), pathsIn({1, 2, 0, 3}));
}

TEST_F(ListSorting, TheMenuOffersEverySortAndSaysWhereUndatedFilesGo) {
  QMenu *menu = form.List1->createContextMenu(&form);
  QStringList texts;
  for (QAction *action : menu->actions())
    texts << action->text();
  EXPECT_EQ(texts.mid(0, 5), (QStringList{"Sort by name", "Sort by modification time",
                                          "Sort by date taken", "Sort by size", "Reverse order"}));
  for (QAction *action : menu->actions()) {
    if (action->text() == "Sort by date taken") {
      EXPECT_TRUE(action->toolTip().contains("modification time, among the others"));
    }
  }
  EXPECT_TRUE(menu->toolTipsVisible());
  delete menu;

  form.openPaths({paths.first()}); // one entry: nothing to sort
  menu = form.List1->createContextMenu(&form);
  for (QAction *action : menu->actions()) {
    if (action->text().startsWith("Sort by")) {
      EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    }
  }
  delete menu;
}
