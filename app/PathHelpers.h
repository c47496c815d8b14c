#pragma once

#include <QString>

// Cuts a path into its folder part, its file-name part and its extension, on
// the text alone: the file system is never consulted and nothing can fail.
//
// All three run one backward scan for the last character of a separator set.
// The set is the platform's by default; both sets are available everywhere so
// that either can be tested on any machine.
namespace pathhelpers {

struct PathSyntax {
  QString folderSeparators;   // end the folder part
  QString fileNameSeparators; // start the file-name part
  QString forbiddenInNames;   // characters no file name may hold (besides control characters)
};

// ":" and "\" end the folder part, "\" alone starts the file name, "/" is an
// ordinary character.
const PathSyntax &windowsSyntax();
// "/" is the only separator; "\" and ":" are ordinary file-name characters.
const PathSyntax &posixSyntax();
// The syntax of the platform the program runs on.
const PathSyntax &platformSyntax();

// 0-based index of the last character of `text` found in `separators`, or -1.
int lastIndexOfAny(const QString &text, const QString &separators);

// Everything up to and including the last folder separator; empty if none.
QString ParsePath(const QString &sPathIn, const PathSyntax &syntax = platformSyntax());
// Everything after the last file-name separator; the whole text if none.
QString ParseFileName(const QString &sFileIn, const PathSyntax &syntax = platformSyntax());
// From the last "." to the end, dot included; empty when the file-name part
// (what follows the last folder separator) holds no dot.
QString GetFileExt(const QString &sfilename, const PathSyntax &syntax = platformSyntax());

} // namespace pathhelpers
