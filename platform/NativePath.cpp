#include "platform/NativePath.h"

#ifdef _WIN32
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#else
#include <QFile>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace nativepath {

QString toDisplay(const QByteArray &native) {
#ifdef _WIN32
  return QString::fromUtf8(native);
#else
  return QFile::decodeName(native);
#endif
}

QStringList toDisplay(const QList<QByteArray> &natives) {
  QStringList shown;
  shown.reserve(natives.size());
  for (const QByteArray &native : natives)
    shown << toDisplay(native);
  return shown;
}

QByteArray fromString(const QString &path) {
#ifdef _WIN32
  return path.toUtf8();
#else
  return QFile::encodeName(path);
#endif
}

QList<QByteArray> fromStrings(const QStringList &paths) {
  QList<QByteArray> natives;
  natives.reserve(paths.size());
  for (const QString &path : paths)
    natives << fromString(path);
  return natives;
}

std::optional<std::int64_t> modificationTime(const QByteArray &native) {
#ifdef _WIN32
  const QFileInfo info(QString::fromUtf8(native));
  if (!info.exists() && !info.isSymLink())
    return std::nullopt;
  return std::int64_t(info.lastModified().toMSecsSinceEpoch()) * 1000000;
#else
  struct stat st;
  if (::stat(native.constData(), &st) != 0 && ::lstat(native.constData(), &st) != 0)
    return std::nullopt;
  return std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
#endif
}

QList<QByteArray> programArguments(int argc, char **argv) {
  QList<QByteArray> arguments;
#ifdef _WIN32
  // argv holds the ANSI code page's lossy form; Qt keeps the UTF-16 one.
  Q_UNUSED(argc);
  Q_UNUSED(argv);
  const QStringList all = QCoreApplication::arguments();
  for (qsizetype i = 1; i < all.size(); ++i)
    arguments << all.at(i).toUtf8();
#else
  for (int i = 1; i < argc; ++i)
    arguments << QByteArray(argv[i]);
#endif
  return arguments;
}

QByteArray currentFolder() {
#ifdef _WIN32
  return QDir::currentPath().toUtf8();
#else
  QByteArray buffer(4096, Qt::Uninitialized);
  while (!::getcwd(buffer.data(), size_t(buffer.size()))) {
    if (errno != ERANGE)
      return QByteArray();
    buffer.resize(buffer.size() * 2);
  }
  return QByteArray(buffer.constData()); // up to the NUL
#endif
}

} // namespace nativepath
