#include "support/TestSupport.h"

#include <QApplication>
#include <gtest/gtest.h>

// The entry point of the tests that build windows and controls: they run
// inside a QApplication. CTest sets QT_QPA_PLATFORM=offscreen.
int main(int argc, char **argv) {
  // A state folder of this process's own: executables run in parallel, and
  // none may touch the user's journal or undo record.
  testsupport::StateHome state;
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
