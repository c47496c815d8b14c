#pragma once

#include <QByteArray>
#include <QString>

// The outcome of one file-system operation as a value: code 0 is success,
// anything else an errno-like code with the reason in plain words for the user,
// in the language of the installed translator.
struct FsResult {
  int code = 0;
  QString reason;

  bool ok() const { return code == 0; }
  static FsResult success() { return {}; }
};

// Renames the file or folder at `from` to `to` and never replaces anything:
// when `to` exists the call fails with EEXIST and both stay as they were.
// Both are paths in their native form (platform/NativePath.h), which need not
// be valid UTF-8: the bytes go to the system calls unchanged.
//
// renameat2(RENAME_NOREPLACE); where that is refused (EINVAL on FUSE, NFS,
// SMB; ENOSYS) a file is moved by renameByLink(), and a folder by reserving
// the target with an exclusive mkdir() and renaming the folder onto that empty
// reservation (a folder may replace an empty folder atomically); the
// reservation is removed when that rename fails.
FsResult renameNoReplaceNative(const QByteArray &from, const QByteArray &to);

// The move used where RENAME_NOREPLACE is unsupported: link() to the new name,
// which fails on an existing target, then unlink() of the old one. Files only;
// a folder is refused. Public so that it can be tested on any file system.
FsResult renameByLink(const QByteArray &from, const QByteArray &to);

// The plain-words reason for an errno-like code ("target exists", ...), translated.
QString fsReason(int code);
