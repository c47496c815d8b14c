#include "app/BatchWorker.h"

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
    options.progress = [this, &hook](int done, int total) {
      if (hook)
        hook(done, total);
      m_done = done;
      m_total = total;
      if (m_progressQueued.exchange(true))
        return; // the queued report will carry this count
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
