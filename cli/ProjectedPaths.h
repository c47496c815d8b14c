#pragma once

#include "batch/Plan.h"

#include <QSet>

// Where each entry of a plan would end up, for the dry run: its new path, or
// its old one when skipped, in both cases moved along with every folder above
// it that the batch renames (the engine renames inner entries first, so an
// entry inside a renamed folder ends inside the folder's new path). Pure.
namespace cli {

QVector<QByteArray> projectedPaths(const batch::Plan &plan, const QSet<int> &skipped);

} // namespace cli
