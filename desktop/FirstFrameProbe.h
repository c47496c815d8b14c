#pragma once

#include <QObject>
#include <optional>

class QWidget;

// Reports how long the program took to show its first frame, for the startup
// benchmark (bench/startup.sh). Inert unless the environment variable
// SEQ_FIRST_FRAME_PROBE is set. Then, once the window's first paint has been
// flushed, it prints one line "first_frame_ms: <milliseconds>" on standard
// output, measured from the launch: the variable's value when it is a time in
// microseconds since the epoch within the last hour (what bash gives as
// ${EPOCHREALTIME/./}), otherwise (SEQ_FIRST_FRAME_PROBE=1) the process's start
// as the system records it (Linux, in 10 ms steps).
class FirstFrameProbe : public QObject {
public:
  static constexpr const char *kVariable = "SEQ_FIRST_FRAME_PROBE";

  // Watches `window`, a top-level widget, when the variable is set, and
  // returns the probe; null (nothing watches) when it is not. The probe is
  // the window's child; it ends once it has reported, or with the window.
  static FirstFrameProbe *install(QWidget *window);

  // The launch in microseconds since the epoch that `value` names, if it
  // names one: a decimal number of microseconds no later than `nowMicros`
  // and at most an hour before it.
  static std::optional<qint64> launchFromValue(const QByteArray &value, qint64 nowMicros);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  FirstFrameProbe(QWidget *window, qint64 launchMicros);
  void report();

  qint64 m_launchMicros;
  bool m_seenPaint = false;
};
