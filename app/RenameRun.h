#pragma once

#include "app/PathHelpers.h"
#include "platform/NoReplaceRename.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVector>

// The rename run: every list entry, in list order, becomes
//   folder of the entry + base name + "_" + position + extension of the entry
// in its own folder. The names are computed first, by a pure function, and the
// files touched afterwards, so that the naming can be tested on its own.
//
// Paths are in their native form (platform/NativePath.h): the folder and the
// extension keep the entry's own bytes, whether or not they are valid text;
// only the base name and the number are encoded from text.
namespace renamerun {

struct Step {
  QByteArray oldPath;
  QByteArray newPath;
};

struct Failure {
  int index = 0; // 0-based list position
  QByteArray oldPath;
  QByteArray newPath;
  QString reason; // plain words, e.g. "target exists"
};

struct Outcome {
  QList<QByteArray> paths;   // the list afterwards: new path where renamed, old where not
  QVector<Failure> failures; // in list order
};

// Why `baseName` cannot be used in a file name, naming the character, or an
// empty text when it can. Line breaks and other control characters are refused
// on every platform, plus the syntax's forbidden characters. Folder separators
// stay allowed: they name a subfolder below the entry's folder.
QString baseNameProblem(const QString &baseName,
                        const pathhelpers::PathSyntax &syntax = pathhelpers::platformSyntax());

// What follows the folder part in the new path of the entry `oldPath` at
// 1-based `position`: base name, "_", number, the entry's extension. With
// `leadingZero` positions 1 to 9 read "01" to "09". Pure: touches no file.
QByteArray newName(const QByteArray &oldPath, int position, const QString &baseName,
                   bool leadingZero,
                   const pathhelpers::PathSyntax &syntax = pathhelpers::platformSyntax());

// The new path of every entry: its folder part followed by its newName().
QVector<Step> planRenames(const QList<QByteArray> &entries, const QString &baseName,
                          bool leadingZero,
                          const pathhelpers::PathSyntax &syntax = pathhelpers::platformSyntax());

// Renames step by step without ever replacing a file. A failing step is
// skipped and the run goes on; renames done stay done. A step whose new path
// equals its old one (a second run with the same settings) is already done.
Outcome perform(const QVector<Step> &steps);

// The message that lists every failure, one line each; empty when none.
QString failureReport(const QVector<Failure> &failures, int total);

} // namespace renamerun
