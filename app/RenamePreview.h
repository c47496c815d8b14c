#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// What the rename button would do, in words, for the tooltips: each entry's
// new name, and a summary of the whole batch. Nothing here is kept or
// computed ahead: the window asks when a tooltip is about to show, so typing
// a base name or reordering 32,767 entries costs nothing.
namespace renamepreview {

// The tooltip of the entry `path` at 0-based `row`: its path as shown, then
// the name the rename run gives it (what follows its folder: base name, "_",
// number, extension).
QString entryText(const QByteArray &path, int row, const QString &baseName, bool leadingZero);

// The summary of a batch over `entries` (the whole list, in order): the
// count, the first and the last new name, and how many problems the preflight
// finds (it reads the file system but changes nothing).
QString batchText(const QList<QByteArray> &entries, const QString &baseName, bool leadingZero);

} // namespace renamepreview
