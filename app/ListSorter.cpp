/*
 * sort() snapshots the list's paths into m_work, sets the busy cursor, emits busyChanged and hands
 * the key reading and ordering to BatchWorker. A single-shot clock opens the progress dialog if
 * the sort is still busy half a second later. Progress counts arrive as signals. workerFinished()
 * applies the order only if the sort was not cancelled and the list still matches the snapshot;
 * end() then removes the dialog, the cursor and the busy state. m_busy lets only one sort run at a
 * time.
 */
#include "app/ListSorter.h"

#include "app/FileListBox.h"
#include "order/ListOrder.h"

#include <QGuiApplication>
#include <algorithm>
#include <thread>

ListSorter::ListSorter(QWidget *window, FileListBox *list)
    : QObject(window), m_window(window), m_list(list), m_reader(&order::readKeys) {
  // Single shot: a sort that ends sooner stops the clock in end(), and no dialog appears.
  m_progressClock.setSingleShot(true);
  m_progressClock.setInterval(kProgressDelay);
  connect(&m_progressClock, &QTimer::timeout, this, &ListSorter::showProgress);
  connect(&m_worker, &BatchWorker::finished, this, &ListSorter::workerFinished);
  // Counts are kept even while no dialog exists, so that showProgress() can start from the latest
  // one.
  connect(&m_worker, &BatchWorker::progress, this, [this](int done, int total) {
    m_done = done;
    m_total = total;
    if (m_progress)
      m_progress->showCount(done, total);
  });
}

// Undoes the override cursor pushed by sort(). Override cursors stack, so each set needs exactly
// one restore.
ListSorter::~ListSorter() {
  if (m_busy)
    QGuiApplication::restoreOverrideCursor();
}

void ListSorter::sort(order::Key key) {
  // A list with fewer than two entries has no order to change; neither busyChanged nor finished is
  // emitted.
  if (m_busy || m_list->count() < 2)
    return;
  m_busy = true;
  m_done = m_total = 0;
  m_work = Work();
  m_work.paths = m_list->nativePaths();
  m_work.key = key;
  QGuiApplication::setOverrideCursor(Qt::BusyCursor);
  emit busyChanged(true);
  // The job reads m_work on the worker thread; the interface thread leaves it alone until finished
  // arrives.
  m_worker.start([this, reader = m_reader](const batch::RunOptions &run) {
    order::ReadOptions options;
    options.cancel = run.cancel;
    options.progress = run.progress;
    // One core is left to the interface thread, so that it is never kept
    // waiting for a turn while every core reads.
    options.threads = std::max(1, int(std::thread::hardware_concurrency()) - 1);
    const order::KeyList keys = reader(m_work.paths, m_work.key, options);
    m_work.cancelled = keys.cancelled;
    if (!keys.cancelled)
      m_work.order = listorder::byKeys(m_work.paths, m_work.key, keys.keys);
  });
  m_progressClock.start();
}

void ListSorter::workerFinished() {
  bool applied = false;
  // A Cancel click that arrives after the reader has finished still discards the order.
  if (!m_work.cancelled && !(m_progress && m_progress->cancelRequested())) {
    // The window was locked while the keys were read: the list holds the
    // entries the order was worked out for.
    const bool unchanged = m_list->nativePaths() == m_work.paths;
    Q_ASSERT(unchanged);
    // Where Q_ASSERT compiles to nothing, this check still keeps a stale or short order off the
    // list.
    if (unchanged && m_work.order.size() == m_work.paths.size()) {
      m_list->applyOrder(m_work.order);
      applied = true;
    }
  }
  m_work = Work();
  end();
  emit finished(applied);
}

void ListSorter::end() {
  m_progressClock.stop();
  if (m_progress) {
    m_progress->hide();
    // deleteLater() destroys the dialog once control is back in the event loop; the QPointer is
    // cleared at once.
    m_progress->deleteLater();
    m_progress = nullptr;
  }
  m_busy = false;
  QGuiApplication::restoreOverrideCursor();
  emit busyChanged(false);
}

void ListSorter::showProgress() {
  // The clock may fire after the sort has ended, or while the dialog is already open.
  if (!m_busy || m_progress)
    return;
  m_progress = new BatchProgressDialog(m_window);
  if (m_total > 0) {
    m_progress->showCount(m_done, m_total);
  } else {
    switch (m_work.key) {
    case order::Key::Name:
      m_progress->showWaiting(tr("Sorting…"));
      break;
    case order::Key::Time:
      m_progress->showWaiting(tr("Reading modification times…"));
      break;
    case order::Key::Taken:
      m_progress->showWaiting(tr("Reading the dates taken…"));
      break;
    case order::Key::Size:
      m_progress->showWaiting(tr("Reading sizes…"));
      break;
    }
  }
  // Cancel only asks the worker to stop. The result still comes back through workerFinished(),
  // which then finds cancelRequested().
  connect(m_progress, &BatchProgressDialog::cancelClicked, &m_worker, &BatchWorker::cancel);
  m_progress->open();
}
