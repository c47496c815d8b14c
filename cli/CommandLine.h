#pragma once

// The program's command-line mode: renames, undoes or recovers a batch through
// the batch engine, with no window and no display. The program hands over to
// it before anything of the window is made, when isCommandLine() says so.
namespace cli {

// Exit statuses of the command-line mode.
enum ExitStatus {
  AllRenamed = 0,    // every entry renamed (or already named); help, version
  NotAllRenamed = 1, // some entries skipped, failed or not done; nothing to undo
  BadArguments = 2,  // bad arguments or usage; nothing touched
  JournalWaits = 3,  // a batch that did not end waits for --recover; nothing touched
};

// Runs the command-line mode on the program's arguments (argv[0] is the
// program) and returns the exit status. Creates a QCoreApplication, so it must
// be called where none exists yet.
int runCommandLine(int argc, char **argv);

} // namespace cli
