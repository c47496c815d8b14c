#include "cli/Arguments.h"
#include "cli/CommandLine.h"
#include "cli/WindowProgram.h"

#include <malloc.h>

// The command a user runs. An option as the first argument selects the
// command-line mode, which runs here on Qt Core alone: no display, no fonts,
// no GUI libraries to load. Anything else (no arguments, or paths from a file
// manager's "Open with") goes to the window program beside this one.
int main(int argc, char **argv) {
  if (cli::isCommandLine(argc, argv)) {
    // A short run over many small paths: memory it frees is kept for its next
    // allocations instead of being handed back to the system and faulted in
    // anew (a large batch's lists grow and are copied several times).
    mallopt(M_MMAP_THRESHOLD, 32 << 20); // the largest glibc takes
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    mallopt(M_TOP_PAD, 16 << 20);
    return cli::runCommandLine(argc, argv);
  }
  return cli::execWindowProgram(cli::windowProgramPath(SEQ_WINDOW_PROGRAM), argv);
}
