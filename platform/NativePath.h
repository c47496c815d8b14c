#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// Paths as the file system holds them. A file name on a POSIX system is any
// run of bytes, not necessarily valid UTF-8 (archives made on GBK or Latin-1
// systems hold such names), so the list keeps each path's own bytes and hands
// exactly those to the system calls; text is only for showing.
//
// The native form is: on POSIX the path's bytes as the kernel takes them; on
// Windows, whose paths are UTF-16, the UTF-8 form of the path (lossless).
namespace nativepath {

// The path as text for the user. Bytes that are not valid in the locale's
// encoding show as replacement characters; the result is never used to reach
// the file again.
QString toDisplay(const QByteArray &native);
QStringList toDisplay(const QList<QByteArray> &natives);

// The native form of a path typed or built as text.
QByteArray fromString(const QString &path);
QList<QByteArray> fromStrings(const QStringList &paths);

// Last modification time of the entry in nanoseconds since the epoch, following
// a symbolic link (a dangling link gives its own time); nothing when the entry
// cannot be read.
std::optional<std::int64_t> modificationTime(const QByteArray &native);

// The program's arguments after its name, as the system gave them (on POSIX
// argv's bytes untouched). Call after QApplication has taken its own options.
QList<QByteArray> programArguments(int argc, char **argv);

// The current folder, for relative paths; empty when it cannot be read.
QByteArray currentFolder();

} // namespace nativepath
