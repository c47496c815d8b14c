/*
 * Checks UTF-8 by decoding and re-encoding, then comparing the bytes.
 */
#include "cli/Utf8.h"

#include <QString>

namespace cli {

bool isValidUtf8(const QByteArray &bytes) {
  return QString::fromUtf8(bytes).toUtf8() == bytes;
}

} // namespace cli
