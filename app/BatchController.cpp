/*
 * Runs each batch flow as a small state machine on the interface thread, with m_stage naming where
 * the flow stands. renameList and undoLast start a check job on the worker, and workerFinished
 * sends the job's end to checked() or ran() by stage. checked() runs at once, asks the user
 * through the problems dialog, or stops with one message. The journal flows enter through
 * checkJournal and either go straight to a run or end. begin() and end() bracket every flow;
 * m_work carries one flow's plan, check and result between the worker's job and these handlers.
 */
#include "app/BatchController.h"

#include "app/BatchProgressDialog.h"
#include "app/FileListBox.h"
#include "app/ProblemsDialog.h"
#include "batch/Undo.h"

#include <QAction>
#include <QMessageBox>
#include <QPushButton>

BatchController::BatchController(QWidget *window, FileListBox *list, MessageHook message)
    : QObject(window), m_window(window), m_list(list), m_message(std::move(message)) {
  // Parented to the window so the window owns it; WindowShortcut keeps Ctrl+Z tied to this window.
  m_undo = new QAction(tr("Undo the last rename"), window);
  m_undo->setShortcut(QKeySequence::Undo);
  m_undo->setShortcutContext(Qt::WindowShortcut);
  window->addAction(m_undo);
  connect(m_undo, &QAction::triggered, this, &BatchController::undoLast);

  m_progressClock.setSingleShot(true);
  m_progressClock.setInterval(kProgressDelay);
  connect(&m_progressClock, &QTimer::timeout, this, &BatchController::showProgress);
  connect(&m_worker, &BatchWorker::finished, this, &BatchController::workerFinished);
  // The latest counts are kept even with no dialog up, so a dialog that showProgress opens later
  // starts from them instead of from zero.
  connect(&m_worker, &BatchWorker::progress, this, [this](int done, int total) {
    m_done = done;
    m_total = total;
    if (m_progress)
      m_progress->showCount(done, total);
  });
  // Starts enabled only if an undo record is already there.
  refreshUndo();
}

BatchController::~BatchController() = default;

void BatchController::refreshUndo() {
  m_undo->setEnabled(!busy() && batch::undoAvailable());
}

// Resets the counts so a later progress dialog never shows the previous flow's numbers.
void BatchController::begin(Stage stage) {
  m_stage = stage;
  m_done = m_total = 0;
  m_undo->setEnabled(false);
  emit busyChanged(true);
}

// The clock is stopped so a pending timeout cannot open a dialog after the flow. The stage goes
// Idle before refreshUndo, which reads busy(); in the other order the undo action would stay
// disabled.
void BatchController::end() {
  m_progressClock.stop();
  closeProgress();
  m_stage = Stage::Idle;
  refreshUndo();
  emit busyChanged(false);
}

void BatchController::renameList(const QString &baseName, bool leadingZero) {
  if (busy())
    return;
  const QList<QByteArray> entries = m_list->nativePaths();
  if (entries.isEmpty())
    return;
  batch::Plan plan = batch::planRename(entries, baseName, leadingZero);
  // A refused base name stops here on the interface thread, before begin(), so the controller
  // never turns busy.
  if (!plan.baseNameError.isEmpty()) {
    m_message(plan.baseNameError);
    return;
  }
  // Cleared so no plan, check, error or result of an earlier flow carries over.
  m_work = Work();
  m_work.plan = std::move(plan);
  startCheck([this](const batch::RunOptions &) { m_work.check = batch::preflight(m_work.plan); });
}

void BatchController::undoLast() {
  if (busy())
    return;
  m_work = Work();
  startCheck([this](const batch::RunOptions &) {
    // If planUndo fails, m_work.error is set and check stays default; checked() reports the error
    // first.
    if (batch::planUndo(&m_work.plan, &m_work.error))
      m_work.check = batch::preflight(m_work.plan);
  });
}

void BatchController::startCheck(BatchWorker::Job job) {
  begin(Stage::Checking);
  m_worker.start(std::move(job));
  m_progressClock.start();
}

void BatchController::startRun(BatchWorker::Job job) {
  // No begin() here: a run follows a check or a journal box, both of which already made the
  // controller busy.
  m_stage = Stage::Running;
  m_worker.start(std::move(job));
  // Half a second from the run's own start; a dialog already up stays.
  if (!m_progress)
    m_progressClock.start();
}

void BatchController::workerFinished() {
  if (m_stage == Stage::Checking)
    checked();
  else if (m_stage == Stage::Running)
    ran();
}

void BatchController::checked() {
  // The worker was cancelled along with the dialog; the check touches no file, so ending is
  // enough.
  if (m_progress && m_progress->cancelRequested()) {
    end(); // cancelled before anything was touched
    return;
  }
  const batch::Preflight &check = m_work.check;
  QString refusal = m_work.error;
  // A flow that could not start wins; else the first problem names why the check is not runnable.
  if (refusal.isEmpty() && !check.runnable)
    refusal = check.problems.value(0).text;
  if (!refusal.isEmpty()) {
    end();
    m_message(refusal);
    return;
  }
  // The run skips what the check found; a check that is no longer fresh (the
  // user took time over the dialog) is taken again by the run itself.
  const auto run = [this] {
    startRun([this](const batch::RunOptions &options) {
      m_work.result = batch::runPreflighted(m_work.plan, m_work.check, options);
    });
  };
  if (check.clean()) {
    run();
    return;
  }
  // The progress dialog is closed and its clock stopped so it cannot appear over the problems
  // dialog; showProgress also ignores Choosing.
  m_stage = Stage::Choosing;
  m_progressClock.stop();
  closeProgress();
  m_problems = new ProblemsDialog(check.problems, m_work.plan.size(), m_window);
  m_problems->setAttribute(Qt::WA_DeleteOnClose);
  // The dialog is gone for the flow once it has closed, though Qt deletes it later.
  connect(m_problems, &QDialog::finished, this, [this, run](int choice) {
    // Cleared first, so problemsDialog() reads null once the choice is made.
    m_problems = nullptr;
    if (choice == QDialog::Accepted)
      run();
    else
      end();
  });
  m_problems->open();
}

