#include "support/TestSupport.h"

namespace testsupport {

QString sourcePath(const QString &relative) {
  return QStringLiteral(SEQ_SOURCE_DIR "/") + relative;
}

QString buildPath(const QString &relative) {
  return QStringLiteral(SEQ_BINARY_DIR "/") + relative;
}

} // namespace testsupport
