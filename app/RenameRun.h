#pragma once

#include "app/PathHelpers.h"
#include "platform/NoReplaceRename.h"

#include <QString>
#include <QStringList>
#include <QVector>

// The rename run: every list entry, in list order, becomes
//   folder of the entry + base name + "_" + position + extension of the entry
// in its own folder. The names come from the batch engine's naming (on native
// bytes); this is the window's text-based view of it, and the plain run that
// renames step by step.
namespace renamerun {

struct Step {
  QString oldPath;
  QString newPath;
};

struct Failure {
  int index = 0; // 0-based list position
  QString oldPath;
  QString newPath;
  QString reason; // plain words, e.g. "target exists"
};

struct Outcome {
  QStringList paths;         // the list afterwards: new path where renamed, old where not
  QVector<Failure> failures; // in list order
};

// Why `baseName` cannot be used in a file name, naming the character, or an
// empty text when it can. Line breaks and other control characters are refused
// on every platform, plus the syntax's forbidden characters. Folder separators
// stay allowed: they name a subfolder below the entry's folder.
QString baseNameProblem(const QString &baseName,
                        const pathhelpers::PathSyntax &syntax = pathhelpers::platformSyntax());

// The new path of every entry. Positions count from 1; with `leadingZero`
// positions 1 to 9 read "01" to "09". Pure: touches no file.
QVector<Step> planRenames(const QStringList &entries, const QString &baseName, bool leadingZero,
                          const pathhelpers::PathSyntax &syntax = pathhelpers::platformSyntax());

// Renames step by step without ever replacing a file. A failing step is
// skipped and the run goes on; renames done stay done. A step whose new path
// equals its old one (a second run with the same settings) is already done.
Outcome perform(const QVector<Step> &steps);

// The message that lists every failure, one line each; empty when none.
QString failureReport(const QVector<Failure> &failures, int total);

} // namespace renamerun
