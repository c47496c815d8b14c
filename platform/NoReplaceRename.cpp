#include "platform/NoReplaceRename.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

QString fsReason(int code) {
  switch (code) {
  case 0:
    return QCoreApplication::translate("NoReplaceRename", "done");
  case EEXIST:
  case ENOTEMPTY:
    return QCoreApplication::translate("NoReplaceRename", "target exists");
  case ENOENT:
    return QCoreApplication::translate("NoReplaceRename", "source missing");
  case EACCES:
  case EPERM:
    return QCoreApplication::translate("NoReplaceRename", "permission denied");
  case EROFS:
    return QCoreApplication::translate("NoReplaceRename", "read-only file system");
  case EBUSY:
    return QCoreApplication::translate("NoReplaceRename", "in use");
  case EXDEV:
    return QCoreApplication::translate("NoReplaceRename", "target is on another file system");
  case ENAMETOOLONG:
    return QCoreApplication::translate("NoReplaceRename", "name too long");
  case ENOTDIR:
    return QCoreApplication::translate("NoReplaceRename",
                                       "a folder on the path is missing or not a folder");
  case EISDIR:
    return QCoreApplication::translate("NoReplaceRename", "target is a folder");
  case EINVAL:
    return QCoreApplication::translate("NoReplaceRename",
                                       "invalid target (a folder cannot move into itself)");
  case ENOSPC:
    return QCoreApplication::translate("NoReplaceRename", "disk full");
  default:
    return QString::fromLocal8Bit(std::strerror(code));
  }
}

namespace {

FsResult failure(int code) {
  return {code, fsReason(code)};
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

// The link does not follow a symbolic link, so a link entry is moved as itself.
FsResult renameByLink(const QByteArray &from, const QByteArray &to) {
  struct stat st;
  if (::lstat(from.constData(), &st) != 0)
    return failure(errno);
  if (S_ISDIR(st.st_mode))
    return {EINVAL, QCoreApplication::translate("NoReplaceRename",
                                                "this file system cannot rename folders without "
                                                "risk of replacing the target")};
  if (::linkat(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), 0) != 0)
    return failure(errno);
  if (::unlink(from.constData()) != 0) {
    const int code = errno;
    ::unlink(to.constData()); // leave the file under its old name only
    return failure(code);
  }
  return FsResult::success();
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
    return renameByLink(from, to);
  }
  if (code == ENOENT && sourceThere)
    return {ENOENT, QCoreApplication::translate("NoReplaceRename", "target folder missing")};
  return failure(code);
}
