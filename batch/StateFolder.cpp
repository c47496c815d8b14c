#include "batch/StateFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace batch {

QString stateFolder() {
  QString base = qEnvironmentVariable("XDG_STATE_HOME");
  // The XDG rules ignore a relative value.
  if (base.isEmpty() || !QDir::isAbsolutePath(base))
    base = QDir::homePath() + QStringLiteral("/.local/state");
  return base + QStringLiteral("/seqrename");
}

QString ensureStateFolder(const QString &dir) {
  const QByteArray path = QFile::encodeName(QDir::cleanPath(dir));
  // Every missing component is made 0700: the state folder and its parents
  // hold the user's private records.
  for (int p = 1; p <= path.size(); ++p) {
    if (p < path.size() && path.at(p) != '/')
      continue;
    const QByteArray prefix = path.left(p);
    if (::mkdir(prefix.constData(), 0700) != 0 && errno != EEXIST)
      return QCoreApplication::translate("batch", "Cannot create the folder %1: %2")
          .arg(QFile::decodeName(prefix), QString::fromLocal8Bit(std::strerror(errno)));
  }
  struct stat st;
  if (::stat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
    return QCoreApplication::translate("batch", "%1 is not a folder.").arg(QFile::decodeName(path));
  return QString();
}

} // namespace batch
