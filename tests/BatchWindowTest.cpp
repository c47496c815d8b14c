/*
 * Drives the main window over real files in a scratch tree to check a rename batch from end to
 * end: the problems dialog that comes before anything is touched, the names reached by swaps,
 * cycles and nested entries, undo by Ctrl+Z or the list's context menu, progress and cancel of a
 * long batch, and recovery from a journal left by an interrupted batch. The BatchWindow fixture
 * gives each test its own state home, tree and window, and gathers the window's messages into a
 * list instead of showing them. Tests wait through the event loop with QTest::qWaitFor or
 * testsupport::waitForBatch, because the batch's steps go through a worker and the window learns
 * of them by events. The BatchRecovery tests build their own state home, tree and window for each
 * case, so that a journal can exist before the window is created.
 */
#include "app/BatchController.h"
#include "app/BatchProgressDialog.h"
#include "app/FileListBox.h"
#include "app/Form1.h"
#include "app/ProblemsDialog.h"
#include "batch/Naming.h"
#include "batch/Reason.h"
#include "batch/Recovery.h"
#include "batch/StateFiles.h"
#include "batch/StateFolder.h"
#include "batch/Undo.h"
#include "button/ROButton.h"
#include "gif/GifPlay.h"
#include "platform/NativePath.h"
#include "support/ScratchTree.h"
#include "support/TestSupport.h"
#include "support/WindowSupport.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <chrono>
#include <iterator>
#include <sys/stat.h>
#include <thread>

using Files = QMap<QByteArray, QByteArray>;

namespace {

// The main window over real files in a scratch tree, with a state folder of
// its own and its messages collected instead of shown.
class BatchWindow : public ::testing::Test {
protected:
  BatchWindow() {
    // The hook is set before any test body runs, so every report lands in messages, and an empty
    // list is how the tests check that nothing was reported.
    form.setMessageHook([this](const QString &text) { messages << text; });
  }

  // Dereferences the controller pointer without a null check, so Form1 must always have created
  // one.
  BatchController &batch() { return *form.batchController(); }

  void list(const QList<QByteArray> &paths) {
    // Cleared first so the list holds exactly these paths in this order, duplicates included.
    form.List1->clear();
    form.List1->addNativePaths(paths);
  }

  // Presses the rename button's run with `base` and the numbering option.
  void rename(const QString &base, bool leadingZero) {
    // The text is set as it is, so a base with a line break reaches the window's own check.
    form.RenameText1->setPlainText(base);
    (leadingZero ? form.Option3 : form.Option4)->setChecked(true);
    // This only starts the batch; callers wait for its outcome with problems() or waitForBatch.
    form.RenameRun();
  }

  // Runs events until the batch asks about its problems or has ended.
  ProblemsDialog *problems() {
    // Stops at whichever comes first, within 30 seconds; a batch that ended without problems
    // leaves a null result, which callers assert against.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return batch().problemsDialog() || !batch().busy(); }, 30000));
    return batch().problemsDialog();
  }

  bool locked() const {
    // True only while every input named here is disabled and the logo widget stays enabled, so
    // after a batch it must be false.
    return !form.List1->isEnabled() && !form.RenameText1->isEnabled() &&
           !form.ROButton2->isEnabled() && !form.Option3->isEnabled() &&
           !form.Option1->isEnabled() && form.GifPlay1->isEnabled();
  }

  // The list's context menu as a right click opens it; closed again by the caller.
  QMenu *contextMenu() {
    const QPoint at(10, 10);
    // The event is sent synchronously to the viewport, so the menu exists once sendEvent returns.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, form.List1->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(form.List1->viewport(), &event);
    const QList<QMenu *> menus = form.List1->findChildren<QMenu *>();
    // Takes the last menu child, the newest, since menus from earlier calls may still be children
    // of the list.
    return menus.isEmpty() ? nullptr : menus.last();
  }

