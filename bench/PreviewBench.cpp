// The cost of the preview and of list editing with a full list of 32,767
// real files: the rename button's summary (which runs the preflight), one
// entry's tooltip and a keystroke in the base-name box (sorting: SortBench).
// Prints "name: value" lines.
#include "app/FileListBox.h"
#include "app/FileListIntake.h"
#include "app/Form1.h"
#include "app/RenamePreview.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <unistd.h>

namespace {

constexpr int kCount = filelistintake::kMaxEntries;

// Best of `rounds` runs of `work`, in milliseconds.
double bestOf(int rounds, const std::function<void()> &work) {
  double best = 1e300;
  for (int round = 0; round < rounds; ++round) {
    QElapsedTimer timer;
    timer.start();
    work();
    best = std::min(best, timer.nsecsElapsed() / 1e6);
  }
  return best;
}

} // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QTemporaryDir dir;
  const QString folder =
      dir.filePath(QStringLiteral("pictures from the summer holiday by the sea"));
  QDir().mkpath(folder);
  QList<QByteArray> paths;
  paths.reserve(kCount);
  for (int i = 0; i < kCount; ++i) {
    paths << QFile::encodeName(
        QDir(folder).filePath(QStringLiteral("IMG_%1.JPG").arg((i * 7919) % kCount)));
    const int fd = ::open(paths.last().constData(), O_CREAT | O_WRONLY, 0644);
    if (fd >= 0)
      ::close(fd);
  }

  Form1 form;
  form.setMessageHook([](const QString &text) { std::fprintf(stderr, "%s\n", qPrintable(text)); });
  form.openPaths(paths);
  form.RenameText1->setPlainText(QStringLiteral("holiday"));
  const auto summary = [&] {
    return renamepreview::batchText(form.List1->nativePaths(), form.RenameText1->toPlainText(),
                                    form.Option3->isChecked());
  };
  const double summaryMs = bestOf(3, [&] { summary(); });
  const double entryMs = bestOf(5, [&] {
    form.List1->model()->data(form.List1->model()->index(kCount / 2, 0), Qt::ToolTipRole);
  });
  form.show();
  const double keystrokeMs = bestOf(5, [&] {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(form.RenameText1, &press);
    QCoreApplication::processEvents();
  });
  std::fprintf(stderr, "%s\n", qPrintable(summary()));

  std::printf("preview_summary_ms: %.1f\n", summaryMs);
  std::printf("preview_entry_us: %.1f\n", entryMs * 1000);
  std::printf("base_name_keystroke_ms: %.2f\n", keystrokeMs);
  return 0;
}
