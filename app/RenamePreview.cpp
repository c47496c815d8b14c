/*
 * Builds tooltip texts on demand. entryText works out one entry's new name at its 1-based
 * position. batchText plans the whole batch and runs the preflight to count problems. In both, a
 * base name that would be refused replaces the new names with a short notice.
 */
#include "app/RenamePreview.h"

#include "batch/Naming.h"
#include "batch/Preflight.h"
#include "platform/NativePath.h"

#include <QCoreApplication>

namespace renamepreview {

namespace {

bool baseNameRefused(const QString &baseName) {
  return !batch::baseNameProblem(baseName).isEmpty();
}

// The new name of entry `index` of a plan: its new path after its folder.
QString shownNewName(const batch::Plan &plan, int index) {
  const QByteArray &newPath = plan.newPaths.at(index);
  // The folder part's length is cut from the front of the new path, leaving base name, "_", number
  // and extension.
  return nativepath::toDisplay(newPath.mid(batch::folderPart(plan.oldPaths.at(index)).size()));
}

} // namespace

QString entryText(const QByteArray &path, int row, const QString &baseName, bool leadingZero) {
  const QString shown = nativepath::toDisplay(path);
  // The path is still shown, but no new name is made from a name the run would refuse.
  if (baseNameRefused(baseName))
    return QCoreApplication::translate("RenamePreview", "%1\nThe base name cannot be used.")
        .arg(shown);
  return QCoreApplication::translate("RenamePreview", "%1\nNew name: %2")
      .arg(shown, nativepath::toDisplay(
                      batch::newPath(path, row + 1, nativepath::fromString(baseName), leadingZero)
                          .mid(batch::folderPart(path).size())));
}

QString batchText(const QList<QByteArray> &entries, const QString &baseName, bool leadingZero) {
  // Returning early also keeps shownNewName from asking for index 0 of an empty plan.
  if (entries.isEmpty())
    return QCoreApplication::translate("RenamePreview", "The list is empty.");
  if (baseNameRefused(baseName))
    return QCoreApplication::translate("RenamePreview",
                                       "Entries: %1\nThe base name cannot be used.")
        .arg(entries.size());
  // The preflight reads the file system each time the tooltip is asked for.
  const batch::Plan plan = batch::planRename(entries, baseName, leadingZero);
  const batch::Preflight check = batch::preflight(plan);
  // One arg() call: a name holding "%4" must not be taken for a place holder.
  return QCoreApplication::translate("RenamePreview",
                                     "Entries: %1\nFirst: %2\nLast: %3\nProblems: %4")
      .arg(QString::number(entries.size()), shownNewName(plan, 0),
           shownNewName(plan, plan.size() - 1), QString::number(check.problems.size()));
}

} // namespace renamepreview
