#include "desktop/FirstFrameProbe.h"

#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

qint64 nowMicros() {
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

// The process's start in microseconds since the epoch, from the start time
// in clock ticks since boot that /proc keeps; the current time if unknown.
qint64 processStartMicros() {
  QFile stat(QStringLiteral("/proc/self/stat"));
  timespec boot{};
  if (!stat.open(QIODevice::ReadOnly) || clock_gettime(CLOCK_BOOTTIME, &boot) != 0)
    return nowMicros();
  // The command name in parentheses may hold blanks; the fields after it are
  // plain, and the start time is the 20th of them.
  const QByteArray line = stat.readAll();
  const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
  bool ok = false;
  const qint64 startTicks = fields.value(19).toLongLong(&ok);
  const long ticksPerSecond = sysconf(_SC_CLK_TCK);
  if (!ok || ticksPerSecond <= 0)
    return nowMicros();
  const qint64 sinceBootMicros = qint64(boot.tv_sec) * 1000000 + boot.tv_nsec / 1000;
  const qint64 startSinceBootMicros = startTicks * 1000000 / ticksPerSecond;
  return nowMicros() - (sinceBootMicros - startSinceBootMicros);
}

} // namespace

std::optional<qint64> FirstFrameProbe::launchFromValue(const QByteArray &value, qint64 nowMicros) {
  constexpr qint64 kHourMicros = 3600LL * 1000 * 1000;
  bool ok = false;
  const qint64 micros = value.toLongLong(&ok);
  if (!ok || micros > nowMicros || nowMicros - micros > kHourMicros)
    return std::nullopt;
  return micros;
}

FirstFrameProbe *FirstFrameProbe::install(QWidget *window) {
  if (!qEnvironmentVariableIsSet(kVariable))
    return nullptr;
  const std::optional<qint64> launch = launchFromValue(qgetenv(kVariable), nowMicros());
  return new FirstFrameProbe(window, launch ? *launch : processStartMicros());
}

FirstFrameProbe::FirstFrameProbe(QWidget *window, qint64 launchMicros)
    : QObject(window), m_launchMicros(launchMicros) {
  window->installEventFilter(this);
}

bool FirstFrameProbe::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::Paint && !m_seenPaint) {
    m_seenPaint = true;
    watched->removeEventFilter(this);
    // The paint is about to run and be flushed to the screen; the next turn
    // of the event loop comes after both.
    QTimer::singleShot(0, this, [this] { report(); });
  }
  return false;
}

void FirstFrameProbe::report() {
  const double elapsedMs = double(nowMicros() - m_launchMicros) / 1000.0;
  std::printf("first_frame_ms: %.1f\n", elapsedMs);
  std::fflush(stdout);
  // One line per window: the probe has done its work.
  deleteLater();
}