  // Presses Ctrl+Z in the list, as the user would.
  void pressCtrlZ() {
    // The key reaches the list only in an active window with the list focused, so both are waited
    // for or set first.
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    form.List1->setFocus();
    QTest::keyClick(form.List1, Qt::Key_Z, Qt::ControlModifier);
  }

  testsupport::StateHome state; // before the window, which reads it
  ScratchTree tree;
  // Members are built in order, so the state home and the tree exist before the window.
  Form1 form;
  QStringList messages;
};

} // namespace

TEST_F(BatchWindow, ProblemsAreListedInOneDialogAndNothingIsTouchedBeforeTheChoice) {
  // These two strangers are not in the list; they occupy b_01 and b_05 so that two entries find
  // their new names taken.
  tree.file("b_01.txt", "stranger 1");
  tree.file("b_05.txt", "stranger 5");
  const QByteArray longExtension = "c." + QByteArray(252, 'x'); // 254 bytes; its new name 257
  const QByteArray a = tree.file("a.txt", "A");
  // Each entry's new number is its row plus one, so "b" with a leading zero gives b_01 to b_08.
  const QList<QByteArray> entries{
      a,
      tree.path("gone.txt"),
      a,
      tree.file(longExtension, "C"),
      tree.file("b_06.txt", "keeps its name"),
      tree.file("e.txt", "E"),
      tree.file("f.txt", "F"),
      tree.file("g.txt", "G"),
  };
  // Rows 6 and 7 (f.txt and g.txt) have no problem and so are not in the table; row 5 is reported
  // because b_06.txt, its new name, belongs to row 4, which keeps its name.
  const struct {
    int row;
    QByteArray entry;
    QByteArray newName;
    batch::Reason reason;
  } expected[] = {
      {0, a, "b_01.txt", batch::Reason::TargetExists},
      {1, tree.path("gone.txt"), "b_02.txt", batch::Reason::SourceMissing},
      {2, a, "b_03.txt", batch::Reason::DuplicateSource},
      {3, tree.path(longExtension), "b_04." + QByteArray(252, 'x'), batch::Reason::NameTooLong},
      {4, tree.path("b_06.txt"), "b_05.txt", batch::Reason::TargetExists},
      {5, tree.path("e.txt"), "b_06.txt", batch::Reason::TargetKept},
  };
  list(entries);
  const Files before = tree.inventory();

  // Cancel comes first, so the second round starts from the untouched tree and finds the same six
  // problems.
  for (const bool renameTheRest : {false, true}) {
    SCOPED_TRACE(renameTheRest ? "rename the rest" : "cancel");
    rename(QStringLiteral("b"), true);
    ProblemsDialog *dialog = problems();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isModal());
    EXPECT_TRUE(locked());
    QTreeWidget *table = dialog->table;
    ASSERT_EQ(table->topLevelItemCount(), int(std::size(expected)));
    for (const auto &e : expected) {
      const QTreeWidgetItem *row = table->topLevelItem(e.row);
      EXPECT_EQ(row->text(0), nativepath::toDisplay(e.entry)) << e.row;
      EXPECT_EQ(row->text(1), nativepath::toDisplay(e.newName)) << e.row;
      EXPECT_EQ(row->text(2), batch::reasonText(e.reason)) << e.row;
    }
    // Six problem rows out of eight entries.
    EXPECT_TRUE(dialog->summary->text().contains(QStringLiteral("6 of 8")));
    // Enabled because two entries can still be renamed.
    EXPECT_TRUE(dialog->renameRestButton->isEnabled());
    // Nothing touched, and nothing at work that could touch a file, while the
    // user chooses.
    EXPECT_EQ(tree.inventory(), before);
    // The worker must be idle, not merely paused, while the dialog waits.
    EXPECT_FALSE(batch().worker().busy());

    QTest::mouseClick(renameTheRest ? dialog->renameRestButton : dialog->cancelButton,
                      Qt::LeftButton);
    // After either choice the window unlocks and the dialog is gone.
    ASSERT_TRUE(testsupport::waitForBatch(form));
    EXPECT_FALSE(locked());
    EXPECT_EQ(batch().problemsDialog(), nullptr);
  }
  // The cancel touched nothing and said nothing; the second round renamed the
  // two entries without problems and reported the six others.
  Files after = before;
  // Only the two clean entries moved, each keeping its content under its new number.
  after.remove("f.txt");
  after.remove("g.txt");
  after.insert("b_07.txt", "F");
  after.insert("b_08.txt", "G");
  EXPECT_EQ(tree.inventory(), after);
  // Problem rows keep their old paths, gone.txt included, while rows 6 and 7 follow their files.
  QList<QByteArray> shown = entries;
  shown[6] = tree.path("b_07.txt");
  shown[7] = tree.path("b_08.txt");
  EXPECT_EQ(form.List1->nativePaths(), shown);
  // A single message: the cancel said nothing and the second round sent its report.
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages.first().contains(QStringLiteral("6 of 8")))
      << messages.first().toStdString();
  EXPECT_TRUE(messages.first().contains(batch::reasonText(batch::Reason::TargetKept)));
}

