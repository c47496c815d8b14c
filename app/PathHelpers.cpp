#include "app/PathHelpers.h"

namespace pathhelpers {

QString ParsePath(const QString &sPathIn) {
  return sPathIn.left(sPathIn.lastIndexOf(QLatin1Char('/')) + 1);
}

QString ParseFileName(const QString &sFileIn) {
  return sFileIn.mid(sFileIn.lastIndexOf(QLatin1Char('/')) + 1);
}

QString GetFileExt(const QString &sfilename) {
  // The scan stops at a folder separator too, so a dot in a folder name never
  // yields an "extension" that holds a separator.
  for (auto p = sfilename.size() - 1; p >= 0; --p) {
    if (sfilename.at(p) == QLatin1Char('/'))
      break;
    if (sfilename.at(p) == QLatin1Char('.'))
      return sfilename.mid(p);
  }
  return QString();
}

} // namespace pathhelpers
