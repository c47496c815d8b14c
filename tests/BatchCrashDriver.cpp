// Runs one batch with the engine, as the window would, so that the crash
// test can kill it mid-run: with SEQ_FAULT_KILL_AFTER=k (test builds only) the
// engine sends itself SIGKILL after its k-th rename.
//   BatchCrashDriver STATE_DIR LIST_FILE BASE_NAME LEADING_ZERO(0|1)
// LIST_FILE holds the entries' native paths, each ended by a NUL byte.
// Exit status: 0 when the batch ran to its end, 2 on bad arguments, 3 when the
// run refused to start.
#include "batch/BatchRun.h"

#include <QFile>
#include <cstdio>

int main(int argc, char **argv) {
  if (argc != 5)
    return 2;
  QFile listFile(QFile::decodeName(argv[2]));
  if (!listFile.open(QIODevice::ReadOnly))
    return 2;
  QVector<QByteArray> entries;
  for (const QByteArray &entry : listFile.readAll().split('\0')) {
    if (!entry.isEmpty())
      entries.push_back(entry);
  }
  const batch::Plan plan =
      batch::planRename(entries, QString::fromUtf8(argv[3]), argv[4][0] == '1');
  batch::RunOptions options;
  options.stateDir = QFile::decodeName(argv[1]);
  // Checked once and run at once, as the window does.
  const batch::Result result = batch::runPreflighted(plan, batch::preflight(plan), options);
  if (result.error != batch::RunError::None) {
    std::fprintf(stderr, "%s\n", qPrintable(result.errorText));
    return 3;
  }
  return 0;
}