TEST_F(BatchWindow, TheListShowsTheNewPathsAndASecondPressRenamesNothingMore) {
  list({tree.file("a.txt", "A"), tree.file("b.txt", "B")});
  // Two entries with a leading zero give first_01.txt and first_02.txt.
  rename(QStringLiteral("first"), true);
  ASSERT_TRUE(testsupport::waitForBatch(form));
  EXPECT_EQ(form.List1->nativePaths(),
            (QList<QByteArray>{tree.path("first_01.txt"), tree.path("first_02.txt")}));

  // A second run must leave the file and its content where they are.
  form.RenameRun(); // the same settings: every entry has its name already
  ASSERT_TRUE(testsupport::waitForBatch(form));
  EXPECT_EQ(tree.read("first_01.txt"), "A");

  // Without the leading zero the number has no padding: second_1.txt.
  rename(QStringLiteral("second"), false);
  ASSERT_TRUE(testsupport::waitForBatch(form));
  // Neither the run that changed nothing nor the second rename sent a message.
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
  EXPECT_EQ(form.List1->nativePaths(),
            (QList<QByteArray>{tree.path("second_1.txt"), tree.path("second_2.txt")}));
  EXPECT_EQ(tree.inventory(), (Files{{"second_1.txt", "A"}, {"second_2.txt", "B"}}));
}

TEST_F(BatchWindow, ARefusedBaseNameOrAnEmptyListRenamesNothing) {
  form.RenameText1->setPlainText(QStringLiteral("bad\n"));
  // Nothing is reported and no batch starts, even though the base would be refused.
  form.RenameRun(); // an empty list: not even the base name is looked at
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_FALSE(batch().busy());

  const QList<QByteArray> entries{tree.file("a.txt", "A"), tree.file("b.txt", "B")};
  list(entries);
  // With entries listed, the base with a line break is refused with one message and no batch
  // starts.
  rename(QStringLiteral("two\nlines"), true);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages.at(0).contains(QLatin1String("line break")));
  EXPECT_FALSE(batch().busy());
  // The list and the files stay as they were.
  EXPECT_EQ(form.List1->nativePaths(), entries);
  EXPECT_EQ(tree.inventory(), (Files{{"a.txt", "A"}, {"b.txt", "B"}}));
}

TEST_F(BatchWindow, NoEntryLeftToRenameLeavesOnlyCancel) {
  // The stranger takes m_1, the only new name, so the single entry cannot be renamed.
  tree.file("m_1", "stranger");
  list({tree.file("a", "A")});
  rename(QStringLiteral("m"), false);
  ProblemsDialog *dialog = problems();
  ASSERT_NE(dialog, nullptr);
  // No entry is left to rename, so only cancel remains.
  EXPECT_FALSE(dialog->renameRestButton->isEnabled());
  // Escape acts as cancel: the file is untouched and nothing is reported.
  QTest::keyClick(dialog, Qt::Key_Escape);
  ASSERT_TRUE(testsupport::waitForBatch(form));
  EXPECT_EQ(tree.read("a"), "A");
  EXPECT_TRUE(messages.isEmpty());
}

