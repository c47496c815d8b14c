#include "app/RenameRun.h"

#include "batch/Naming.h"

#include <QFileInfo>
#include <cerrno>

namespace renamerun {

namespace {

// A step that names an entry by its own name succeeds if the entry is there.
FsResult alreadyNamed(const QString &path) {
  const QFileInfo info(path);
  if (info.exists() || info.isSymLink())
    return FsResult::success();
  return {ENOENT, fsReason(ENOENT)};
}

} // namespace

QString baseNameProblem(const QString &baseName, const pathhelpers::PathSyntax &syntax) {
  return batch::baseNameProblem(baseName, syntax.forbiddenInNames);
}

QVector<Step> planRenames(const QStringList &entries, const QString &baseName, bool leadingZero,
                          const pathhelpers::PathSyntax &syntax) {
  QVector<QByteArray> native;
  native.reserve(entries.size());
  for (const QString &entry : entries)
    native.push_back(batch::nativePath(entry));
  const QByteArray separators = syntax.folderSeparators.toLatin1();
  const QVector<QByteArray> paths =
      batch::newPaths(native, baseName, leadingZero, separators.constData());
  QVector<Step> steps;
  steps.reserve(entries.size());
  for (int i = 0; i < entries.size(); ++i)
    steps.push_back({entries.at(i), batch::displayPath(paths.at(i))});
  return steps;
}

Outcome perform(const QVector<Step> &steps) {
  Outcome outcome;
  outcome.paths.reserve(steps.size());
  for (int i = 0; i < steps.size(); ++i) {
    const Step &step = steps.at(i);
    const FsResult result = step.newPath == step.oldPath
                                ? alreadyNamed(step.oldPath)
                                : renameNoReplace(step.oldPath, step.newPath);
    if (result.ok()) {
      outcome.paths.push_back(step.newPath);
    } else {
      outcome.paths.push_back(step.oldPath);
      outcome.failures.push_back({i, step.oldPath, step.newPath, result.reason});
    }
  }
  return outcome;
}

QString failureReport(const QVector<Failure> &failures, int total) {
  if (failures.isEmpty())
    return QString();
  QString text = QStringLiteral("%1 of %2 entries were not renamed and keep their names:\n")
                     .arg(failures.size())
                     .arg(total);
  for (const Failure &f : failures)
    text += QStringLiteral("\n%1 -> %2: %3").arg(f.oldPath, f.newPath, f.reason);
  return text;
}

} // namespace renamerun
