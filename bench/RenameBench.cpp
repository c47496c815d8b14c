// Times the rename run over 32,767 empty files against a bare loop of
// renameat2 calls, and the intake of a 32,767-path drop against a bare
// QListWidget::addItems of the same paths. Prints "name: value" lines.
#include "app/FileListBox.h"
#include "app/FileListIntake.h"
#include "app/Form1.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kCount = filelistintake::kMaxEntries;
constexpr int kRounds = 3;

// Creates `count` empty files "f<i>.dat" in `folder`; returns their paths.
QStringList makeFiles(const QString &folder, int count) {
  QDir().mkpath(folder);
  QStringList paths;
  paths.reserve(count);
  for (int i = 0; i < count; ++i) {
    paths << QStringLiteral("%1/f%2.dat").arg(folder).arg(i);
    const int fd = ::open(QFile::encodeName(paths.last()).constData(), O_CREAT | O_WRONLY, 0644);
    if (fd >= 0)
      ::close(fd);
  }
  return paths;
}

double timeRenameRun(const QString &folder) {
  Form1 form;
  form.setMessageHook([](const QString &text) { std::fprintf(stderr, "%s\n", qPrintable(text)); });
  form.List1->addEntries(makeFiles(folder, kCount));
  form.RenameText1->setPlainText(QStringLiteral("bench"));
  QElapsedTimer timer;
  timer.start();
  form.RenameRun();
  return timer.nsecsElapsed() / 1e6;
}

double timeBareLoop(const QString &folder) {
  makeFiles(folder, kCount);
  const QByteArray dir = QFile::encodeName(folder);
  char from[4096];
  char to[4096];
  QElapsedTimer timer;
  timer.start();
  for (int i = 0; i < kCount; ++i) {
    std::snprintf(from, sizeof from, "%s/f%d.dat", dir.constData(), i);
    std::snprintf(to, sizeof to, "%s/bench_%02d.dat", dir.constData(), i + 1);
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) != 0)
      std::perror("renameat2");
  }
  return timer.nsecsElapsed() / 1e6;
}

double timeDrop(const QMimeData &data) {
  Form1 form;
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QElapsedTimer timer;
  timer.start();
  QCoreApplication::sendEvent(form.List1->viewport(), &enter);
  QCoreApplication::sendEvent(form.List1->viewport(), &drop);
  const double ms = timer.nsecsElapsed() / 1e6;
  if (form.List1->count() != kCount)
    std::fprintf(stderr, "drop took %d entries\n", form.List1->count());
  return ms;
}

double timeAddItems(const QStringList &paths) {
  QListWidget list;
  QElapsedTimer timer;
  timer.start();
  list.addItems(paths);
  return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QTemporaryDir dir;

  double run = 1e300, bare = 1e300;
  for (int round = 0; round < kRounds; ++round) {
    run = std::min(run, timeRenameRun(dir.filePath(QStringLiteral("run%1").arg(round))));
    bare = std::min(bare, timeBareLoop(dir.filePath(QStringLiteral("bare%1").arg(round))));
  }

  QStringList paths;
  QList<QUrl> urls;
  for (int i = 0; i < kCount; ++i) {
    paths
        << QStringLiteral("/home/user/pictures/holiday 2024/IMG_%1.JPG").arg(i, 5, 10, QChar('0'));
    urls << QUrl::fromLocalFile(paths.last());
  }
  QMimeData data;
  data.setUrls(urls);
  double intake = 1e300, addItems = 1e300;
  for (int round = 0; round < 5; ++round) {
    intake = std::min(intake, timeDrop(data));
    addItems = std::min(addItems, timeAddItems(paths));
  }

  std::printf("rename_run_ratio: %.3f\n", run / bare);
  std::printf("drop_intake_ms: %.1f\n", intake);
  std::printf("drop_intake_ratio: %.3f\n", intake / addItems);
  std::fprintf(stderr, "rename run %.1f ms, bare loop %.1f ms, addItems %.1f ms\n", run, bare,
               addItems);
  return 0;
}
