#pragma once

#include "platform/Status.h"

#include <QByteArray>

// Renames the file or folder at `from` to `to` and never replaces anything:
// when `to` exists the call fails with Status::Code::Exists and both stay as
// they were; a missing folder of `to` is Status::Code::NotAFolder.
// Both are paths in their native form (platform/NativePath.h), which need not
// be valid UTF-8: the bytes go to the system calls unchanged.
//
// renameat2(RENAME_NOREPLACE); where that is refused (EINVAL on FUSE, NFS,
// SMB; ENOSYS) a file is moved by renameByLink(), and a folder by reserving
// the target with an exclusive mkdir() and renaming the folder onto that empty
// reservation (a folder may replace an empty folder atomically); the
// reservation is removed when that rename fails.
Status renameNoReplaceNative(const QByteArray &from, const QByteArray &to);

// The move used where RENAME_NOREPLACE is unsupported: link() to the new name,
// which fails on an existing target, then unlink() of the old one. Files only;
// a folder is refused. Public so that it can be tested on any file system.
Status renameByLink(const QByteArray &from, const QByteArray &to);
