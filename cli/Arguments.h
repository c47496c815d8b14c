#pragma once

#include "order/SortKey.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <optional>

// The arguments of the command-line mode, parsed without touching anything.
// Paths stay the bytes the shell passed (they need not be valid UTF-8).
namespace cli {

enum class Mode {
  Rename,  // --base NAME PATH...
  Undo,    // --undo
  Recover, // --recover finish|rollback|discard
  Help,
  Version,
};

enum class Recovery { Finish, RollBack, Discard };

struct Arguments {
  Mode mode = Mode::Rename;
  QString baseName; // Rename only; valid UTF-8 by construction
  bool leadingZero = true;
  bool dryRun = false;
  bool yes = false;
  bool json = false;
  bool nullSeparated = false; // -0: the standard-input list is NUL-separated
  // Rename: the order the paths are numbered in; without a key the order
  // given, reversed with `reverse`.
  std::optional<order::Key> sort;
  bool reverse = false;
  Recovery recovery = Recovery::Finish;
  bool pathsFromStdin = false; // "-" was the only path
  QVector<QByteArray> paths;   // Rename: in the order given (empty with pathsFromStdin)
  QString error;               // non-empty: bad arguments, in plain words
};

// Parses the arguments that follow the program name. Options may come before
// or after the paths; "--" ends the options.
Arguments parseArguments(const QVector<QByteArray> &args);

// Whether a program started with these arguments runs in the command-line
// mode: the first argument is an option. Bare paths are left to the window.
bool isCommandLine(int argc, const char *const *argv);

} // namespace cli
