/*
 * Builds paths from folders compiled in as SEQ_SOURCE_DIR and SEQ_BINARY_DIR, and points
 * XDG_STATE_HOME at a StateHome's folder until its destructor restores the earlier value.
 */
#include "support/TestSupport.h"

#include <QFile>

namespace testsupport {

QString sourcePath(const QString &relative) {
  return QStringLiteral(SEQ_SOURCE_DIR "/") + relative;
}

QString buildPath(const QString &relative) {
  return QStringLiteral(SEQ_BINARY_DIR "/") + relative;
}

StateHome::StateHome() : m_previous(qgetenv("XDG_STATE_HOME")) {
  qputenv("XDG_STATE_HOME", QFile::encodeName(m_dir.path()));
}

StateHome::~StateHome() {
  qputenv("XDG_STATE_HOME", m_previous);
}

} // namespace testsupport
