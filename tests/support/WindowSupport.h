#pragma once

class Form1;

// Helpers of the tests that drive the main window.
namespace testsupport {

// Lets events run until the window's batch has ended (the list shows its
// result and its message has been given); false after `timeoutMs`.
bool waitForBatch(Form1 &form, int timeoutMs = 30000);

} // namespace testsupport
