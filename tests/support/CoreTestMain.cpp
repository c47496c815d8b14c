#include "support/TestSupport.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

// The entry point of the tests of the engine, the command line and the
// platform layer: Qt Core alone, as in the command `seqrename`, so that these
// tests neither load nor need Qt Gui or a display.
int main(int argc, char **argv) {
  // A state folder of this process's own: executables run in parallel, and
  // none may touch the user's journal or undo record.
  testsupport::StateHome state;
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
