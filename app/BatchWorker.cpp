#include "app/BatchWorker.h"

#include <chrono>

namespace {

// The progress dialog shows counts to a person; twenty a second are plenty.
constexpr auto kReportInterval = std::chrono::milliseconds(50);

} // namespace

BatchWorker::BatchWorker(QObject *parent) : QObject(parent) {}

BatchWorker::~BatchWorker() {
  m_cancel = true;
  if (m_thread.joinable())
    m_thread.join();
  // Reports still queued for this object are dropped with it.
}

void BatchWorker::start(Job job) {
  if (busy())
    return;
  m_cancel = false;
  m_done = 0;
  m_total = 0;
  m_progressQueued = false;
  m_thread = std::thread([this, job = std::move(job), hook = m_stepHook] {
    batch::RunOptions options;
    options.cancel = &m_cancel;
    options.origin = batch::Origin::Window;
    // The first report at once, then at most one per interval: each report
    // wakes the interface thread, which would otherwise wake for every step.
    auto nextReport = std::chrono::steady_clock::time_point();
    options.progress = [this, &hook, &nextReport](int done, int total) {
      if (hook)
        hook(done, total);
      m_done = done;
      m_total = total;
      const auto now = std::chrono::steady_clock::now();
      if (now < nextReport || m_progressQueued.exchange(true))
        return; // a later report (or the queued one) will carry this count
      nextReport = now + kReportInterval;
      QMetaObject::invokeMethod(
          this,
          [this] {
            m_progressQueued = false;
            emit progress(m_done, m_total);
          },
          Qt::QueuedConnection);
    };
    job(options);
    QMetaObject::invokeMethod(this, &BatchWorker::jobEnded, Qt::QueuedConnection);
  });
}

void BatchWorker::jobEnded() {
  if (m_thread.joinable())
    m_thread.join();
  emit finished();
}