namespace {

struct ReachCase {
  const char *name;
  // The content "<folder>" marks a folder rather than a file.
  Files files;              // relative path -> content ("<folder>" for a folder)
  QList<QByteArray> listed; // relative paths, list order
  const char *base;
  bool leadingZero;
  // The inventory after the rename, using the same folder marker.
  Files after;
  QList<QByteArray> shown; // the list afterwards, relative
};

// Lets gtest print a case by its name rather than by its bytes.
void PrintTo(const ReachCase &c, std::ostream *os) {
  *os << c.name;
}

// The window fixture, taking a ReachCase as its parameter.
class BatchReach : public BatchWindow, public ::testing::WithParamInterface<ReachCase> {};

} // namespace

// Swaps, cycles and nested entries reach the names of the run; the list shows
// where each entry is; Ctrl+Z takes the batch back and the list shows the old
// paths again.
TEST_P(BatchReach, EntriesReachTheirNamesAndCtrlZTakesThemBack) {
  const ReachCase &c = GetParam();
  // QMap iterates in key order, and a folder's path sorts before every path inside it, so each
  // folder is made before its contents.
  for (auto it = c.files.cbegin(); it != c.files.cend(); ++it) {
    if (it.value() == "<folder>")
      tree.folder(it.key());
    else
      tree.file(it.key(), it.value());
  }
  // The case's relative paths become absolute paths in this test's tree.
  QList<QByteArray> listed, shown;
  for (const QByteArray &relative : c.listed)
    listed << tree.path(relative);
  for (const QByteArray &relative : c.shown)
    shown << tree.path(relative);
  list(listed);
  // Shown so that pressCtrlZ can activate the window and give the list focus.
  form.show();
  // No batch yet, so there is nothing to undo.
  EXPECT_FALSE(batch().undoAction()->isEnabled());

  rename(QString::fromUtf8(c.base), c.leadingZero);
  ASSERT_TRUE(testsupport::waitForBatch(form));
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
  EXPECT_EQ(tree.inventory(), c.after);
  EXPECT_EQ(form.List1->nativePaths(), shown);
  // A finished batch can be taken back.
  EXPECT_TRUE(batch().undoAction()->isEnabled());

  pressCtrlZ();
  ASSERT_TRUE(testsupport::waitForBatch(form));
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
  // Undo restores both the contents and the names of the files as they were created.
  EXPECT_EQ(tree.inventory(), c.files);
  // Each row shows its entry's old path again.
  EXPECT_EQ(form.List1->nativePaths(), listed);
  EXPECT_FALSE(batch().undoAction()->isEnabled()); // one level of undo
}

