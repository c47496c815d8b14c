#include "desktop/FirstFrameProbe.h"

#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>
#include <chrono>
#include <gtest/gtest.h>

namespace {

qint64 nowMicros() {
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

TEST(FirstFrameProbe, TakesOnlyARecentLaunchTimeFromTheVariable) {
  const qint64 now = 1'800'000'000'000'000;
  const struct {
    QByteArray value;
    std::optional<qint64> launch;
  } cases[] = {
      {QByteArray::number(now - 250'000), now - 250'000},
      {QByteArray::number(now), now},
      {"1", std::nullopt},                                    // "on", not a time
      {"", std::nullopt},                                     // set but empty
      {"yes", std::nullopt},                                  // not a number
      {QByteArray::number(now + 5), std::nullopt},            // in the future
      {QByteArray::number(now - 7'200'000'000), std::nullopt} // two hours ago: stale
  };
  for (const auto &c : cases)
    EXPECT_EQ(FirstFrameProbe::launchFromValue(c.value, now), c.launch) << c.value.constData();
}

// With the variable naming a launch 300 ms ago, the first shown frame prints
// one line with at least that time; the probe then ends, so later paints
// cannot print more.
TEST(FirstFrameProbe, PrintsTheTimeOnceAfterTheFirstPaint) {
  qputenv(FirstFrameProbe::kVariable, QByteArray::number(nowMicros() - 300'000));
  testing::internal::CaptureStdout();
  {
    QWidget window;
    window.resize(200, 100);
    QPointer<FirstFrameProbe> probe = FirstFrameProbe::install(&window);
    EXPECT_FALSE(probe.isNull());
    window.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return probe.isNull(); }));
    window.repaint();
  }
  const QString out = QString::fromStdString(testing::internal::GetCapturedStdout());
  qunsetenv(FirstFrameProbe::kVariable);

  const QRegularExpression line(QStringLiteral("^first_frame_ms: (\\d+\\.\\d)\\n$"));
  const QRegularExpressionMatch match = line.match(out);
  ASSERT_TRUE(match.hasMatch()) << out.toStdString();
  const double ms = match.captured(1).toDouble();
  EXPECT_GE(ms, 300.0);
  EXPECT_LT(ms, 60'000.0);
}

// Without the variable nothing watches the window, so nothing can print.
TEST(FirstFrameProbe, StaysSilentWithoutTheVariable) {
  qunsetenv(FirstFrameProbe::kVariable);
  testing::internal::CaptureStdout();
  QWidget window;
  EXPECT_EQ(FirstFrameProbe::install(&window), nullptr);
  EXPECT_TRUE(window.children().isEmpty());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}
