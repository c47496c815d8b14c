#include "app/RenameRun.h"

#include "batch/Naming.h"

#include <cerrno>
#include <sys/stat.h>

namespace renamerun {

namespace {

// A step that names an entry by its own name succeeds if the entry is there.
FsResult alreadyNamed(const QByteArray &path) {
  struct stat st;
  if (::lstat(path.constData(), &st) == 0)
    return FsResult::success();
  return {ENOENT, fsReason(ENOENT)};
}

// The folder part of a native path and the rest. Each byte is taken as one
// Latin-1 character, so that the path helpers find the separators and the dot
// (all ASCII, and never part of a multi-byte character in UTF-8 or GBK) at
// their byte offsets whatever the other bytes are.
struct Split {
  QByteArray folder;
  QByteArray extension;
};

Split split(const QByteArray &path, const pathhelpers::PathSyntax &syntax) {
  const QString bytes = QString::fromLatin1(path);
  return {pathhelpers::ParsePath(bytes, syntax).toLatin1(),
          pathhelpers::GetFileExt(bytes, syntax).toLatin1()};
}

// Base name, "_", number and `extension`.
QByteArray nameWith(const QByteArray &extension, int position, const QString &baseName,
                    bool leadingZero) {
  QString number = QString::number(position);
  if (leadingZero && position < 10)
    number.prepend(QLatin1Char('0'));
  return batch::nativePath(baseName + QLatin1Char('_') + number) + extension;
}

} // namespace

QString baseNameProblem(const QString &baseName, const pathhelpers::PathSyntax &syntax) {
  return batch::baseNameProblem(baseName, syntax.forbiddenInNames);
}

QByteArray newName(const QByteArray &oldPath, int position, const QString &baseName,
                   bool leadingZero, const pathhelpers::PathSyntax &syntax) {
  return nameWith(split(oldPath, syntax).extension, position, baseName, leadingZero);
}

QVector<Step> planRenames(const QList<QByteArray> &entries, const QString &baseName,
                          bool leadingZero, const pathhelpers::PathSyntax &syntax) {
  QVector<Step> steps;
  steps.reserve(entries.size());
  for (int i = 0; i < entries.size(); ++i) {
    const QByteArray &old = entries.at(i);
    const Split parts = split(old, syntax);
    steps.push_back({old, parts.folder + nameWith(parts.extension, i + 1, baseName, leadingZero)});
  }
  return steps;
}

Outcome perform(const QVector<Step> &steps) {
  Outcome outcome;
  outcome.paths.reserve(steps.size());
  for (int i = 0; i < steps.size(); ++i) {
    const Step &step = steps.at(i);
    const FsResult result = step.newPath == step.oldPath
                                ? alreadyNamed(step.oldPath)
                                : renameNoReplaceNative(step.oldPath, step.newPath);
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
    text += QStringLiteral("\n%1 -> %2: %3")
                .arg(batch::displayPath(f.oldPath), batch::displayPath(f.newPath), f.reason);
  return text;
}

} // namespace renamerun
