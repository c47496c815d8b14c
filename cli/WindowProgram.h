#pragma once

#include <QByteArray>

// The window program, which the command a user runs hands over to when it is
// not started in the command-line mode. The window lives in a program of its
// own so that the command line loads Qt Core alone and starts fast.
namespace cli {

// The path of the window program: the file `name` in the folder of the running
// program (/proc/self/exe, so a link on the search path leads to the real
// folder). Empty when that folder cannot be read.
QByteArray windowProgramPath(const char *name);

// Replaces the running process with the window program at `path`, passing
// `argv` on unchanged (argv[0] included), so the window keeps this process's
// id. Returns only when the exec failed, after telling why on standard error;
// the return value is then the exit status to end with.
int execWindowProgram(const QByteArray &path, char **argv);

} // namespace cli