// NestedEntries, numbered with a leading zero in list order: z.txt gets n_01.txt, F gets n_02,
// q.txt gets n_03.txt and S gets n_04; keep is not listed and keeps its name inside the renamed
// folder, and folders take no extension.
INSTANTIATE_TEST_SUITE_P(
    Window, BatchReach,
    ::testing::Values(ReachCase{"Swap",
                                {{"x_1", "one"}, {"x_2", "two"}},
                                {"x_2", "x_1"},
                                "x",
                                false,
                                {{"x_1", "two"}, {"x_2", "one"}},
                                {"x_1", "x_2"}},
                      ReachCase{"ThreeCycle",
                                {{"c_1.jpg", "1"}, {"c_2.jpg", "2"}, {"c_3.jpg", "3"}},
                                {"c_3.jpg", "c_1.jpg", "c_2.jpg"},
                                "c",
                                false,
                                {{"c_1.jpg", "3"}, {"c_2.jpg", "1"}, {"c_3.jpg", "2"}},
                                {"c_1.jpg", "c_2.jpg", "c_3.jpg"}},
                      ReachCase{"NestedEntries",
                                {{"F", "<folder>"},
                                 {"F/q.txt", "q"},
                                 {"F/keep", "k"},
                                 {"F/S", "<folder>"},
                                 {"F/S/z.txt", "z"}},
                                {"F/S/z.txt", "F", "F/q.txt", "F/S"},
                                "n",
                                true,
                                {{"n_02", "<folder>"},
                                 {"n_02/keep", "k"},
                                 {"n_02/n_03.txt", "q"},
                                 {"n_02/n_04", "<folder>"},
                                 {"n_02/n_04/n_01.txt", "z"}},
                                {"n_02/n_04/n_01.txt", "n_02", "n_02/n_03.txt", "n_02/n_04"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(BatchWindow, TheListsUndoEntryIsThereOnlyWhenABatchCanBeTakenBack) {
  const QByteArray a = tree.file("a.txt", "A"), b = tree.file("b.txt", "B");
  list({a, b});
  form.show();
  // Finds the controller's undo action among the menu's actions, or null.
  const auto undoEntry = [&](QMenu *menu) -> QAction * {
    for (QAction *action : menu->actions())
      if (action == batch().undoAction())
        return action;
    return nullptr;
  };

  QMenu *menu = contextMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(undoEntry(menu), nullptr);
  // The undo action is the menu's first entry.
  EXPECT_EQ(menu->actions().first(), batch().undoAction());
  // Disabled before any batch has run.
  EXPECT_FALSE(undoEntry(menu)->isEnabled());
  menu->close();

  // No leading zero here: u_1.txt and u_2.txt.
  rename(QStringLiteral("u"), false);
  ASSERT_TRUE(testsupport::waitForBatch(form));
  menu = contextMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(undoEntry(menu)->isEnabled());
  // Triggering it from the menu runs the undo as Ctrl+Z would.
  undoEntry(menu)->trigger();
  menu->close();
  ASSERT_TRUE(testsupport::waitForBatch(form));
  EXPECT_EQ(form.List1->nativePaths(), (QList<QByteArray>{a, b}));
  EXPECT_EQ(tree.read("a.txt"), "A");
  EXPECT_EQ(tree.read("b.txt"), "B");
  menu = contextMenu();
  // After an undo there is nothing left to take back.
  EXPECT_FALSE(undoEntry(menu)->isEnabled());
  menu->close();
}

TEST_F(BatchWindow, TheUndoRecordOutlivesTheWindow) {
  const QByteArray a = tree.file("a.txt", "A"), b = tree.file("b.txt", "B");
  {
    // A first window in its own scope, destroyed before the fixture's window is used; the undo
    // record stays in this test's state folder.
    Form1 first;
    first.setMessageHook([this](const QString &text) { messages << text; });
    first.List1->addNativePaths({a, b});
    // No numbering option is set, so the window's default is used, which the check below shows
    // gives r_01.txt.
    first.RenameText1->setPlainText(QStringLiteral("r"));
    first.RenameRun();
    ASSERT_TRUE(testsupport::waitForBatch(first));
  }
  EXPECT_EQ(tree.read("r_01.txt"), "A");
  // A new window (as after a restart) that lists one renamed file and one other.
  list({tree.path("r_02.txt"), tree.path("other")});
  // The fixture's window was built before the first window's batch, so it rereads the undo record
  // here.
  batch().refreshUndo();
  ASSERT_TRUE(batch().undoAction()->isEnabled());
  // The undo brings back both files, even though only r_02.txt is listed.
  batch().undoAction()->trigger();
  ASSERT_TRUE(testsupport::waitForBatch(form));
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
  // The renamed row shows b.txt again and the unrelated row is left as it was.
  EXPECT_EQ(form.List1->nativePaths(), (QList<QByteArray>{b, tree.path("other")}));
  EXPECT_EQ(tree.read("a.txt"), "A");
  EXPECT_EQ(tree.read("b.txt"), "B");
}

TEST_F(BatchWindow, ALongBatchShowsItsProgressLocksTheWindowAndCancelStopsIt) {
  QList<QByteArray> entries;
  // Forty files, f0 to f39, each holding its own number.
  for (int i = 0; i < 40; ++i)
    entries << tree.file("f" + QByteArray::number(i), QByteArray::number(i));
  list(entries);
  form.show();
  // A slow file system: the second step ends only once the first one's count
  // has reached the window, so that its own count comes within the interval
  // that coalesces reports; the third does not end until the test says so.
  std::atomic<bool> firstReported{false}, release{false};
  // Receiver context for the connection, so the connection ends with the test.
  QObject watcher;
  // Notes when the window has received a count of at least one done step.
  QObject::connect(&batch().worker(), &BatchWorker::progress, &watcher, [&](int done, int) {
    if (done >= 1)
      firstReported = true;
  });
  // The flags are atomics because the hook polls them on the worker's side while the progress
  // handler and the test set them; it sleeps in 2 ms rounds while blocked.
  batch().worker().setStepHook([&](int done, int) {
    while ((done == 2 && !firstReported) || (done == 3 && !release))
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
  });
  // The logo's timer is found by its object name.
  QTimer *logoTimer = form.GifPlay1->findChild<QTimer *>(QStringLiteral("tmrRun"));
  ASSERT_NE(logoTimer, nullptr);

  rename(QStringLiteral("p"), false);
  // The window locks as soon as RenameRun returns.
  EXPECT_TRUE(locked());
  // Undo is not offered while a batch is running.
  EXPECT_FALSE(batch().undoAction()->isEnabled());
  ASSERT_TRUE(QTest::qWaitFor([&] { return batch().progressDialog() != nullptr; }, 10000));
  BatchProgressDialog *progress = batch().progressDialog();
  EXPECT_TRUE(progress->isVisible());
  EXPECT_TRUE(progress->isModal());
  // The count of the last step before the slow one reaches the dialog,
  // however the worker's reports were coalesced.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return progress->label->text() == QStringLiteral("2 of 40 done"); }, 5000))
      << progress->label->text().toStdString();
  // The bar's range is one step per entry.
  EXPECT_EQ(progress->bar->maximum(), 40);
  EXPECT_TRUE(locked());
  EXPECT_TRUE(logoTimer->isActive());             // the logo keeps playing
  QTest::mouseClick(form.Label2, Qt::LeftButton); // a label's click reaches no option
  // The option chosen for this rename stays checked.
  EXPECT_TRUE(form.Option4->isChecked());

  QTest::mouseClick(progress->cancelButton, Qt::LeftButton);
  // The button disables at once, so a second click cannot arrive.
  EXPECT_FALSE(progress->cancelButton->isEnabled());
  // The third step is still held by the hook, so the batch has not ended.
  EXPECT_TRUE(batch().busy()); // the current step ends first
  release = true;
  ASSERT_TRUE(testsupport::waitForBatch(form));
  // Cleared because the hook captures this test's locals by reference.
  batch().worker().setStepHook({});
  EXPECT_FALSE(locked());
  EXPECT_EQ(batch().progressDialog(), nullptr);

  // Three steps were done; the other 37 entries keep their names and are reported.
  QList<QByteArray> shown = entries;
  // Entries 0 to 2 were renamed, so they show p_1 to p_3.
  for (int i = 0; i < 3; ++i)
    shown[i] = tree.path("p_" + QByteArray::number(i + 1));
  EXPECT_EQ(form.List1->nativePaths(), shown);
  ASSERT_EQ(messages.size(), 1);
  // 40 minus the three done steps leaves 37 reported as cancelled.
  EXPECT_TRUE(messages.first().contains(QStringLiteral("37 of 40")));
  EXPECT_TRUE(messages.first().contains(batch::reasonText(batch::Reason::Cancelled)));

  // What was done can be undone.
  messages.clear();
  pressCtrlZ();
  ASSERT_TRUE(testsupport::waitForBatch(form));
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
  EXPECT_EQ(form.List1->nativePaths(), entries);
  for (int i = 0; i < 40; ++i)
    EXPECT_EQ(tree.read("f" + QByteArray::number(i)), QByteArray::number(i));
}

namespace {

// The state a batch killed in the middle of a swap leaves behind: x_1 at its
// staging name, x_2 already at x_1's name, and the journal of the swap.
void interruptedSwap(ScratchTree &tree) {
  const QByteArray x1 = tree.file("x_1", "one"), x2 = tree.file("x_2", "two");
  // The device and inode recorded in each journal entry are read from the files before they move.
  struct stat st1, st2;
  ASSERT_EQ(::lstat(x1.constData(), &st1), 0);
  ASSERT_EQ(::lstat(x2.constData(), &st2), 0);
  batch::Journal journal{
      batch::PlanKind::Rename, batch::newStagingToken(), batch::Origin::Unknown, 0, {}};
  // Entry 0 moves x_1 to x_2's name and entry 1 moves x_2 to x_1's name.
  journal.entries.push_back({0, false, {quint64(st1.st_dev), quint64(st1.st_ino)}, 0, x1, x2});
  journal.entries.push_back({1, false, {quint64(st2.st_dev), quint64(st2.st_ino)}, 0, x2, x1});
  batch::StateFiles files(batch::stateFolder());
  ASSERT_EQ(files.lock(), batch::StateFiles::Lock::Taken);
  // The journal is written before any move, so the two moves that follow are covered by it.
  ASSERT_TRUE(files.writeJournal(journal));
  ASSERT_EQ(
      ::rename(x1.constData(), batch::stagingPath(journal, journal.entries.at(0)).constData()), 0);
  ASSERT_EQ(::rename(x2.constData(), x1.constData()), 0);
}

// The journal box the window shows once it is up, or null.
QMessageBox *journalBoxOf(Form1 &form) {
  // Showing the window starts the journal check; after five seconds without a box the expectation
  // fails and null is returned.
  form.show();
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return form.batchController()->journalBox() != nullptr; }, 5000));
  return form.batchController()->journalBox();
}

QAbstractButton *buttonOf(QMessageBox *box, const QString &text) {
  // Matches the button's exact text; null when none matches.
  for (QAbstractButton *button : box->buttons())
    if (button->text() == text)
      return button;
  return nullptr;
}

} // namespace

TEST(BatchRecovery, APendingBatchIsOfferedToFinishOrRollBack) {
  const struct {
    const char *button;
    Files after;
    QList<QByteArray> shown;
    bool undoAfter;
  } cases[] = {
      {"Finish the batch", {{"x_1", "two"}, {"x_2", "one"}}, {"x_2", "x_1"}, true},
      {"Roll it back", {{"x_1", "one"}, {"x_2", "two"}}, {"x_1", "x_2"}, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.button);
    // Each case has its own state home, tree and window, and the crash state exists before the
    // window is created.
    testsupport::StateHome state;
    ScratchTree tree;
    interruptedSwap(tree);
    const Files crashed = tree.inventory();
    Form1 form;
    QStringList messages;
    form.setMessageHook([&](const QString &text) { messages << text; });
    // The list holds x_1 and x_2 before any choice is made.
    form.openPaths({tree.path("x_1"), tree.path("x_2")});

    QMessageBox *box = journalBoxOf(form);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(box->isModal());
    EXPECT_EQ(box->text(), batch::pendingJournal().text);
    // Exactly two choices.
    EXPECT_EQ(box->buttons().size(), 2);
    // The list stays locked while the choice is pending.
    EXPECT_FALSE(form.List1->isEnabled());
    // Escape chooses nothing: the box stays until the user picks one of the two.
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(tree.inventory(), crashed);

    QAbstractButton *choice = buttonOf(box, QString::fromUtf8(c.button));
    ASSERT_NE(choice, nullptr);
    QTest::mouseClick(choice, Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitForBatch(form));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    // Finish completes the swap; roll back restores the original names.
    EXPECT_EQ(tree.inventory(), c.after);
    QList<QByteArray> shown;
    for (const QByteArray &relative : c.shown)
      shown << tree.path(relative);
    EXPECT_EQ(form.List1->nativePaths(), shown); // each row still names its file
    // Either choice leaves no pending journal.
    EXPECT_EQ(batch::pendingJournal().state, batch::JournalState::None);
    // Only a finished batch can be taken back.
    EXPECT_EQ(form.batchController()->undoAction()->isEnabled(), c.undoAfter);
    EXPECT_TRUE(form.List1->isEnabled());
  }
}

TEST(BatchRecovery, AnUnreadableJournalIsReportedAndRemovedOnlyWhenTheUserAgrees) {
  testsupport::StateHome state;
  ScratchTree tree;
  const QByteArray a = tree.file("a", "A");
  // The assertion expects an empty result when the state folder is ready.
  ASSERT_TRUE(batch::ensureStateFolder(batch::stateFolder()).isEmpty());
  // A journal file whose content cannot be read.
  QFile journal(batch::stateFolder() + QStringLiteral("/journal"));
  ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
  journal.write("SEQRJNL\n damaged");
  journal.close();

  Form1 form;
  QStringList messages;
  form.setMessageHook([&](const QString &text) { messages << text; });
  QMessageBox *box = journalBoxOf(form);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->text().contains(QStringLiteral("cannot be read"))) << box->text().toStdString();
  QAbstractButton *keep = buttonOf(box, QStringLiteral("Keep it"));
  ASSERT_NE(keep, nullptr);
  QTest::mouseClick(keep, Qt::LeftButton);
  ASSERT_TRUE(testsupport::waitForBatch(form));
  // Keep leaves the journal in place.
  EXPECT_TRUE(journal.exists());

  // While it is there no batch runs: a rename brings the report back.
  form.List1->addNativePaths({a});
  form.RenameText1->setPlainText(QStringLiteral("j"));
  // With the journal still there this run does not rename; the box comes back instead.
  form.RenameRun();
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.batchController()->journalBox() != nullptr; }));
  box = form.batchController()->journalBox();
  EXPECT_EQ(tree.read("a"), "A");
  // Removing the journal deletes it without starting the rename: a keeps its name.
  QTest::mouseClick(buttonOf(box, QStringLiteral("Remove the journal")), Qt::LeftButton);
  ASSERT_TRUE(testsupport::waitForBatch(form));
  EXPECT_FALSE(journal.exists());
  EXPECT_EQ(tree.read("a"), "A");
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

  // With the journal gone the same run renames: j_01.
  form.RenameRun();
  ASSERT_TRUE(testsupport::waitForBatch(form));
  EXPECT_EQ(tree.read("j_01"), "A");
}

TEST(BatchRecovery, ABatchOfAnotherProcessIsReportedAndLeftAlone) {
  testsupport::StateHome state;
  // A second holder takes the state folder's lock before the window exists.
  batch::StateFiles other(batch::stateFolder());
  ASSERT_EQ(other.lock(), batch::StateFiles::Lock::Taken);
  Form1 form;
  QStringList messages;
  form.setMessageHook([&](const QString &text) { messages << text; });
  form.show();
  // The window reports by a message rather than a box, and starts no batch.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }, 5000));
  EXPECT_EQ(messages.first(), batch::pendingJournal().text);
  EXPECT_EQ(form.batchController()->journalBox(), nullptr);
  EXPECT_FALSE(form.batchController()->busy());
}
