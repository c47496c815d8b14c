#pragma once

#include "app/BatchProgressDialog.h"
#include "app/BatchWorker.h"
#include "order/KeyReader.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVector>
#include <functional>

class FileListBox;

// Sorts the window's file list by a key that has to be read from the disk
// (a modification time, a date taken, a size; names too, for one way of
// working), without the interface ever waiting for the disk:
//
//   sort(key) -> busy: the window locks its inputs, the cursor shows work
//     -> the keys are read and the order worked out on a worker thread, with
//        a BatchProgressDialog (Cancel) after half a second
//     -> the list takes the order, or stays as it was when cancelled.
//
// While busy, the list cannot change (the window is locked), so the order
// fits the entries it was worked out for; this is checked before it is
// applied. No event loop of its own; the dialog is shown with open().
class ListSorter : public QObject {
  Q_OBJECT

public:
  // Reads the keys (order::readKeys by default); runs on the worker thread.
  using KeyReader = std::function<order::KeyList(const QList<QByteArray> &paths, order::Key key,
                                                 const order::ReadOptions &options)>;

  // `window` holds the progress dialog; `list` is sorted. Both must outlive
  // the sorter.
  ListSorter(QWidget *window, FileListBox *list);
  // Cancels a running sort and waits for its thread.
  ~ListSorter() override;

  bool busy() const { return m_busy; }
  // Sorts the list by `key`, ascending; returns at once. Does nothing while
  // a sort runs or when the list has fewer than two entries.
  void sort(order::Key key);

  // Tests: a stand-in for a slow disk. Set only while not busy.
  void setKeyReader(KeyReader reader) { m_reader = std::move(reader); }
  // The progress dialog while it is open, else null.
  BatchProgressDialog *progressDialog() const { return m_progress; }

  // How long a sort runs before the progress dialog shows, in milliseconds.
  static constexpr int kProgressDelay = 500;

signals:
  void busyChanged(bool busy);
  // A sort has ended: `applied` when the list took the order (which may be
  // the one it had), false when it was cancelled.
  void finished(bool applied);

private:
  void workerFinished();
  void showProgress();
  void end();

  QWidget *m_window;
  FileListBox *m_list;
  KeyReader m_reader;
  bool m_busy = false;
  QTimer m_progressClock;
  int m_done = 0;
  int m_total = 0;
  QPointer<BatchProgressDialog> m_progress;

  // The running sort's data: the worker's job writes `order` and `cancelled`
  // while it runs; read here only after finished().
  struct Work {
    QList<QByteArray> paths; // the list's entries when the sort began
    order::Key key = order::Key::Name;
    QVector<int> order;
    bool cancelled = false;
  } m_work;
  // Last member: destroyed first, so that its thread ends while m_work lives.
  BatchWorker m_worker;
};
