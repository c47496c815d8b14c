/*
 * Runs the command-line mode. runCommandLine parses the raw argument bytes and hands over to a
 * rename, undo or recovery path. Each path checks the journal state, builds or loads a
 * batch::Plan, runs it through the engine and turns the engine's entries, summary or error into a
 * single Report, which is written once at the end. Each engine call runs inside an InterruptGuard,
 * so the shared `interrupted` flag can only be set while the engine is running. For a rename, the
 * paths may come from standard input. They are made absolute through EntryPaths and, with --sort
 * or --reverse, put in their new order before the plan is made.
 */
#include "cli/CommandLine.h"

#include "batch/BatchRun.h"
#include "batch/Recovery.h"
#include "batch/Undo.h"
#include "cli/Arguments.h"
#include "cli/EntryPaths.h"
#include "cli/Report.h"
#include "order/KeyReader.h"
#include "order/ListOrder.h"
#include "platform/NativePath.h"
#include "platform/Translation.h"

#include <QCoreApplication>

#include <atomic>
#include <csignal>
#include <cstdio>

namespace cli {

namespace {

// With the default n of -1 the text has no plural form; with a count, Qt puts n in place of "%n"
// and picks the plural form of the translation, as in "%n of %1 entries".
QString tr(const char *text, int n = -1) {
  return QCoreApplication::translate("cli", text, nullptr, n);
}

// Set by SIGINT, SIGTERM and SIGHUP (a closed ssh session) during a run: the
// engine stops after its current step and closes the batch, so an interrupted
// command line leaves an undoable batch instead of a journal to recover. The
// handler is reset after the first signal, so a second one ends the program.
std::atomic<bool> interrupted{false};

// The handler only stores to an atomic flag. The engine reads that flag through RunOptions::cancel
// and ends its run on its own.
extern "C" void onInterrupt(int) {
  interrupted.store(true);
}

// Installs the handler for the three signals while it exists and restores the previous actions
// when it is destroyed. It is scoped tightly around each engine call, so reporting after the run
// keeps the program's earlier signal behaviour.
class InterruptGuard {
public:
  // SA_RESETHAND puts the default action back after the first delivery; the empty mask blocks no
  // extra signals while the handler runs. The loop bound of 3 matches the size of handled_ and
  // saved_.
  InterruptGuard() {
    struct sigaction action = {};
    action.sa_handler = onInterrupt;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < 3; ++i)
      sigaction(handled_[i], &action, &saved_[i]);
  }
  ~InterruptGuard() {
    for (int i = 0; i < 3; ++i)
      sigaction(handled_[i], &saved_[i], nullptr);
  }

private:
  const int handled_[3] = {SIGINT, SIGTERM, SIGHUP};
  // The actions in place before the guard, index-matched with handled_, so the destructor can
  // restore each one.
  struct sigaction saved_[3];
};

// Reports why a batch could not be started and returns the matching status,
// or returns AllRenamed when nothing stands in the way.
int checkJournal(Report *report) {
  // AllRenamed here only means "nothing stands in the way". A journal awaiting recovery, or an
  // unreadable one, gives JournalWaits (3). A batch that is still running gives NotAllRenamed (1).
  // The final return covers a state outside the listed enumerators.
  const batch::PendingJournal pending = batch::pendingJournal();
  switch (pending.state) {
  case batch::JournalState::None:
    return AllRenamed;
  case batch::JournalState::Pending:
    report->setError("journal-pending",
                     tr("A batch of %n entries was interrupted and waits for recovery, so nothing "
                        "was renamed. Run \"seqrename --recover finish\" to complete it or "
                        "\"seqrename --recover rollback\" to take it back.",
                        pending.count));
    return JournalWaits;
  case batch::JournalState::Running:
    report->setError("batch-running", pending.text);
    return NotAllRenamed;
  case batch::JournalState::Unreadable:
    report->setError("journal-unreadable",
                     pending.text + QLatin1Char(' ') +
                         tr("Nothing was renamed. Check the files of that batch, then remove its "
                            "journal with \"seqrename --recover discard\"."));
    return JournalWaits;
  }
  return AllRenamed;
}

// Callers only reach this when result.error is not None. Each engine error gets a stable code for
// the JSON output and an exit status. Only an invalid base name counts as bad arguments (2).
int runError(const batch::Result &result, Report *report) {
  switch (result.error) {
  case batch::RunError::None:
    return AllRenamed;
  case batch::RunError::InvalidBaseName:
    report->setError("invalid-base-name", result.errorText);
    return BadArguments;
  case batch::RunError::JournalPending:
    report->setError("journal-pending", result.errorText);
    return JournalWaits;
  case batch::RunError::OtherBatchRunning:
    report->setError("batch-running", result.errorText);
    return NotAllRenamed;
  case batch::RunError::StateFolder:
    report->setError("state-folder", result.errorText);
    return NotAllRenamed;
  case batch::RunError::NothingToRecover:
    report->setError("nothing-to-recover", result.errorText);
    return NotAllRenamed;
  case batch::RunError::JournalUnreadable:
    report->setError("journal-unreadable", result.errorText);
    return JournalWaits;
  }
  return NotAllRenamed;
}

// The dry run: what the batch would do, from the preflight; touches nothing.
int dryRun(const batch::Plan &plan, Report *report) {
  // When the plan cannot run, the first listed problem is reported; if the preflight lists none,
  // the plan's own base-name error is used instead.
  const batch::Preflight check = batch::preflight(plan);
  if (!check.runnable) {
    report->setError("invalid-base-name",
                     check.problems.isEmpty() ? plan.baseNameError : check.problems.first().text);
    return BadArguments;
  }
  const batch::Result projected = batch::projectRun(plan, check);
  report->reserve(plan.size());
  for (const batch::EntryResult &r : projected.entries) {
    ReportEntry e;
    e.oldPath = r.oldPath;
    e.newPath = r.newPath;
    e.finalPath = r.finalPath;
    // Entries the engine would rename become "planned" rather than "renamed". The report still
    // prints them as done, but JSON readers can tell a dry run apart.
    e.outcome = r.outcome == batch::Outcome::Renamed ? "planned" : batch::outcomeCode(r.outcome);
    e.reason = batch::reasonCode(r.reason);
    e.text = r.text;
    report->add(std::move(e));
  }
  // For example, 10 entries with 2 problems give "… 2 of 10 entries have problems …" and status 1.
  // With no problems the status is 0, even though nothing was touched.
  const int count = int(check.problemIndexes().size());
  report->setSummary(
      count == 0 ? tr("Dry run: nothing was renamed.")
                 : tr("Dry run: nothing was renamed. %n of %1 entries have problems: without "
                      "--yes the batch would not start, with --yes they would be skipped.",
                      count)
                       .arg(plan.size()));
  return count == 0 ? AllRenamed : NotAllRenamed;
}

// Runs `plan` (the engine preflights it; without --yes any problem stops it
// before anything is touched) and fills `report`.
int runPlan(const Arguments &a, const batch::Plan &plan, Report *report) {
  // The dry run returns before any InterruptGuard is made, because it touches no file and has
  // nothing to cancel.
  if (a.dryRun)
    return dryRun(plan, report);
  batch::Result result;
  {
    // The guard ends with this block, so a signal that arrives while the report is being written
    // gets the previous action, not a cancelled run.
    InterruptGuard guard;
    batch::RunOptions options;
    options.cancel = &interrupted;
    options.origin = batch::Origin::CommandLine;
    options.stopOnProblems = !a.yes;
    result = batch::run(plan, {}, options);
  }
  // An engine-level error means the batch did not start, so no entries are reported, only the
  // error.
  if (result.error != batch::RunError::None)
    return runError(result, report);

  report->reserve(plan.size());
  int notRenamed = 0;
  int problems = 0;
  for (const batch::EntryResult &r : result.entries) {
    ReportEntry e;
    e.oldPath = r.oldPath;
    e.newPath = r.newPath;
    e.finalPath = r.finalPath;
    e.outcome = batch::outcomeCode(r.outcome);
    e.reason = batch::reasonCode(r.reason);
    e.text = r.text;
    // When the engine stopped on problems, NotDone entries are the ones held back because of other
    // entries. Report::write leaves "held-back" lines out of the text output, so only the real
    // problems are listed.
    if (result.stoppedOnProblems && r.outcome == batch::Outcome::NotDone) {
      e.reason = "held-back";
      e.text = tr("Not renamed because other entries of the batch have problems.");
    }
    // `problems` counts only skipped entries, for the stop message. `notRenamed` counts every
    // outcome other than Renamed or AlreadyNamed. So with 5 entries, 1 skipped and 1 already
    // named, both counts are 1 and the status is 1.
    if (r.outcome == batch::Outcome::Skipped)
      ++problems;
    if (r.outcome != batch::Outcome::Renamed && r.outcome != batch::Outcome::AlreadyNamed)
      ++notRenamed;
    report->add(std::move(e));
  }
  // Only one summary is given, in this order of precedence: a stop on problems, then a cancelled
  // run, then a partial run. A run that renames everything gets no summary.
  if (result.stoppedOnProblems) {
    report->setSummary(tr("Nothing was renamed: %n of %1 entries have problems. Add --yes to "
                          "rename the rest and skip these.",
                          problems)
                           .arg(plan.size()));
  } else if (result.cancelled) {
    report->setSummary(tr("Interrupted: %n of %1 entries were not renamed. What was renamed can "
                          "be taken back with \"seqrename --undo\".",
                          notRenamed)
                           .arg(plan.size()));
  } else if (notRenamed > 0) {
    report->setSummary(tr("%n of %1 entries were not renamed.", notRenamed).arg(plan.size()));
  }
  return notRenamed == 0 ? AllRenamed : NotAllRenamed;
}

// `given` in the order the arguments ask for (`absolute`: the same paths made
// absolute); with --sort, the key each entry was sorted by goes to `keys`, in
// the new order.
QVector<QByteArray> ordered(const Arguments &a, const QVector<QByteArray> &given,
                            const QVector<QByteArray> &absolute, QVector<order::SortKey> *keys) {
  // `permutation` lists indices into `given` in their new order. Keys are read from the absolute
  // paths so that relative ones resolve. They are then pushed in permutation order, so keys[i]
  // belongs to report entry i. The caller only gets here with --sort or --reverse, so the other
  // branch is --reverse alone, which puts the last path first.
  QVector<int> permutation;
  if (a.sort) {
    const order::KeyList read = order::readKeys(absolute, *a.sort);
    permutation = listorder::byKeys(absolute, *a.sort, read.keys, a.reverse);
    keys->reserve(permutation.size());
    for (const int i : permutation)
      keys->push_back(read.keys.at(i));
  } else {
    permutation = listorder::reversed(int(given.size()));
  }
  QVector<QByteArray> result;
  result.reserve(given.size());
  for (const int i : permutation)
    result.push_back(given.at(i));
  return result;
}

int renameBatch(const Arguments &a, Report *report) {
  // This works on a copy because paths read from standard input and the sorted order both replace
  // the list given on the command line.
  QVector<QByteArray> given = a.paths;
  if (a.pathsFromStdin) {
    QByteArray input;
    QString error;
    if (!readStandardInput(&input, &error)) {
      report->setError("standard-input", error);
      return BadArguments;
    }
    // The NUL check only applies to the newline-separated form; with -0 the NUL byte is the
    // separator.
    if (!a.nullSeparated && input.contains('\0')) {
      // A NUL ends a path at the system call, so the entry would name another
      // file than the one listed: refuse rather than guess.
      report->setError("standard-input",
                       tr("Standard input holds a NUL byte, which no path can hold. For a list "
                          "separated by NUL bytes (find -print0) add -0."));
      return BadArguments;
    }
    given = splitPathList(input, a.nullSeparated ? '\0' : '\n');
    // An empty list is not an error: it returns status 0 with only a summary.
    if (given.isEmpty()) {
      report->setSummary(tr("No paths on standard input: nothing to rename."));
      return AllRenamed;
    }
  }
  const QByteArray folder = nativepath::currentFolder();
  // An empty folder means the current folder could not be read. This only matters when some path
  // is relative, so a list made up entirely of absolute paths still goes ahead.
  if (folder.isEmpty()) {
    for (const QByteArray &path : given) {
      if (!path.startsWith('/')) {
        report->setError("current-folder",
                         tr("The current folder cannot be read, so relative paths cannot be "
                            "resolved; give absolute paths."));
        return NotAllRenamed;
      }
    }
  }
  // The journal is checked before sorting, so a batch that cannot start never reads any sort keys.
  const int journal = checkJournal(report);
  if (journal != AllRenamed)
    return journal;
  if (a.sort || a.reverse) {
    QVector<order::SortKey> keys;
    // EntryPaths is built twice. First, in the given order, it supplies the absolute paths for
    // reading keys. Then it is built again on the reordered list, so its per-index relative flags
    // match the report's entries.
    given = ordered(a, given, EntryPaths(given, folder).absolute(), &keys);
    report->setOrder(a.sort, a.reverse, std::move(keys));
  }
  const EntryPaths entries(given, folder);
  // The lambda captures `entries` by value because the report calls it in write(), after this
  // function has returned.
  report->setShownPath([entries](int i, const QByteArray &path) { return entries.shown(i, path); });
  // The plan gets only absolute paths; relative ones are shown again in relative form through the
  // lambda above.
  const batch::Plan plan = batch::planRename(entries.absolute(), a.baseName, a.leadingZero);
  return runPlan(a, plan, report);
}

// The same runPlan as renaming is used, so --dry-run and --yes apply to an undo just as they do to
// a rename.
int undoBatch(const Arguments &a, Report *report) {
  const int journal = checkJournal(report);
  if (journal != AllRenamed)
    return journal;
  if (!batch::undoAvailable()) {
    report->setError("nothing-to-undo", tr("There is no batch to undo."));
    return NotAllRenamed;
  }
  batch::Plan plan;
  QString error;
  if (!batch::planUndo(&plan, &error)) {
    report->setError("undo-record", error);
    return NotAllRenamed;
  }
  return runPlan(a, plan, report);
}

// Unlike checkJournal, the absence of a journal is an error here, and Pending is the only state
// that leads on to a recovery.
int recoverBatch(const Arguments &a, Report *report) {
  const batch::PendingJournal pending = batch::pendingJournal();
  switch (pending.state) {
  case batch::JournalState::None:
    report->setError("nothing-to-recover", tr("No interrupted batch waits for recovery."));
    return NotAllRenamed;
  case batch::JournalState::Running:
    report->setError("batch-running", pending.text);
    return NotAllRenamed;
  case batch::JournalState::Unreadable: {
    // An unreadable journal only accepts discard. A readable one refuses discard further down, so
    // each journal state allows a different set of actions.
    if (a.recovery != Recovery::Discard) {
      report->setError("journal-unreadable",
                       pending.text + QLatin1Char(' ') +
                           tr("It is never acted on blindly. Check the files of that batch, "
                              "then remove the journal with \"seqrename --recover discard\"."));
      return JournalWaits;
    }
    // An empty string from discardJournal means the journal was removed.
    const QString error = batch::discardJournal();
    if (!error.isEmpty()) {
      report->setError("state-folder", error);
      return NotAllRenamed;
    }
    report->setSummary(tr("The unreadable journal was removed; no file was touched."));
    return AllRenamed;
  }
  case batch::JournalState::Pending:
    break;
  }
  if (a.recovery == Recovery::Discard) {
    report->setError("journal-readable",
                     tr("The journal of the interrupted batch is readable and is not discarded: "
                        "finish the batch or roll it back."));
    return JournalWaits;
  }
  batch::Result result;
  {
    InterruptGuard guard;
    batch::RunOptions options;
    options.cancel = &interrupted;
    result = batch::recover(a.recovery == Recovery::Finish ? batch::RecoveryAction::Finish
                                                           : batch::RecoveryAction::RollBack,
                            options);
  }
  if (result.error != batch::RunError::None)
    return runError(result, report);
  // No plan exists here, so the total in the summary is the number of entries the engine returned.
  int notDone = 0;
  for (const batch::EntryResult &r : result.entries) {
    ReportEntry e;
    e.oldPath = r.oldPath;
    e.newPath = r.newPath;
    e.finalPath = r.finalPath;
    e.outcome = batch::outcomeCode(r.outcome);
    e.reason = batch::reasonCode(r.reason);
    e.text = r.text;
    if (r.outcome != batch::Outcome::Renamed && r.outcome != batch::Outcome::AlreadyNamed)
      ++notDone;
    report->add(std::move(e));
  }
  if (notDone > 0)
    report->setSummary(
        tr("%n of %1 entries of the interrupted batch could not be put in place.", notDone)
            .arg(result.entries.size()));
  return notDone == 0 ? AllRenamed : NotAllRenamed;
}

// This gives the "mode" field of the report. Help and Version never reach it, because
// runCommandLine returns for them before a Report is made.
const char *modeName(const Arguments &a) {
  if (a.mode == Mode::Undo)
    return "undo";
  if (a.mode != Mode::Recover)
    return "rename";
  switch (a.recovery) {
  case Recovery::Finish:
    return "recover-finish";
  case Recovery::RollBack:
    return "recover-rollback";
  case Recovery::Discard:
    return "recover-discard";
  }
  return "recover";
}

// The whole help text is a single translatable string, so a translation replaces the whole block.
QString usage() {
  return tr("Usage:\n"
            "  seqrename --base NAME [--sort KEY] [--reverse] [--no-zero] [--dry-run] [--yes]\n"
            "            [--json] [--] PATH...\n"
            "  seqrename --base NAME [-0] [options] -\n"
            "  seqrename --undo [--dry-run] [--yes] [--json]\n"
            "  seqrename --recover finish|rollback|discard [--json]\n"
            "  seqrename                 (no arguments) opens the window\n"
            "\n"
            "Renames every PATH, in the order given, to NAME_<position><its extension> in its\n"
            "own folder: positions count from 1, and 1 to 9 read 01 to 09 unless --no-zero.\n"
            "Existing files are never replaced; swaps and cycles among the paths complete;\n"
            "entries inside a renamed folder are renamed first.\n"
            "\n"
            "  --base NAME     the base name of the new names (\"/\" names a subfolder)\n"
            "  --sort name|time|taken|size\n"
            "                  number the paths in this order instead of the order given:\n"
            "                  name (numbers in names by value), modification time, date taken\n"
            "                  (a photo's EXIF date, a video's creation time; files without\n"
            "                  one go by their modification time among the others), size;\n"
            "                  oldest or smallest first, equal keys in the order given\n"
            "  --reverse       the other way round (newest or largest first); alone: the\n"
            "                  order given, last path first\n"
            "  --no-zero       write 1 to 9 without a leading 0\n"
            "  -               read the paths from standard input, one a line\n"
            "  -0, --null      with -: the paths are separated by NUL bytes (find -print0)\n"
            "  --dry-run       print every old and new name and every problem; touch nothing\n"
            "  --yes           when some entries have problems, rename the rest and skip them\n"
            "                  (without it nothing is renamed)\n"
            "  --json          print one JSON object with every entry's paths and outcome\n"
            "  --undo          take back the last batch (of the window or the command line)\n"
            "  --recover finish|rollback\n"
            "                  complete or take back a batch that was interrupted\n"
            "  --recover discard\n"
            "                  remove an unreadable journal (touches no file)\n"
            "  -h, --help      show this help;  --version  show the version\n"
            "\n"
            "Exit status: 0 every entry renamed; 1 some skipped or failed; 2 bad arguments;\n"
            "3 an interrupted batch waits for --recover.\n");
}

} // namespace

