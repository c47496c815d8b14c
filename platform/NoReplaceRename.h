#pragma once

#include <QByteArray>
#include <QString>

// The outcome of one file-system operation as a value: code 0 is success,
// anything else an errno-like code with the reason in plain words for the user.
struct FsResult {
  int code = 0;
  QString reason;

  bool ok() const { return code == 0; }
  static FsResult success() { return {}; }
};

// Renames the file or folder at `from` to `to` and never replaces anything:
// when `to` exists the call fails with EEXIST and both stay as they were.
// Paths are full paths in the platform's own form (native separators).
//
// Linux: renameat2(RENAME_NOREPLACE), with the fallbacks of
// renameNoReplaceNative() below.
// Windows: MoveFileExW without MOVEFILE_REPLACE_EXISTING.
FsResult renameNoReplace(const QString &from, const QString &to);
// The same with both paths in their native form (platform/NativePath.h), so
// that names which are not valid text reach the system call byte for byte.
FsResult renameNativeNoReplace(const QByteArray &from, const QByteArray &to);

#ifndef _WIN32
// The same on native byte paths, which need not be valid UTF-8: the bytes go
// to the system calls unchanged. Where RENAME_NOREPLACE is refused (EINVAL on
// FUSE, NFS, SMB; ENOSYS) a file is moved by link() + unlink(), and a folder
// by reserving the target with an exclusive mkdir() and renaming the folder
// onto that empty reservation (a folder may replace an empty folder
// atomically); the reservation is removed when that rename fails.
FsResult renameNoReplaceNative(const QByteArray &from, const QByteArray &to);

// The move used where RENAME_NOREPLACE is unsupported: link() to the new name,
// which fails on an existing target, then unlink() of the old one. Files only;
// a folder is refused. Public so that it can be tested on any file system.
FsResult renameByLink(const QString &from, const QString &to);
#endif

// The plain-words reason for an errno-like code ("target exists", ...).
QString fsReason(int code);
