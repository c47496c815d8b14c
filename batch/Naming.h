#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// The names a batch gives, computed on native byte paths (the bytes the file
// system holds, which need not be valid UTF-8). "/" and "." are ASCII, so a
// byte scan cuts a UTF-8 path where a character scan would.
namespace batch {

// Everything up to and including the last "/"; empty when there is none.
QByteArray folderPart(const QByteArray &path);
// From the last "." of the last path component to the end, dot included;
// empty when that component holds no dot.
QByteArray extensionOf(const QByteArray &path);

// Why `baseName` cannot be used in a file name, naming the character, or an
// empty text when it can. Control characters and line breaks are refused;
// "/" stays allowed: it names a subfolder.
QString baseNameProblem(const QString &baseName);

// The new path of the entry `entry` at 1-based `position`: its folder part +
// `nativeBaseName` (already in native bytes, see nativepath::fromString()) + "_" +
// position + its extension; with `leadingZero` positions 1 to 9 read "01" to
// "09". Pure.
QByteArray newPath(const QByteArray &entry, int position, const QByteArray &nativeBaseName,
                   bool leadingZero);

// The new path of every entry, in list order: folder part + base name + "_" +
// position + extension. Positions count from 1; with `leadingZero` 1 to 9 read
// "01" to "09". The base name is encoded with nativepath::fromString(). Pure.
QVector<QByteArray> newPaths(const QVector<QByteArray> &entries, const QString &baseName,
                             bool leadingZero);

} // namespace batch
