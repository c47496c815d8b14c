// Times the rename run over 32,767 empty files against a bare loop of
// renameat2 calls; the batch engine's run of the same files (preflight,
// journal flushed to disk, undo record) and of a batch that is one big cycle
// (every file takes the next one's name) against the same bare loop; and the
// intake of a 32,767-path drop against a bare QListWidget::addItems of the
// same paths. Prints "name: value" lines.
#include "app/BatchController.h"
#include "app/FileListBox.h"
#include "app/FileListIntake.h"
#include "app/Form1.h"
#include "batch/BatchRun.h"
#include "batch/Naming.h"
#include "platform/NativePath.h"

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
  // The batch runs on a worker thread and reports its end by a queued signal.
  while (form.batchController()->busy())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return timer.nsecsElapsed() / 1e6;
}

// The window's way: the preflight shown before the run, then the run, which
// checks again, writes and flushes the journal and keeps it as undo record.
double timeEngineRun(const QStringList &paths, const QString &stateDir) {
  QVector<QByteArray> entries;
  entries.reserve(paths.size());
  for (const QString &path : paths)
    entries.push_back(nativepath::fromString(path));
  QElapsedTimer timer;
  timer.start();
  const batch::Plan plan = batch::planRename(entries, QStringLiteral("bench"), true);
  const batch::Preflight check = batch::preflight(plan);
  batch::RunOptions options;
  options.stateDir = stateDir;
  const batch::Result result = batch::runPreflighted(plan, check, options);
  const double ms = timer.nsecsElapsed() / 1e6;
  if (!check.clean() || result.count(batch::Outcome::Renamed) != paths.size())
    std::fprintf(stderr, "engine run: %s\n", qPrintable(result.report() + result.errorText));
  return ms;
}

double timeSafeRun(const QString &folder, const QString &stateDir) {
  return timeEngineRun(makeFiles(folder, kCount), stateDir);
}

// Files named bench_<n> where the list puts them so that entry i's new name
// bench_<i+1> is the next entry's name: one cycle through all files.
double timeCycleRun(const QString &folder, const QString &stateDir) {
  QDir().mkpath(folder);
  QStringList paths;
  paths.reserve(kCount);
  for (int i = 0; i < kCount; ++i) {
    const int position = (i + 1) % kCount + 1;
    paths << QStringLiteral("%1/bench_%2.dat")
                 .arg(folder)
                 .arg(position, position < 10 ? 2 : 1, 10, QLatin1Char('0'));
    const int fd = ::open(QFile::encodeName(paths.last()).constData(), O_CREAT | O_WRONLY, 0644);
    if (fd >= 0)
      ::close(fd);
  }
  return timeEngineRun(paths, stateDir);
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

// A drop from another program as the platform hands it over: the
// text/uri-list comes as the bytes the other program sent. (A plain QMimeData
// given those bytes would keep them as QUrl objects and encode them anew on
// every read, work that no real drop does.)
class ForeignDropData : public QMimeData {
public:
  explicit ForeignDropData(QByteArray uriList) : m_uriList(std::move(uriList)) {}
  QStringList formats() const override { return {QStringLiteral("text/uri-list")}; }

protected:
  QVariant retrieveData(const QString &mimeType, QMetaType) const override {
    return mimeType == QLatin1String("text/uri-list") ? QVariant(m_uriList) : QVariant();
  }

private:
  QByteArray m_uriList;
};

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
  QTemporaryDir dir;
  // The window's batches keep their journal and undo record here, not in the
  // user's own state folder.
  qputenv("XDG_STATE_HOME", QFile::encodeName(dir.filePath(QStringLiteral("xdg-state"))));
  QApplication app(argc, argv);

  const QString state = dir.filePath(QStringLiteral("state"));
  double run = 1e300, bare = 1e300, safe = 1e300, cycle = 1e300;
  for (int round = 0; round < kRounds; ++round) {
    run = std::min(run, timeRenameRun(dir.filePath(QStringLiteral("run%1").arg(round))));
    bare = std::min(bare, timeBareLoop(dir.filePath(QStringLiteral("bare%1").arg(round))));
    safe = std::min(safe, timeSafeRun(dir.filePath(QStringLiteral("safe%1").arg(round)), state));
    cycle =
        std::min(cycle, timeCycleRun(dir.filePath(QStringLiteral("cycle%1").arg(round)), state));
  }

  // A drop from another program arrives as the bytes of a text/uri-list,
  // which is what the list reads.
  QStringList paths;
  QByteArray uriList;
  for (int i = 0; i < kCount; ++i) {
    paths
        << QStringLiteral("/home/user/pictures/holiday 2024/IMG_%1.JPG").arg(i, 5, 10, QChar('0'));
    uriList += QUrl::fromLocalFile(paths.last()).toEncoded() + "\r\n";
  }
  const ForeignDropData data(uriList);
  double intake = 1e300, addItems = 1e300;
  for (int round = 0; round < 5; ++round) {
    intake = std::min(intake, timeDrop(data));
    addItems = std::min(addItems, timeAddItems(paths));
  }

  std::printf("rename_run_ratio: %.3f\n", run / bare);
  std::printf("safe_rename_ratio: %.3f\n", safe / bare);
  std::printf("cycle_rename_ratio: %.3f\n", cycle / bare);
  std::printf("drop_intake_ms: %.1f\n", intake);
  std::printf("drop_intake_ratio: %.3f\n", intake / addItems);
  std::fprintf(stderr,
               "rename run %.1f ms, bare loop %.1f ms, engine run %.1f ms, cycle run %.1f ms, "
               "addItems %.1f ms\n",
               run, bare, safe, cycle, addItems);
  return 0;
}
