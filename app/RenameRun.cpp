#include "app/RenameRun.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cerrno>

namespace renamerun {

namespace {

QString describe(QChar c) {
  switch (c.unicode()) {
  case '\n':
  case '\r':
  case 0x2028:
  case 0x2029:
    return QCoreApplication::translate("renamerun", "a line break");
  case '\t':
    return QCoreApplication::translate("renamerun", "a tab");
  case 0:
    return QCoreApplication::translate("renamerun", "a NUL character");
  default:
    break;
  }
  if (c.category() == QChar::Other_Control)
    return QCoreApplication::translate("renamerun", "a control character (U+%1)")
        .arg(QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0')));
  return QCoreApplication::translate("renamerun", "the character \"%1\"").arg(c);
}

// A step that names an entry by its own name succeeds if the entry is there.
FsResult alreadyNamed(const QString &path) {
  const QFileInfo info(path);
  if (info.exists() || info.isSymLink())
    return FsResult::success();
  return {ENOENT, fsReason(ENOENT)};
}

} // namespace

QString baseNameProblem(const QString &baseName, const pathhelpers::PathSyntax &syntax) {
  for (const QChar c : baseName) {
    const bool control =
        c.category() == QChar::Other_Control || c.unicode() == 0x2028 || c.unicode() == 0x2029;
    if (control || syntax.forbiddenInNames.contains(c))
      return QCoreApplication::translate("renamerun", "The base name holds %1, which file names "
                                                      "cannot hold. Nothing was renamed.")
          .arg(describe(c));
  }
  return QString();
}

QVector<Step> planRenames(const QStringList &entries, const QString &baseName, bool leadingZero,
                          const pathhelpers::PathSyntax &syntax) {
  QVector<Step> steps;
  steps.reserve(entries.size());
  for (int i = 0; i < entries.size(); ++i) {
    const QString &old = entries.at(i);
    const int position = i + 1;
    QString number = QString::number(position);
    if (leadingZero && position < 10)
      number.prepend(QLatin1Char('0'));
    steps.push_back({old, pathhelpers::ParsePath(old, syntax) + baseName + QLatin1Char('_') +
                              number + pathhelpers::GetFileExt(old, syntax)});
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
  QString text = QCoreApplication::translate(
                     "renamerun", "%1 of %2 entries were not renamed and keep their names:")
                     .arg(failures.size())
                     .arg(total) +
                 QLatin1Char('\n');
  for (const Failure &f : failures)
    text += QStringLiteral("\n%1 -> %2: %3").arg(f.oldPath, f.newPath, f.reason);
  return text;
}

} // namespace renamerun
