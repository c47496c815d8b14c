#include "app/PathHelpers.h"

namespace pathhelpers {

const PathSyntax &windowsSyntax() {
  static const PathSyntax syntax{QStringLiteral(":\\"), QStringLiteral("\\"),
                                 QStringLiteral("*?\"<>|:")};
  return syntax;
}

const PathSyntax &posixSyntax() {
  static const PathSyntax syntax{QStringLiteral("/"), QStringLiteral("/"), QString()};
  return syntax;
}

const PathSyntax &platformSyntax() {
#ifdef _WIN32
  return windowsSyntax();
#else
  return posixSyntax();
#endif
}

int lastIndexOfAny(const QString &text, const QString &separators) {
  for (int p = int(text.size()) - 1; p >= 0; --p) {
    if (separators.contains(text.at(p)))
      return p;
  }
  return -1;
}

QString ParsePath(const QString &sPathIn, const PathSyntax &syntax) {
  return sPathIn.left(lastIndexOfAny(sPathIn, syntax.folderSeparators) + 1);
}

QString ParseFileName(const QString &sFileIn, const PathSyntax &syntax) {
  return sFileIn.mid(lastIndexOfAny(sFileIn, syntax.fileNameSeparators) + 1);
}

QString GetFileExt(const QString &sfilename, const PathSyntax &syntax) {
  // The scan stops at a folder separator too, so a dot in a folder name never
  // yields an "extension" that holds a separator.
  const int p = lastIndexOfAny(sfilename, QLatin1Char('.') + syntax.folderSeparators);
  if (p < 0 || sfilename.at(p) != QLatin1Char('.'))
    return QString();
  return sfilename.mid(p);
}

} // namespace pathhelpers
