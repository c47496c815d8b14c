#include "support/TestSupport.h"

#include <QApplication>
#include <gtest/gtest.h>

// Every test executable runs inside a QApplication, so widget tests and pure
// logic tests share one entry point. CTest sets QT_QPA_PLATFORM=offscreen.
int main(int argc, char **argv) {
  // A state folder of this process's own: executables run in parallel, and
  // none may touch the user's journal or undo record.
  testsupport::StateHome state;
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
