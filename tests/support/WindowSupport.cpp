/*
 * Processes events until the window's batch controller reports not busy, or the timeout passes.
 */
#include "support/WindowSupport.h"

#include "app/BatchController.h"
#include "app/Form1.h"

#include <QTest>

namespace testsupport {

bool waitForBatch(Form1 &form, int timeoutMs) {
  return QTest::qWaitFor([&] { return !form.batchController()->busy(); }, timeoutMs);
}

} // namespace testsupport
