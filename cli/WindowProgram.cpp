/*
 * Finds the window program in the running executable's folder and replaces this process with it.
 * If the exec fails, it reports why and returns an exit status the way a shell would.
 */
#include "cli/WindowProgram.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace cli {

QByteArray windowProgramPath(const char *name) {
  char self[PATH_MAX];
  // readlink does not add a terminating zero. A result that fills the whole buffer may be cut
  // short, so it is refused.
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self);
  if (length <= 0 || length >= ssize_t(sizeof self))
    return {};
  const QByteArray program(self, int(length));
  const int slash = program.lastIndexOf('/');
  if (slash < 0)
    return {};
  return program.left(slash + 1) + name;
}

int execWindowProgram(const QByteArray &path, char **argv) {
  if (!path.isEmpty())
    execv(path.constData(), argv);
  // errno is read here, before fprintf can change it. An empty path counts as ENOENT, so it ends
  // with 127.
  const int error = path.isEmpty() ? ENOENT : errno;
  std::fprintf(stderr, "seqrename: cannot start the window program %s: %s\n",
               path.isEmpty() ? "(its folder cannot be read)" : path.constData(),
               std::strerror(error));
  // As a shell reports a program it cannot run.
  return error == ENOENT ? 127 : 126;
}

} // namespace cli
