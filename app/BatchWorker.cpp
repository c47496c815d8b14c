#include "app/BatchWorker.h"

#include <chrono>

namespace {

// The progress dialog shows counts to a person; twenty a second are plenty.
constexpr auto kReportInterval = std::chrono::milliseconds(50);

} // namespace

BatchWorker::BatchWorker(QObject *parent) : QObject(parent) {
  m_reportClock.setSingleShot(true);
  m_reportClock.setInterval(kReportInterval);
  connect(&m_reportClock, &QTimer::timeout, this, [this] {
    if (m_reportAsked)
      sendReport();
  });
}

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
  m_reportAsked = false;
  m_reportClock.stop();
  m_thread = std::thread([this, job = std::move(job), hook = m_stepHook] {
    batch::RunOptions options;
    options.cancel = &m_cancel;
    options.origin = batch::Origin::Window;
    // One report asked at a time: the interface thread sends the count as it
    // is then, so a report asked while another waits carries this one too.
    options.progress = [this, &hook](int done, int total) {
      if (hook)
        hook(done, total);
      m_done = done;
      m_total = total;
      if (!m_reportAsked.exchange(true))
        QMetaObject::invokeMethod(this, &BatchWorker::reportAsked, Qt::QueuedConnection);
    };
    job(options);
    QMetaObject::invokeMethod(this, &BatchWorker::jobEnded, Qt::QueuedConnection);
  });
}

void BatchWorker::reportAsked() {
  // The first report at once, then at most one per interval (the clock sends
  // the one asked meanwhile): each report wakes the interface thread.
  if (!m_reportClock.isActive())
    sendReport();
}

void BatchWorker::sendReport() {
  // Cleared before the count is read: a step that ends after the read asks anew.
  m_reportAsked = false;
  emit progress(m_done, m_total);
  m_reportClock.start();
}

void BatchWorker::jobEnded() {
  if (m_thread.joinable())
    m_thread.join();
  // The thread has ended: the last count, if still owed, comes before the end.
  m_reportClock.stop();
  if (m_reportAsked.exchange(false))
    emit progress(m_done, m_total);
  emit finished();
}
