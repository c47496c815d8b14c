#pragma once

#include "app/BatchProgressDialog.h"
#include "app/BatchWorker.h"
#include "app/ProblemsDialog.h"
#include "batch/BatchRun.h"
#include "batch/Recovery.h"

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

class FileListBox;
class QAction;

// The window's side of a batch: the rename run of the file list, the undo of
// the last completed batch and the recovery of one that did not end. Each is
// one flow on the interface thread, without an event loop of its own:
//
//   check (worker thread: plan and preflight)
//     -> problems?  ProblemsDialog: rename the rest / cancel (nothing touched)
//     -> run (worker thread) with a BatchProgressDialog after half a second
//     -> the list follows the batch, one message reports what was not renamed.
//
// The controller is busy from the start of a flow to its end (busyChanged);
// the window locks its inputs meanwhile. Dialogs are window-modal over the
// window, shown with open() and deleted when they close. The journal and the
// undo record live in the engine's state folder.
class BatchController : public QObject {
  Q_OBJECT

public:
  // Shows one message to the user without waiting for it to be read.
  using MessageHook = std::function<void(const QString &text)>;

  // `window` holds the dialogs and the undo action; `list` is the file list
  // whose paths follow every batch. Both must outlive the controller.
  BatchController(QWidget *window, FileListBox *list, MessageHook message);
  // Stops a running batch after its current step and waits for it.
  ~BatchController() override;

  bool busy() const { return m_stage != Stage::Idle; }

  // The rename run over the list's entries, in list order. An empty list does
  // nothing; a base name the engine refuses is one message.
  void renameList(const QString &baseName, bool leadingZero);
  // Takes the last completed batch back (also the undo action).
  void undoLast();
  // Looks for a journal left behind by a batch that did not end: a pending one
  // is offered for finishing or rolling back, an unreadable one is reported
  // (and removed only if the user agrees), another process's batch is named.
  void checkJournal();

  // "Undo", Ctrl+Z in the window; enabled when an undo record is there and no
  // batch runs. Owned by the window.
  QAction *undoAction() const { return m_undo; }
  // Reads again whether an undo record is there.
  void refreshUndo();

  // The dialogs while they are open, else null; tests drive them.
  ProblemsDialog *problemsDialog() const { return m_problems; }
  BatchProgressDialog *progressDialog() const { return m_progress; }
  QMessageBox *journalBox() const { return m_journalBox; }
  // Tests: a stand-in for a slow file system (BatchWorker::setStepHook).
  BatchWorker &worker() { return m_worker; }

  // How long a batch runs before the progress dialog shows, in milliseconds.
  static constexpr int kProgressDelay = 500;

signals:
  void busyChanged(bool busy);

private:
  enum class Stage {
    Idle,
    Checking, // the plan's preflight runs on the worker
    Choosing, // a dialog waits for the user's choice; nothing runs
    Running,  // the batch or a recovery runs on the worker
  };

  void begin(Stage stage);
  void end();
  void startCheck(BatchWorker::Job job);
  void checked();
  void startRun(BatchWorker::Job job);
  void ran();
  void workerFinished();
  void showProgress();
  void closeProgress();
  void askRecovery(const batch::PendingJournal &pending);
  void askDiscard(const batch::PendingJournal &pending);
  QMessageBox *journalMessageBox(const batch::PendingJournal &pending);

  QWidget *m_window;
  FileListBox *m_list;
  MessageHook m_message;
  QAction *m_undo;
  Stage m_stage = Stage::Idle;
  QTimer m_progressClock;
  // The latest count of the running batch, for a progress dialog shown later.
  int m_done = 0;
  int m_total = 0;
  QPointer<ProblemsDialog> m_problems;
  QPointer<BatchProgressDialog> m_progress;
  QPointer<QMessageBox> m_journalBox;

  // The current flow's data: written by the worker's job while it runs, read
  // here only after finished(), so never by two threads at once.
  struct Work {
    batch::Plan plan;
    batch::Preflight check;
    QString error; // a flow that could not start (no undo record, ...)
    batch::Result result;
  } m_work;
  // Last member: destroyed first, so that its thread ends while m_work lives.
  BatchWorker m_worker;
};
