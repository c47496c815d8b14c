/*
 * Turns the program's arguments into an Arguments value. One pass over the arguments collects
 * flags, option values and paths, and returns at the first bad option with `error` set. After the
 * pass, help and version win over every later check. Then exactly one of --base, --undo and
 * --recover must be given, and the combinations are checked for that mode; only --base takes
 * paths.
 */
#include "cli/Arguments.h"

#include "cli/Utf8.h"

#include <QCoreApplication>

namespace cli {

namespace {

// Messages are looked up in the "cli" translation context.
QString tr(const char *text) {
  return QCoreApplication::translate("cli", text);
}

// The option's value: the part after "=" of "--name=value", else the next
// argument (consumed). Sets `error` when there is none.
bool takeValue(const QVector<QByteArray> &args, int *i, const QByteArray &name, QByteArray *value,
               QString *error) {
  const QByteArray &arg = args.at(*i);
  // isOption has already matched `arg` as either exactly `name` or `name` followed by "=", so a
  // longer argument carries its value inline: "--base=x" with the six-character name gives mid(7)
  // = "x", and "--base=" gives an empty value.
  if (arg.size() > name.size()) { // "--name=value"
    *value = arg.mid(name.size() + 1);
    return true;
  }
  // The next argument is taken as the value whatever it looks like, so "--base --undo" makes
  // "--undo" the base name.
  if (*i + 1 >= args.size()) {
    *error = tr("%1 needs a value.").arg(QString::fromUtf8(name));
    return false;
  }
  *value = args.at(++*i);
  return true;
}

bool isOption(const QByteArray &arg, const char *name) {
  // The index read is in range: if `arg` starts with `name` but is not equal to it, it is longer.
  // This keeps "--basename" from matching "--base".
  return arg == name || (arg.startsWith(name) && arg.at(int(qstrlen(name))) == '=');
}

} // namespace

bool isCommandLine(int argc, const char *const *argv) {
  // Only a first argument that starts with "-" selects the command line; `argc > 1` keeps argv[1]
  // from being read when there is none.
  return argc > 1 && argv[1][0] == '-';
}

Arguments parseArguments(const QVector<QByteArray> &args) {
  Arguments a;
  bool help = false, version = false, base = false, undo = false, recover = false;
  bool noZero = false;
  bool optionsEnded = false;
  QVector<QByteArray> paths;
  for (int i = 0; i < args.size(); ++i) {
    const QByteArray &arg = args.at(i);
    // A lone "-" is the standard-input marker. After "--", every argument is a path, even
    // "--help".
    if (optionsEnded || arg == "-" || !arg.startsWith('-')) {
      paths.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      help = true;
    } else if (arg == "--version") {
      version = true;
    } else if (isOption(arg, "--base")) {
      QByteArray value;
      if (!takeValue(args, &i, "--base", &value, &a.error))
        return a;
      // A second --base is an error, while a repeated --recover or --sort just replaces the
      // earlier value.
      if (base) {
        a.error = tr("--base is given more than once.");
        return a;
      }
      if (!isValidUtf8(value)) {
        a.error = tr("The base name is not valid UTF-8 text.");
        return a;
      }
      base = true;
      a.baseName = QString::fromUtf8(value);
    } else if (arg == "--undo") {
      undo = true;
    } else if (isOption(arg, "--recover")) {
      QByteArray value;
      if (!takeValue(args, &i, "--recover", &value, &a.error))
        return a;
      if (value == "finish") {
        a.recovery = Recovery::Finish;
      } else if (value == "rollback") {
        a.recovery = Recovery::RollBack;
      } else if (value == "discard") {
        a.recovery = Recovery::Discard;
      } else {
        a.error = tr("--recover takes finish, rollback or discard, not \"%1\".")
                      .arg(QString::fromUtf8(value));
        return a;
      }
      recover = true;
    } else if (isOption(arg, "--sort")) {
      QByteArray value;
      if (!takeValue(args, &i, "--sort", &value, &a.error))
        return a;
      a.sort = order::keyFromName(value);
      if (!a.sort) {
        a.error =
            tr("--sort takes name, time, taken or size, not \"%1\".").arg(QString::fromUtf8(value));
        return a;
      }
    } else if (arg == "--reverse") {
      a.reverse = true;
    } else if (arg == "--no-zero") {
      noZero = true;
    } else if (arg == "--dry-run") {
      a.dryRun = true;
    } else if (arg == "--yes") {
      a.yes = true;
    } else if (arg == "--json") {
      a.json = true;
    } else if (arg == "-0" || arg == "--null") {
      a.nullSeparated = true;
    } else {
      a.error = tr("Unknown option \"%1\".").arg(QString::fromUtf8(arg));
      return a;
    }
  }

  if (help) {
    a.mode = Mode::Help;
    return a;
  }
  if (version) {
    a.mode = Mode::Version;
    return a;
  }
  // The flags are counted as 0 or 1 each, so any two of them are rejected.
  if (int(base) + int(undo) + int(recover) > 1) {
    a.error = tr("Give only one of --base, --undo and --recover.");
    return a;
  }
  if (!base && !undo && !recover) {
    a.error = tr("Nothing to do: give --base NAME and the paths, or --undo, or --recover.");
    return a;
  }
  // The mode is set even when an error follows. Paths are checked first, then the rename-only
  // options, naming only the first one found in the order --no-zero, -0, --sort, --reverse.
  // --dry-run and --yes are allowed with --undo but not with --recover.
  if (!base) {
    a.mode = undo ? Mode::Undo : Mode::Recover;
    const char *mode = undo ? "--undo" : "--recover";
    if (!paths.isEmpty())
      a.error = tr("%1 takes no paths.").arg(QLatin1String(mode));
    else if (noZero || a.nullSeparated || a.sort || a.reverse)
      a.error = tr("%1 cannot be combined with %2.")
                    .arg(QLatin1String(mode), QLatin1String(noZero            ? "--no-zero"
                                                            : a.nullSeparated ? "-0"
                                                            : a.sort          ? "--sort"
                                                                              : "--reverse"));
    else if (recover && (a.dryRun || a.yes))
      a.error = tr("--recover cannot be combined with %1.")
                    .arg(QLatin1String(a.dryRun ? "--dry-run" : "--yes"));
    return a;
  }

  a.mode = Mode::Rename;
  // Leading zeros are on unless --no-zero was given.
  a.leadingZero = !noZero;
  if (paths.isEmpty()) {
    a.error = tr("No paths given: list them after the options, or give \"-\" to read them from "
                 "standard input.");
  } else if (paths.contains("-")) {
    if (paths.size() > 1)
      a.error = tr("\"-\" (read the paths from standard input) must be the only path.");
    else
      a.pathsFromStdin = true;
  } else if (a.nullSeparated) {
    a.error = tr("-0 applies to paths read from standard input; give \"-\" as the only path.");
  } else if (paths.contains(QByteArray())) {
    a.error = tr("An empty path was given.");
  } else {
    a.paths = paths;
  }
  return a;
}

} // namespace cli
