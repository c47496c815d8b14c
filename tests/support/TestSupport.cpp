#include "support/TestSupport.h"

#include "app/BatchController.h"
#include "app/Form1.h"
#include "batch/StateFolder.h"

#include <QFile>
#include <QTest>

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

QString StateHome::stateFolder() const {
  return batch::stateFolder();
}

bool waitForBatch(Form1 &form, int timeoutMs) {
  return QTest::qWaitFor([&] { return !form.batchController()->busy(); }, timeoutMs);
}

} // namespace testsupport
