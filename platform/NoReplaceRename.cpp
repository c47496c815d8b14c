#include "platform/NoReplaceRename.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#else
#include <QFile>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

QString fsReason(int code) {
  switch (code) {
  case 0:
    return QStringLiteral("done");
  case EEXIST:
  case ENOTEMPTY:
    return QStringLiteral("target exists");
  case ENOENT:
    return QStringLiteral("source missing");
  case EACCES:
  case EPERM:
    return QStringLiteral("permission denied");
  case EROFS:
    return QStringLiteral("read-only file system");
  case EBUSY:
    return QStringLiteral("in use");
  case EXDEV:
    return QStringLiteral("target is on another file system");
  case ENAMETOOLONG:
    return QStringLiteral("name too long");
  case ENOTDIR:
    return QStringLiteral("a folder on the path is missing or not a folder");
  case EISDIR:
    return QStringLiteral("target is a folder");
  case EINVAL:
    return QStringLiteral("invalid target (a folder cannot move into itself)");
  case ENOSPC:
    return QStringLiteral("disk full");
  default:
    return QString::fromLocal8Bit(std::strerror(code));
  }
}

namespace {

FsResult failure(int code) {
  return {code, fsReason(code)};
}

} // namespace

#ifdef _WIN32

namespace {

int errnoFromWin32(DWORD error) {
  switch (error) {
  case ERROR_ALREADY_EXISTS:
  case ERROR_FILE_EXISTS:
    return EEXIST;
  case ERROR_FILE_NOT_FOUND:
    return ENOENT;
  case ERROR_PATH_NOT_FOUND:
    return ENOTDIR;
  case ERROR_ACCESS_DENIED:
    return EACCES;
  case ERROR_SHARING_VIOLATION:
  case ERROR_LOCK_VIOLATION:
    return EBUSY;
  case ERROR_NOT_SAME_DEVICE:
    return EXDEV;
  case ERROR_FILENAME_EXCED_RANGE:
    return ENAMETOOLONG;
  case ERROR_INVALID_NAME:
    return EINVAL;
  default:
    return EIO;
  }
}

} // namespace

FsResult renameNoReplace(const QString &from, const QString &to) {
  // Without MOVEFILE_REPLACE_EXISTING the call fails on an existing target.
  if (MoveFileExW(reinterpret_cast<LPCWSTR>(from.utf16()), reinterpret_cast<LPCWSTR>(to.utf16()),
                  0))
    return FsResult::success();
  return failure(errnoFromWin32(GetLastError()));
}

#else

namespace {

// The link does not follow a symbolic link, so a link entry is moved as itself.
FsResult linkThenUnlink(const QByteArray &from, const QByteArray &to) {
  struct stat st;
  if (::lstat(from.constData(), &st) != 0)
    return failure(errno);
  if (S_ISDIR(st.st_mode))
    return {EINVAL, QStringLiteral("this file system cannot rename folders without risk of "
                                   "replacing the target")};
  if (::linkat(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), 0) != 0)
    return failure(errno);
  if (::unlink(from.constData()) != 0) {
    const int code = errno;
    ::unlink(to.constData()); // leave the file under its old name only
    return failure(code);
  }
  return FsResult::success();
}

// A folder replaces an empty folder atomically, so an exclusive mkdir() of the
// target reserves the name: if anything is there, mkdir() fails with EEXIST;
// if anything is put into the reservation meanwhile, rename() fails with
// ENOTEMPTY. Either way nothing is replaced.
FsResult renameOntoReservation(const QByteArray &from, const QByteArray &to) {
  if (::mkdir(to.constData(), 0700) != 0)
    return failure(errno);
  if (::rename(from.constData(), to.constData()) != 0) {
    const int code = errno;
    ::rmdir(to.constData());
    return failure(code);
  }
  return FsResult::success();
}

} // namespace

FsResult renameByLink(const QString &from, const QString &to) {
  return linkThenUnlink(QFile::encodeName(from), QFile::encodeName(to));
}

FsResult renameNoReplace(const QString &from, const QString &to) {
  return renameNoReplaceNative(QFile::encodeName(from), QFile::encodeName(to));
}

FsResult renameNoReplaceNative(const QByteArray &from, const QByteArray &to) {
  if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
    return FsResult::success();
  const int code = errno;
  struct stat st;
  const bool sourceThere = ::lstat(from.constData(), &st) == 0;
  if (code == EINVAL || code == ENOSYS) {
    // EINVAL also means "a folder into itself"; that case fails in the
    // fallbacks too (rename() answers EINVAL), so it never turns into success.
    if (sourceThere && S_ISDIR(st.st_mode))
      return renameOntoReservation(from, to);
    return linkThenUnlink(from, to);
  }
  if (code == ENOENT && sourceThere)
    return {ENOENT, QStringLiteral("target folder missing")};
  return failure(code);
}

#endif
