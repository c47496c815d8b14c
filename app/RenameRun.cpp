#include "app/RenameRun.h"

#include "platform/NativePath.h"

#include <cerrno>
#ifdef _WIN32
#include <QFileInfo>
#else
#include <sys/stat.h>
#endif

namespace renamerun {

namespace {

QString describe(QChar c) {
  switch (c.unicode()) {
  case '\n':
  case '\r':
  case 0x2028:
  case 0x2029:
    return QStringLiteral("a line break");
  case '\t':
    return QStringLiteral("a tab");
  case 0:
    return QStringLiteral("a NUL character");
  default:
    break;
  }
  if (c.category() == QChar::Other_Control)
    return QStringLiteral("a control character (U+%1)")
        .arg(QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0')));
  return QStringLiteral("the character \"%1\"").arg(c);
}

// A step that names an entry by its own name succeeds if the entry is there.
FsResult alreadyNamed(const QByteArray &path) {
#ifdef _WIN32
  const QFileInfo info(QString::fromUtf8(path));
  const bool there = info.exists() || info.isSymLink();
#else
  struct stat st;
  const bool there = ::lstat(path.constData(), &st) == 0;
#endif
  if (there)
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
  return nativepath::fromString(baseName + QLatin1Char('_') + number) + extension;
}

} // namespace

QString baseNameProblem(const QString &baseName, const pathhelpers::PathSyntax &syntax) {
  for (const QChar c : baseName) {
    const bool control =
        c.category() == QChar::Other_Control || c.unicode() == 0x2028 || c.unicode() == 0x2029;
    if (control || syntax.forbiddenInNames.contains(c))
      return QStringLiteral("The base name holds %1, which file names cannot hold. "
                            "Nothing was renamed.")
          .arg(describe(c));
  }
  return QString();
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
                                : renameNativeNoReplace(step.oldPath, step.newPath);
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
                .arg(nativepath::toDisplay(f.oldPath), nativepath::toDisplay(f.newPath), f.reason);
  return text;
}

} // namespace renamerun
