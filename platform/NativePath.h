#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// Paths in their native form: the bytes the file system holds, which need not
// be valid UTF-8 (archives made on GBK or Latin-1 systems hold such names).
// The list keeps each path's bytes and hands exactly those to the system
// calls; text is only for showing.
namespace nativepath {

// The bytes of a path for the system calls (QFile::encodeName) and back for
// display (QFile::decodeName; bytes that are not UTF-8 show as U+FFFD, so the
// displayed text must never be used to reach the file again).
QByteArray fromString(const QString &path);
QString toDisplay(const QByteArray &native);

// Every path as text for the user (bytes that are not valid UTF-8 show as
// replacement characters), and every text path in native form.
QStringList toDisplay(const QList<QByteArray> &natives);
QList<QByteArray> fromStrings(const QStringList &paths);

// Last modification time of the entry in nanoseconds since the epoch, following
// a symbolic link (a dangling link gives its own time); nothing when the entry
// cannot be read.
std::optional<std::int64_t> modificationTime(const QByteArray &native);

// The program's arguments after its name, argv's bytes untouched. Call after
// QApplication has taken its own options out.
QList<QByteArray> programArguments(int argc, char **argv);

// The current folder, for relative paths; empty when it cannot be read.
QByteArray currentFolder();

} // namespace nativepath
