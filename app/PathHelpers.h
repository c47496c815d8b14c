#pragma once

#include <QString>

// Cuts a path into its folder part, its file-name part and its extension, on
// the text alone: the file system is never consulted and nothing can fail.
// "/" is the only separator; "\" and ":" are ordinary file-name characters.
namespace pathhelpers {

// Everything up to and including the last "/"; empty if none.
QString ParsePath(const QString &sPathIn);
// Everything after the last "/"; the whole text if none.
QString ParseFileName(const QString &sFileIn);
// From the last "." to the end, dot included; empty when the file-name part
// (what follows the last "/") holds no dot.
QString GetFileExt(const QString &sfilename);

} // namespace pathhelpers