void BatchController::ran() {
  // Moved out before end(): end() emits busyChanged(false), after which a new flow may reset
  // m_work.
  const batch::Result result = std::move(m_work.result);
  m_work = Work();
  end();
  switch (result.error) {
  case batch::RunError::None:
    break;
  case batch::RunError::JournalPending:
    // end() has already run, so checkJournal's busy guard lets the recovery offer through.
    checkJournal(); // recovery first; the journal's own offer says what it is
    return;
  default:
    m_message(result.errorText);
    return;
  }
  // The list follows the batch, also after an undo or a recovery, when it may
  // hold paths that were no entries of it.
  const batch::MovedPaths moved = result.moved();
  if (!moved.isEmpty()) {
    QList<QByteArray> paths = m_list->nativePaths();
    // One output path per listed path, so replaceNativePaths gets the count() entries it requires.
    for (QByteArray &path : paths)
      path = moved.now(path);
    m_list->replaceNativePaths(paths);
  }
  const QString report = result.report();
  if (!report.isEmpty())
    m_message(report);
}

void BatchController::showProgress() {
  // Guards against a timeout that arrives after the flow has moved on or already has a dialog.
  if (m_progress || (m_stage != Stage::Checking && m_stage != Stage::Running))
    return;
  m_progress = new BatchProgressDialog(m_window);
  if (m_stage == Stage::Checking)
    m_progress->showWaiting(tr("Checking the entries…"));
  else if (m_total > 0)
    m_progress->showCount(m_done, m_total);
  else
    m_progress->showWaiting(tr("Renaming…"));
  // Cancel only asks the worker to stop; the dialog stays until end() closes it.
  connect(m_progress, &BatchProgressDialog::cancelClicked, &m_worker, &BatchWorker::cancel);
  m_progress->open();
}

void BatchController::closeProgress() {
  if (!m_progress)
    return;
  // hide() takes it off the screen at once, while deleteLater waits for the event loop; nulling
  // the pointer lets the flow treat it as gone right away.
  m_progress->hide();
  m_progress->deleteLater();
  m_progress = nullptr;
}

void BatchController::checkJournal() {
  if (busy())
    return;
  const batch::PendingJournal pending = batch::pendingJournal();
  switch (pending.state) {
  case batch::JournalState::None:
    return;
  case batch::JournalState::Running:
    m_message(pending.text);
    return;
  case batch::JournalState::Unreadable:
    askDiscard(pending);
    return;
  case batch::JournalState::Pending:
    askRecovery(pending);
    return;
  }
}

QMessageBox *BatchController::journalMessageBox(const batch::PendingJournal &pending) {
  // Makes the controller busy while the box waits, so no other flow can start over a pending
  // journal.
  begin(Stage::Choosing);
  m_journalBox = new QMessageBox(QMessageBox::Question, QStringLiteral("seqrename"), pending.text,
                                 QMessageBox::NoButton, m_window);
  m_journalBox->setAttribute(Qt::WA_DeleteOnClose);
  m_journalBox->setWindowModality(Qt::WindowModal);
  return m_journalBox;
}

void BatchController::askRecovery(const batch::PendingJournal &pending) {
  QMessageBox *box = journalMessageBox(pending);
  // Two actions and no escape: the box closes only by a choice, so the batch
  // is never left half done by a stray Escape.
  QPushButton *finish = box->addButton(tr("Finish the batch"), QMessageBox::ActionRole);
  QPushButton *rollBack = box->addButton(tr("Roll it back"), QMessageBox::ActionRole);
  connect(box, &QMessageBox::buttonClicked, this, [this, finish, rollBack](QAbstractButton *b) {
    // Any other button leaves the box waiting for one of the two choices.
    if (b != finish && b != rollBack)
      return;
    m_journalBox = nullptr;
    // The run's result lands in a fresh m_work, which ran() reads.
    m_work = Work();
    const batch::RecoveryAction action =
        b == finish ? batch::RecoveryAction::Finish : batch::RecoveryAction::RollBack;
    startRun([this, action](const batch::RunOptions &options) {
      m_work.result = batch::recover(action, options);
    });
  });
  box->open();
}

void BatchController::askDiscard(const batch::PendingJournal &pending) {
  QMessageBox *box = journalMessageBox(pending);
  box->setIcon(QMessageBox::Warning);
  box->setInformativeText(
      tr("No batch can run while it is there. Remove it? No file is touched: only the journal "
         "is removed, and the files stay where they are now."));
  QPushButton *remove = box->addButton(tr("Remove the journal"), QMessageBox::DestructiveRole);
  QPushButton *keep = box->addButton(tr("Keep it"), QMessageBox::RejectRole);
  // Both Enter and Escape keep the journal, so removing it takes an explicit click.
  box->setDefaultButton(keep);
  box->setEscapeButton(keep);
  connect(box, &QMessageBox::buttonClicked, this, [this, remove](QAbstractButton *b) {
    m_journalBox = nullptr;
    // The flow ends before discardJournal, which runs here on the interface thread; a failure is
    // one message.
    end();
    if (b != remove)
      return;
    const QString error = batch::discardJournal();
    if (!error.isEmpty())
      m_message(error);
  });
  box->open();
}
