#include "cli/Arguments.h"
#include "cli/CommandLine.h"
#include "cli/WindowProgram.h"

// The command a user runs. An option as the first argument selects the
// command-line mode, which runs here on Qt Core alone: no display, no fonts,
// no GUI libraries to load. Anything else (no arguments, or paths from a file
// manager's "Open with") goes to the window program beside this one.
int main(int argc, char **argv) {
  if (cli::isCommandLine(argc, argv))
    return cli::runCommandLine(argc, argv);
  return cli::execWindowProgram(cli::windowProgramPath(SEQ_WINDOW_PROGRAM), argv);
}