int runCommandLine(int argc, char **argv) {
  // The arguments as the shell passed them, before anything can reinterpret
  // them: paths keep bytes that are not valid UTF-8.
  QVector<QByteArray> args;
  // The loop starts at 1 to skip argv[0], the program.
  for (int i = 1; i < argc; ++i)
    args.push_back(QByteArray(argv[i]));
  // QCoreApplication is created before Translation and before any tr() call, so the messages can
  // be translated.
  QCoreApplication app(argc, argv);
  const Translation translation; // messages in the user's language

  const Arguments a = parseArguments(args);
  // Argument errors go straight to stderr, before a Report exists, so --json does not apply to
  // them.
  if (!a.error.isEmpty()) {
    std::fprintf(stderr, "seqrename: %s\n%s\n", a.error.toUtf8().constData(),
                 tr("Try \"seqrename --help\" for more information.").toUtf8().constData());
    return BadArguments;
  }
  switch (a.mode) {
  case Mode::Help:
    std::fputs(usage().toUtf8().constData(), stdout);
    return AllRenamed;
  case Mode::Version:
    std::printf("seqrename %s\n", SEQ_VERSION);
    return AllRenamed;
  case Mode::Rename:
  case Mode::Undo:
  case Mode::Recover:
    break;
  }
  // A Report only exists for the modes that act on a batch. It collects everything one of the
  // three paths produces.
  Report report(modeName(a), a.dryRun);
  int status = AllRenamed;
  if (a.mode == Mode::Rename)
    status = renameBatch(a, &report);
  else if (a.mode == Mode::Undo)
    status = undoBatch(a, &report);
  else
    status = recoverBatch(a, &report);
  // The status is also written into the JSON output. It is the same value the process exits with.
  report.write(stdout, stderr, a.json, status);
  return status;
}

} // namespace cli
