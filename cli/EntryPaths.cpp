/*
 * Prepares a command-line batch's paths in two forms: absolute ones for the engine and the form
 * the user typed for display. It also reads and splits the path list from standard input. The
 * constructor resolves each path against the current folder and records which paths were relative.
 * shown() then strips that same prefix again for output.
 */
#include "cli/EntryPaths.h"

#include <QCoreApplication>
#include <QString>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace cli {

EntryPaths::EntryPaths(const QVector<QByteArray> &given, const QByteArray &currentFolder)
    : prefix_(currentFolder.endsWith('/') ? currentFolder : currentFolder + '/') {
  absolute_.reserve(given.size());
  relative_.reserve(given.size());
  for (QByteArray path : given) {
    // The size check keeps "/" as it is, while "dir//" loses both trailing slashes.
    while (path.size() > 1 && path.endsWith('/'))
      path.chop(1);
    const bool relative = !path.startsWith('/');
    if (relative)
      path.prepend(prefix_);
    absolute_.push_back(path);
    relative_.push_back(relative);
  }
}

QByteArray EntryPaths::shown(int index, const QByteArray &path) const {
  // The size check keeps a path that equals the prefix from being shown as empty.
  if (relative_.at(index) && path.startsWith(prefix_) && path.size() > prefix_.size())
    return QByteArray::fromRawData(path.constData() + prefix_.size(), path.size() - prefix_.size());
  return path;
}

QVector<QByteArray> splitPathList(const QByteArray &data, char separator) {
  QVector<QByteArray> paths;
  int start = 0;
  while (start < data.size()) {
    // For example, "a\n\nb\n" gives "a" and "b". The blank item is skipped, and the final
    // separator moves start to the size, which ends the loop.
    int end = data.indexOf(separator, start);
    if (end < 0)
      end = int(data.size());
    if (end > start)
      paths.push_back(data.mid(start, end - start));
    start = end + 1;
  }
  return paths;
}

bool readStandardInput(QByteArray *data, QString *error) {
  char buffer[65536];
  for (;;) {
    // A zero result is end of file. A read interrupted by a signal is retried rather than reported
    // as an error.
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n == 0)
      return true;
    if (n < 0) {
      if (errno == EINTR)
        continue;
      *error = QCoreApplication::translate("cli", "Cannot read standard input: %1")
                   .arg(QString::fromLocal8Bit(std::strerror(errno)));
      return false;
    }
    data->append(buffer, int(n));
  }
}

} // namespace cli
