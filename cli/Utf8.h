#pragma once

#include <QByteArray>

namespace cli {

// Whether `bytes` are text: UTF-8 that QString::fromUtf8() turns into a text
// whose toUtf8() gives exactly these bytes back. A leading byte-order mark is
// not (decoding drops it), nor is any byte sequence that decodes to U+FFFD.
bool isValidUtf8(const QByteArray &bytes);

} // namespace cli
