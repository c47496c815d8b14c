#include "desktop/TempFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tempfiles {
namespace {

constexpr char kPrefix[] = "seqrename-";

// The process's own folder under the user's temporary folder: made with mode
// 0700 on first use, removed with its contents when the program ends (by the
// process that made it, not by a forked child).
class PrivateFolder {
public:
  ~PrivateFolder() {
    if (m_path.isEmpty() || getpid() != m_owner)
      return;
    std::error_code ignored;
    std::filesystem::remove_all(QFile::encodeName(m_path).toStdString(), ignored);
  }

  // The folder ending in '/', or empty when it cannot be made.
  const QString &path() {
    if (m_path.isEmpty()) {
      // The name carries the pid, so that a later start can tell whether the
      // process that made it still runs (removeStaleFolders).
      const QString base = QDir::tempPath();
      if (base.isEmpty())
        return m_path;
      QByteArray pattern = QFile::encodeName(base + QLatin1Char('/') + QLatin1String(kPrefix) +
                                             QString::number(getpid()) + QStringLiteral("-XXXXXX"));
      if (::mkdtemp(pattern.data())) {
        m_path = QFile::decodeName(pattern) + QLatin1Char('/');
        m_owner = getpid();
      }
    }
    return m_path;
  }

  // The folder if this process has made it, else empty; makes nothing.
  const QString &madePath() const { return m_path; }

private:
  QString m_path;
  pid_t m_owner = 0;
};

PrivateFolder &privateFolder() {
  static PrivateFolder folder;
  return folder;
}

// True when a process with this pid exists (EPERM: it exists, another user's).
bool processRuns(pid_t pid) {
  return ::kill(pid, 0) == 0 || errno != ESRCH;
}

// The pid a private folder's name carries ("seqrename-<pid>-XXXXXX"), or 0 when
// the name is not of that form.
pid_t ownerPid(const QString &name) {
  static const QRegularExpression form(QStringLiteral("^") + QLatin1String(kPrefix) +
                                       QStringLiteral("([1-9][0-9]{0,9})-[A-Za-z0-9]{6}$"));
  const QRegularExpressionMatch match = form.match(name);
  if (!match.hasMatch())
    return 0;
  bool ok = false;
  const qlonglong pid = match.captured(1).toLongLong(&ok);
  return ok && pid <= std::numeric_limits<pid_t>::max() ? static_cast<pid_t>(pid) : 0;
}

int openNew(const QString &fileName) {
  if (fileName.isEmpty())
    return -1;
  return ::open(QFile::encodeName(fileName).constData(),
                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

QString formName(const QString &pathName, const QString &prefix, std::uint32_t unique) {
  QString name = pathName;
  if (!name.endsWith(QLatin1Char('/')))
    name += QLatin1Char('/');
  return name + prefix.left(3) + QString::number(unique, 16).toUpper() + QStringLiteral(".TMP");
}

} // namespace

std::uint32_t GetTempPathA(std::uint32_t bufferLength, QString &buffer) {
  const QString &path = privateFolder().path();
  if (path.isEmpty())
    return 0;
  const auto length = static_cast<std::uint32_t>(path.size());
  if (length >= bufferLength)
    return length + 1;
  buffer = path;
  return length;
}

std::uint32_t GetTempFileNameA(const QString &pathName, const QString &prefixString,
                               std::uint32_t unique, QString &tempFileName) {
  if (pathName.isEmpty())
    return 0;
  if (unique != 0) {
    tempFileName = formName(pathName, prefixString, unique);
    return unique;
  }
  // Numbers are 16 bits wide, as on the system this mirrors; the search goes on
  // from the last number handed out and gives up once every number is taken.
  static std::uint32_t last = static_cast<std::uint32_t>(QDateTime::currentMSecsSinceEpoch());
  for (std::uint32_t tries = 0; tries < 0x10000; ++tries) {
    const std::uint32_t number = ++last & 0xFFFF;
    if (number == 0)
      continue;
    const QString name = formName(pathName, prefixString, number);
    const int fd = openNew(name);
    if (fd >= 0) {
      ::close(fd);
      tempFileName = name;
      return number;
    }
    if (errno != EEXIST)
      return 0;
  }
  return 0;
}

FileHandle CreateFileA(const QString &fileName, std::uint32_t desiredAccess,
                       std::uint32_t creationDisposition) {
  if (desiredAccess != GENERIC_WRITE || creationDisposition != CREATE_NEW)
    return INVALID_HANDLE_VALUE;
  const int fd = openNew(fileName);
  return fd >= 0 ? fd : INVALID_HANDLE_VALUE;
}

bool WriteFile(FileHandle file, const void *buffer, std::uint32_t count, std::uint32_t *written) {
  const char *data = static_cast<const char *>(buffer);
  std::uint32_t done = 0;
  while (file >= 0 && done < count) {
    const ssize_t n = ::write(file, data + done, count - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      break;
    done += static_cast<std::uint32_t>(n);
  }
  if (written)
    *written = done;
  return done == count && file >= 0;
}

bool CloseHandle(FileHandle file) {
  return file >= 0 && ::close(file) == 0;
}

bool DeleteFileA(const QString &fileName) {
  return !fileName.isEmpty() && ::unlink(QFile::encodeName(fileName).constData()) == 0;
}

int removeStaleFolders(const QString &parent, uid_t user) {
  // This process's own folder, by device and inode, so that another spelling
  // of `parent` cannot make it look foreign.
  struct stat own = {};
  const QString &ownPath = privateFolder().madePath();
  const bool haveOwn =
      !ownPath.isEmpty() && ::lstat(QFile::encodeName(ownPath).constData(), &own) == 0;
  int removed = 0;
  for (const QString &name : QDir(parent).entryList(QDir::Dirs | QDir::Hidden | QDir::System)) {
    const pid_t pid = ownerPid(name);
    if (pid == 0)
      continue;
    const QByteArray path = QFile::encodeName(parent + QLatin1Char('/') + name);
    // lstat: a link of that name is not a folder, and is never followed.
    struct stat info;
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != user)
      continue;
    // A folder named after this very process but not made by it was left by an
    // earlier process that had the same pid; any other live pid is kept, even
    // when that pid now belongs to another program.
    const bool isOwn = haveOwn && info.st_dev == own.st_dev && info.st_ino == own.st_ino;
    if (pid == getpid() ? isOwn : processRuns(pid))
      continue;
    std::error_code error;
    std::filesystem::remove_all(path.toStdString(), error);
    if (!error)
      ++removed;
  }
  return removed;
}

} // namespace tempfiles
