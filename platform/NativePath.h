#pragma once

#include <QByteArray>
#include <QByteArrayView>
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

// The program's arguments after its name, argv's bytes untouched. Call after
// QApplication has taken its own options out.
QList<QByteArray> programArguments(int argc, char **argv);

// The current folder, for relative paths; empty when it cannot be read.
QByteArray currentFolder();

// The local path that a file: URI names, from the URI's own bytes: the path is
// percent-decoded to bytes, not to text, since a file name need not be valid
// UTF-8 (QUrl would replace such bytes); a "%" not followed by two hex digits
// stays as it is. Nothing for other schemes, other hosts than none or
// "localhost", and paths that hold a NUL byte (which would cut the path short
// at the system call). Empty and "." steps are dropped, a trailing "/" with
// them, so that a folder given as "dir/" is named; the root stays "/". One
// pass over the bytes; the decoded path is the only copy made, so a drop's
// lines are read in place.
std::optional<QByteArray> fromFileUri(QByteArrayView uri);

// `path` without empty and "." steps, so without a trailing "/" too: a folder
// given as "dir/" is named by its own name. A leading "/" stays; a path of
// nothing but such steps is ".". `path` itself (no copy) when it has none.
QByteArray withoutEmptySteps(const QByteArray &path);

} // namespace nativepath
