#include "platform/NativePath.h"

#include <QFile>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace nativepath {

QByteArray fromString(const QString &path) {
  return QFile::encodeName(path);
}

QString toDisplay(const QByteArray &native) {
  return QFile::decodeName(native);
}

QStringList toDisplay(const QList<QByteArray> &natives) {
  QStringList shown;
  shown.reserve(natives.size());
  for (const QByteArray &native : natives)
    shown << toDisplay(native);
  return shown;
}

QList<QByteArray> fromStrings(const QStringList &paths) {
  QList<QByteArray> natives;
  natives.reserve(paths.size());
  for (const QString &path : paths)
    natives << fromString(path);
  return natives;
}

std::optional<std::int64_t> modificationTime(const QByteArray &native) {
  struct stat st;
  if (::stat(native.constData(), &st) != 0 && ::lstat(native.constData(), &st) != 0)
    return std::nullopt;
  return std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

QList<QByteArray> programArguments(int argc, char **argv) {
  QList<QByteArray> arguments;
  for (int i = 1; i < argc; ++i)
    arguments << QByteArray(argv[i]);
  return arguments;
}

QByteArray currentFolder() {
  QByteArray buffer(4096, Qt::Uninitialized);
  while (!::getcwd(buffer.data(), size_t(buffer.size()))) {
    if (errno != ERANGE)
      return QByteArray();
    buffer.resize(buffer.size() * 2);
  }
  return QByteArray(buffer.constData()); // up to the NUL
}

} // namespace nativepath
