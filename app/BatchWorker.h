#pragma once

#include "batch/BatchRun.h"

#include <QObject>
#include <QTimer>
#include <atomic>
#include <functional>
#include <thread>

// Runs one blocking job of the batch engine at a time on a thread of its own
// and reports back to the thread that owns this object (the interface thread)
// by queued signals, so that the interface never waits for the file system and
// runs no event loop of its own.
class BatchWorker : public QObject {
  Q_OBJECT

public:
  // Runs on the worker thread. `options` carries the progress report and the
  // cancel flag to hand to the engine (its state folder is left empty: the
  // user's); it lives while the job runs. The job must touch no widget.
  using Job = std::function<void(const batch::RunOptions &options)>;

  explicit BatchWorker(QObject *parent = nullptr);
  // Asks a running job to stop after its current step and waits for it, so
  // that no thread outlives its owner.
  ~BatchWorker() override;

  bool busy() const { return m_thread.joinable(); }
  // Starts `job`; does nothing while another one runs.
  void start(Job job);
  // Asks the running job to stop after its current step.
  void cancel() { m_cancel = true; }

  // Tests: called on the worker thread after every step, before the step is
  // reported; stands in for a slow file system. Set only while not busy.
  void setStepHook(std::function<void(int done, int total)> hook) { m_stepHook = std::move(hook); }

signals:
  // The latest count of steps done and to do. Reports are coalesced: at most
  // one waits in the queue and at most one is sent each 50 ms, so a batch of
  // 32,767 steps neither floods the queue nor wakes the interface for each.
  // None is lost: the count of the latest step arrives at most 50 ms after
  // it, however long the next step takes, and before finished().
  void progress(int done, int total);
  // The job has returned and its thread has ended.
  void finished();

private:
  void reportAsked();
  void sendReport();
  void jobEnded();

  std::thread m_thread;
  std::atomic<bool> m_cancel{false};
  std::atomic<int> m_done{0};
  std::atomic<int> m_total{0};
  // A step's count waits to be reported: set by the worker, which then
  // queues reportAsked() unless the flag was set already; cleared here just
  // before the count is read and sent.
  std::atomic<bool> m_reportAsked{false};
  // Runs for one interval after each report; a report asked meanwhile is
  // sent when it runs out.
  QTimer m_reportClock;
  std::function<void(int, int)> m_stepHook;
};
