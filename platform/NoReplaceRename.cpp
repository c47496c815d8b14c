#include "platform/NoReplaceRename.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder replaces an empty folder atomically, so an exclusive mkdir() of the
// target reserves the name: if anything is there, mkdir() fails with EEXIST;
// if anything is put into the reservation meanwhile, rename() fails with
// ENOTEMPTY. Either way nothing is replaced.
Status renameOntoReservation(const QByteArray &from, const QByteArray &to) {
  if (::mkdir(to.constData(), 0700) != 0)
    return Status::fromErrno(errno, to);
  if (::rename(from.constData(), to.constData()) != 0) {
    const int code = errno;
    ::rmdir(to.constData());
    return Status::fromErrno(code, to);
  }
  return Status::ok();
}

} // namespace

// The link does not follow a symbolic link, so a link entry is moved as itself.
Status renameByLink(const QByteArray &from, const QByteArray &to) {
  struct stat st;
  if (::lstat(from.constData(), &st) != 0)
    return Status::fromErrno(errno, from);
  if (S_ISDIR(st.st_mode))
    return Status::error(Status::Code::Unsupported, from);
  if (::linkat(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), 0) != 0) {
    // The source is there, so a missing name is a folder of the target.
    const int code = errno;
    return code == ENOENT ? Status::error(Status::Code::NotAFolder, to, code)
                          : Status::fromErrno(code, to);
  }
  if (::unlink(from.constData()) != 0) {
    const int code = errno;
    ::unlink(to.constData()); // leave the file under its old name only
    return Status::fromErrno(code, from);
  }
  return Status::ok();
}

Status renameNoReplaceNative(const QByteArray &from, const QByteArray &to) {
  if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
    return Status::ok();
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
    return Status::error(Status::Code::NotAFolder, to, code);
  return Status::fromErrno(code, sourceThere ? to : from);
}
