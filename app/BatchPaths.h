#pragma once

#include "batch/BatchRun.h"

#include <QByteArray>
#include <QList>

// How the file list follows a batch. Pure: touches no file.
namespace batchpaths {

// The list `listed` (native paths) after the batch of `result`: a path that an
// entry of the batch had before it becomes that entry's final path, and a path
// inside a folder the batch moved moves along with it (the deepest moved
// folder decides). Every other path stays. Works for the rename run (the list
// is the batch), an undo and a recovery (the list may hold anything).
QList<QByteArray> followed(const QList<QByteArray> &listed, const batch::Result &result);

} // namespace batchpaths
