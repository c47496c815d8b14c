// The command-line mode, run as the real program on real files in a scratch
// folder. Every run has no display at all: DISPLAY, WAYLAND_DISPLAY and
// QT_QPA_PLATFORM are removed from its environment, so a program that made a
// window or loaded a platform plugin would fail every case.

#include "support/PhotoFiles.h"
#include "support/ScratchTree.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The process environment, declared by hand as POSIX requires; runProgram copies it into each
// child, minus the names it replaces.
extern char **environ;

using namespace std::string_literals;

namespace {

// Result of one run. When the input file cannot be written, the terminal cannot be set up or the
// spawn fails, status stays -1 and both texts stay empty, so no expected status can match by
// accident.
struct Outcome {
  int status = -1; // exit status, or 128 + signal
  // Whole standard output and standard error as raw bytes, NULs included; in terminal mode out
  // holds what the pseudo-terminal passed on.
  std::string out;
  std::string err;
};

// Reads a whole file as bytes; a file that will not open gives the marker "<unreadable>" rather
// than "", so it never compares equal to an expected empty output.
std::string readFile(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return "<unreadable>";
  const QByteArray data = file.readAll();
  // The explicit length keeps embedded NUL bytes that a C-string constructor would cut off.
  return std::string(data.constData(), size_t(data.size()));
}

// Runs the program in `folder` with `args` (bytes, passed as they are) and
// `input` on its standard input. English messages; the journal in `stateHome`;
// `extraEnv` ("NAME=value") added. With `terminal` its standard output is a
// pseudo-terminal (which writes each "\n" as "\r\n").
Outcome runProgram(const QByteArray &folder, const std::vector<std::string> &args,
                   const std::string &input, const QString &stateHome,
                   const std::vector<std::string> &extraEnv = {}, bool terminal = false) {
  // Holds the in, out and err files; the directory is removed on return, after both outputs have
  // been read into the outcome.
  QTemporaryDir io;
  const QByteArray in = QFile::encodeName(io.filePath("in"));
  const QByteArray out = QFile::encodeName(io.filePath("out"));
  const QByteArray err = QFile::encodeName(io.filePath("err"));
  {
    QFile file(io.filePath("in"));
    if (!file.open(QIODevice::WriteOnly))
      return {};
    file.write(input.data(), qint64(input.size()));
  }

  std::vector<std::string> env;
  // Copies the parent environment but drops the display variables and the three names set below,
  // so each of those appears exactly once in the child's environment.
  for (char **e = environ; *e; ++e) {
    const std::string entry = *e;
    // An entry without '=' makes find return npos, and the whole entry counts as the name.
    const std::string name = entry.substr(0, entry.find('='));
    if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "QT_QPA_PLATFORM" &&
        name != "XDG_STATE_HOME" && name != "LANGUAGE" && name != "LC_ALL")
      env.push_back(entry);
  }
  env.push_back("XDG_STATE_HOME=" + stateHome.toStdString());
  env.push_back("LANGUAGE=en");
  env.push_back("LC_ALL=C.UTF-8");
  // extraEnv is appended unfiltered, after the fixed settings.
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());

  // argv[0] is the same path that posix_spawn runs; the const_cast only satisfies the char *
  // signature.
  std::vector<char *> argv{const_cast<char *>(SEQ_PROGRAM)};
  // A mutable copy of the arguments, so data() gives writable pointers that stay alive until the
  // spawn has copied them.
  std::vector<std::string> argStore = args;
  for (std::string &a : argStore)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  // envp points into the strings of env, which must outlive the spawn call.
  std::vector<char *> envp;
  for (std::string &e : env)
    envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's standard input is the file written above, opened by the child itself.
  posix_spawn_file_actions_addopen(&actions, 0, in.constData(), O_RDONLY, 0);
  // Only in terminal mode is a pseudo-terminal master opened; O_NOCTTY keeps it from becoming this
  // process's controlling terminal.
  const int master = terminal ? posix_openpt(O_RDWR | O_NOCTTY) : -1;
  if (terminal) {
    // grantpt and unlockpt must succeed before the slave side named by ptsname can be opened.
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
      return {};
    // The child opens the slave side as its standard output, so its output checks see a terminal
    // there.
    posix_spawn_file_actions_addopen(&actions, 1, ptsname(master), O_RDWR | O_NOCTTY, 0);
  } else {
    // The io directory is new, so O_CREAT makes a fresh file and no truncation is needed.
    posix_spawn_file_actions_addopen(&actions, 1, out.constData(), O_WRONLY | O_CREAT, 0600);
  }
  // Standard error always goes to a file, even in terminal mode, so only standard output is a
  // terminal.
  posix_spawn_file_actions_addopen(&actions, 2, err.constData(), O_WRONLY | O_CREAT, 0600);
  // The non-portable chdir action runs the child in the scratch folder, so relative paths in args
  // resolve against it.
  posix_spawn_file_actions_addchdir_np(&actions, folder.constData());
  pid_t pid = 0;
  // posix_spawn returns an error number itself, not -1 with errno.
  const int spawned = posix_spawn(&pid, SEQ_PROGRAM, &actions, nullptr, argv.data(), envp.data());
  // The actions were consumed by the spawn and can be freed whether it worked or not.
  posix_spawn_file_actions_destroy(&actions);
  Outcome outcome;
  // On failure the master is closed and the default outcome with status -1 is returned.
  if (spawned != 0) {
    if (master >= 0)
      close(master);
    return outcome;
  }
  int wstatus = 0;
  // Blocks until the child ends; there is no timeout, so a program that hangs hangs the test.
  waitpid(pid, &wstatus, 0);
  // A run killed by signal 9 yields 128 + 9 = 137, the status the interrupted-batch cases expect
  // of their first step.
  outcome.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  if (terminal) {
    // The output is short: it waits whole in the terminal's buffer.
    fcntl(master, F_SETFL, O_NONBLOCK);
    char buffer[4096];
    ssize_t n;
    // The loop stops at end of data or at any error; what was read before stays in out.
    while ((n = read(master, buffer, sizeof buffer)) > 0)
      outcome.out.append(buffer, size_t(n));
    close(master);
  } else {
    outcome.out = readFile(io.filePath("out"));
  }
  outcome.err = readFile(io.filePath("err"));
  return outcome;
}

// Replaces every occurrence of from; the search resumes after the inserted text, so a replacement
// that contains from is not scanned again. With root "/tmp/r", "{root}/a.txt" becomes
// "/tmp/r/a.txt".
std::string replaced(std::string text, const std::string &from, const std::string &to) {
  for (size_t p = text.find(from); p != std::string::npos; p = text.find(from, p + to.size()))
    text.replace(p, from.size(), to);
  return text;
}

// One run of the program within a case.
struct Step {
  std::vector<std::string> args; // "{root}" stands for the scratch folder
  // Bytes fed to standard input as they are; the table builds strings with NULs using the s
  // suffix.
  std::string input;             // standard input
  // Exit status the run must end with; a killed run is 128 + signal, as in Outcome.
  int status;
  // Exact standard output ("{root}" as above); one that starts with "~" only
  // has to hold the rest.
  std::string out = {};
  // Pieces standard error must hold; none: it must be empty.
  std::vector<std::string> err = {};
  // Test builds: kill the run after this many renames (0: no fault).
  int killAfter = 0;
};

// One table row: the tree to build, the runs to make in order, and the tree expected at the end.
struct Case {
  // Used as the test's name, so it must be unique in the table and made of letters, digits and
  // underscores.
  const char *name;
  // Created first: "name" a file holding its own name, "name/" a folder.
  std::vector<std::string> before;
  // Each step is a separate process sharing the same folder and state directory, so journals and
  // undo records carry from one step to the next.
  std::vector<Step> steps;
  // The tree after the last step: "path=content" for a file (the content is
  // the name it was created under), "path/" for a folder. Empty: unchanged.
  std::vector<std::string> after = {};
  // Written as the journal of an interrupted batch before the first step.
  std::string journal = {};
};

// Turns the table's entries into the map compared with tree.inventory(): "x_01.txt=a.txt" gives
// key x_01.txt with value a.txt, and "x_05/" gives key x_05 with value "<folder>".
QMap<QByteArray, QByteArray> expectedTree(const std::vector<std::string> &entries) {
  QMap<QByteArray, QByteArray> tree;
  for (const std::string &item : entries) {
    if (item.back() == '/') {
      tree.insert(QByteArray::fromStdString(item.substr(0, item.size() - 1)), "<folder>");
    } else {
      // The split is at the last '=', so a path may hold '=' but the content may not.
      const size_t eq = item.rfind('=');
      tree.insert(QByteArray::fromStdString(item.substr(0, eq)),
                  QByteArray::fromStdString(item.substr(eq + 1)));
    }
  }
  return tree;
}

// Makes newlines and NULs visible in failure messages; every other byte passes through, so a
// terminal's "\r\n" shows as "\r\\n".
std::string printable(const std::string &text) {
  std::string shown;
  for (const char c : text) {
    if (c == '\n')
      shown += "\\n";
    else if (c == '\0')
      shown += "\\0";
    else
      shown += c;
  }
  return shown;
}

class CommandLineCase : public ::testing::TestWithParam<Case> {};

// Builds the tree from before, writes any journal, runs every step with its checks, and compares
// the final tree.
TEST_P(CommandLineCase, RunsAsTabled) {
  const Case &c = GetParam();
  ScratchTree tree;
  std::vector<std::string> created;
  // Each folder entry is created without its trailing slash and each file with its own path as
  // content; created records the same entries in expectedTree's form for when after is empty.
  for (const std::string &item : c.before) {
    const QByteArray path = QByteArray::fromStdString(item);
    if (item.back() == '/') {
      tree.folder(path.chopped(1));
      created.push_back(item);
    } else {
      tree.file(path, path);
      created.push_back(item + "=" + item);
    }
  }
  // Placed under the state directory that every run receives as XDG_STATE_HOME, so the first step
  // already finds the journal.
  if (!c.journal.empty()) {
    QDir().mkpath(tree.stateDir() + "/seqrename");
    QFile journal(tree.stateDir() + "/seqrename/journal");
    // ASSERT ends the case at once, before any step runs.
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    journal.write(QByteArray::fromStdString(c.journal));
  }
  const std::string root = tree.root().toStdString();

  for (size_t s = 0; s < c.steps.size(); ++s) {
    const Step &step = c.steps.at(s);
    std::vector<std::string> args;
    for (const std::string &a : step.args)
      args.push_back(replaced(a, "{root}", root));
    std::vector<std::string> env;
    // A positive killAfter is passed to the program through SEQ_FAULT_KILL_AFTER.
    if (step.killAfter > 0)
      env.push_back("SEQ_FAULT_KILL_AFTER=" + std::to_string(step.killAfter));
    const Outcome got = runProgram(tree.root(), args, step.input, tree.stateDir(), env);
    // Every failure below carries the 1-based step number and both outputs in readable form.
    SCOPED_TRACE("step " + std::to_string(s + 1) + "\nstdout: " + printable(got.out) +
                 "\nstderr: " + printable(got.err));
    // A step meant to be killed that exits 0 skips the whole case; GTEST_SKIP returns, so later
    // steps never run.
    if (step.killAfter > 0 && got.status == 0)
      GTEST_SKIP() << "built without fault injection (SEQ_FAULT_INJECTION)";
    EXPECT_EQ(got.status, step.status);
    const std::string out = replaced(step.out, "{root}", root);
    // A leading "~" asks only for a substring: "~a.txt\n" passes if the output contains "a.txt\n"
    // anywhere.
    if (!out.empty() && out.front() == '~') {
      EXPECT_NE(got.out.find(out.substr(1)), std::string::npos);
    } else if (step.killAfter == 0) {
      EXPECT_EQ(printable(got.out), printable(out));
    }
    if (step.err.empty() && step.killAfter == 0) {
      EXPECT_EQ(printable(got.err), "");
    }
    // Each listed piece must appear somewhere in standard error, in any order; extra text is
    // allowed.
    for (const std::string &piece : step.err)
      EXPECT_NE(got.err.find(piece), std::string::npos) << "missing: " << piece;
  }
  // An empty after means every created entry must still be there unchanged, which the undo and
  // rollback cases rely on.
  EXPECT_EQ(tree.inventory(), expectedTree(c.after.empty() ? created : c.after));
}

// A base name with a tab between two letters, used by InvalidBaseName.
const std::string tabOnly = "a\tb";

// Fields follow Case: name, before, steps, after, journal; each step is {args, input, status, out,
// err, killAfter}. The s suffix keeps embedded NULs, so "a.txt\0b\n"s is eight bytes. In the
// interrupted cases the killAfter step expects 137, that is 128 + 9.
const std::vector<Case> cases = {
    // Names as the rename run gives them.
    {"NumbersAndExtensions",
     {"a.txt", "b.tar.gz", "README", ".hidden", "d/"},
     {{{"--base", "x", "a.txt", "b.tar.gz", "README", ".hidden", "d"},
       "",
       0,
       "a.txt -> x_01.txt\nb.tar.gz -> x_02.gz\nREADME -> x_03\n.hidden -> x_04.hidden\nd -> "
       "x_05\n"}},
     {"x_01.txt=a.txt", "x_02.gz=b.tar.gz", "x_03=README", "x_04.hidden=.hidden", "x_05/"}},
    {"NoZeroWithOptionsAfterPaths",
     {"a.txt", "b.txt"},
     {{{"--no-zero", "a.txt", "--base", "x", "b.txt"},
       "",
       0,
       "a.txt -> x_1.txt\nb.txt -> x_2.txt\n"}},
     {"x_1.txt=a.txt", "x_2.txt=b.txt"}},
    {"AbsolutePathAndFolderWithSlash",
     {"a.txt", "d/"},
     {{{"--base=x", "{root}/a.txt", "d/"}, "", 0, "{root}/a.txt -> {root}/x_01.txt\nd -> x_02\n"}},
     {"x_01.txt=a.txt", "x_02/"}},
    {"EmptyBaseName",
     {"a.txt"},
     {{{"--base", "", "a.txt"}, "", 0, "a.txt -> _01.txt\n"}},
     {"_01.txt=a.txt"}},

    // The dry run: every name and every problem, nothing touched.
    {"DryRunTouchesNothing",
     {"a.txt", "d/", "d/e.txt"},
     {{{"--dry-run", "--base", "x", "a.txt", "d", "d/e.txt"},
       "",
       0,
       "a.txt -> x_01.txt\nd -> x_02\nd/e.txt -> x_02/x_03.txt\n",
       {"Dry run: nothing was renamed."}}}},
    {"DryRunListsProblems",
     {"a.txt", "b.txt", "x_02.txt"},
     {{{"--base", "x", "--dry-run", "a.txt", "b.txt"},
       "",
       1,
       "a.txt -> x_01.txt\n",
       {"skipped: b.txt -> x_02.txt: A file or folder with the new name already exists.",
        "1 of 2 entries have problems"}}}},

    // Problems: nothing renamed without --yes, the rest with it.
    {"ProblemsWithoutYesRenameNothing",
     {"a.txt", "b.txt", "x_02.txt"},
     {{{"--base", "x", "a.txt", "b.txt"},
       "",
       1,
       "",
       {"skipped: b.txt -> x_02.txt: A file or folder with the new name already exists.",
        "Nothing was renamed: 1 of 2 entries have problems. Add --yes"}}}},
    {"YesRenamesTheRest",
     {"a.txt", "b.txt", "x_02.txt"},
     {{{"--yes", "--base", "x", "a.txt", "b.txt"},
       "",
       1,
       "a.txt -> x_01.txt\n",
       {"skipped: b.txt -> x_02.txt: A file or folder with the new name already exists.",
        "1 of 2 entries were not renamed."}}},
     {"x_01.txt=a.txt", "b.txt=b.txt", "x_02.txt=x_02.txt"}},
    {"DuplicateAndMissingSources",
     {"a.txt"},
     {{{"--yes", "--base", "x", "a.txt", "a.txt", "gone.txt"},
       "",
       1,
       "a.txt -> x_01.txt\n",
       {"skipped: a.txt -> x_02.txt: This entry is listed more than once",
        "skipped: gone.txt -> x_03.txt: The file or folder no longer exists."}}},
     {"x_01.txt=a.txt"}},
    {"InvalidBaseName",
     {"a.txt"},
     {{{"--base", tabOnly, "a.txt"}, "", 2, "", {"The base name holds a tab"}}}},

    // Swaps and nested entries complete.
    {"Swap",
     {"x_1.txt", "x_2.txt"},
     {{{"--base", "x", "--no-zero", "x_2.txt", "x_1.txt"},
       "",
       0,
       "x_2.txt -> x_1.txt\nx_1.txt -> x_2.txt\n"}},
     {"x_1.txt=x_2.txt", "x_2.txt=x_1.txt"}},
    {"NestedEntries",
     {"d/", "d/e.txt", "d/f/", "d/f/g.txt"},
     {{{"--base", "x", "d", "d/f", "d/f/g.txt", "d/e.txt"},
       "",
       0,
       "d -> x_01\nd/f -> x_01/x_02\nd/f/g.txt -> x_01/x_02/x_03.txt\nd/e.txt -> "
       "x_01/x_04.txt\n"}},
     {"x_01/", "x_01/x_02/", "x_01/x_02/x_03.txt=d/f/g.txt", "x_01/x_04.txt=d/e.txt"}},

    // Paths from standard input, and names that are not plain text.
    {"PathsFromStandardInput",
     {"a.txt", "b c.txt"},
     {{{"--base", "x", "-"}, "a.txt\n\nb c.txt\n", 0, "a.txt -> x_01.txt\nb c.txt -> x_02.txt\n"}},
     {"x_01.txt=a.txt", "x_02.txt=b c.txt"}},
    {"NulSeparatedNewlineAndLatin1Names",
     {"new\nline.txt", "caf\xe9.txt"},
     {{{"-0", "--base", "x", "-"},
       "new\nline.txt\0caf\xe9.txt\0"s,
       0,
       "new\nline.txt -> x_01.txt\ncaf\xe9.txt -> x_02.txt\n"}},
     {"x_01.txt=new\nline.txt", "x_02.txt=caf\xe9.txt"}},
    {"NonUtf8NameAsArgument",
     {"\xff\xfe.dat"},
     {{{"--base", "x", "\xff\xfe.dat"}, "", 0, "\xff\xfe.dat -> x_01.dat\n"}},
     {"x_01.dat=\xff\xfe.dat"}},
    {"NulInLineSeparatedInput",
     {"a.txt"},
     {{{"--base", "x", "-"}, "a.txt\0b\n"s, 2, "", {"holds a NUL byte", "add -0"}}}},
    {"EmptyStandardInput",
     {"a.txt"},
     {{{"--null", "--base", "x", "-"}, "", 0, "", {"No paths on standard input"}}}},

    // The order of the numbers: as given, reversed, or sorted by a key.
    {"ReverseAlone",
     {"a.txt", "b.txt", "c.txt"},
     {{{"--base", "x", "--reverse", "a.txt", "b.txt", "c.txt"},
       "",
       0,
       "c.txt -> x_01.txt\nb.txt -> x_02.txt\na.txt -> x_03.txt\n"}},
     {"x_01.txt=c.txt", "x_02.txt=b.txt", "x_03.txt=a.txt"}},
    {"SortByNameNumbersByValue",
     {"img10.txt", "IMG2.txt", "img1.txt"},
     {{{"--sort", "name", "--base", "x", "img10.txt", "IMG2.txt", "img1.txt"},
       "",
       0,
       "img1.txt -> x_01.txt\nIMG2.txt -> x_02.txt\nimg10.txt -> x_03.txt\n"}},
     {"x_01.txt=img1.txt", "x_02.txt=IMG2.txt", "x_03.txt=img10.txt"}},
    // Each file holds its own name: the longer name is the larger file.
    {"SortBySizeFoldersLast",
     {"bb.txt", "d/", "a.txt", "cccc.txt"},
     {{{"--base", "x", "--sort=size", "bb.txt", "d", "cccc.txt", "a.txt"},
       "",
       0,
       "a.txt -> x_01.txt\nbb.txt -> x_02.txt\ncccc.txt -> x_03.txt\nd -> x_04\n"}},
     {"x_01.txt=a.txt", "x_02.txt=bb.txt", "x_03.txt=cccc.txt", "x_04/"}},
    {"SortBySizeReversedFoldersStillLast",
     {"bb.txt", "d/", "a.txt", "cccc.txt"},
     {{{"--base", "x", "--sort", "size", "--reverse", "bb.txt", "d", "a.txt", "cccc.txt"},
       "",
       0,
       "cccc.txt -> x_01.txt\nbb.txt -> x_02.txt\na.txt -> x_03.txt\nd -> x_04\n"}},
     {"x_01.txt=cccc.txt", "x_02.txt=bb.txt", "x_03.txt=a.txt", "x_04/"}},

    // Bad arguments: status 2, a message, nothing touched.
    {"SortByUnknownKey",
     {"a.txt"},
     {{{"--base", "x", "--sort", "colour", "a.txt"},
       "",
       2,
       "",
       {"--sort takes name, time, taken or size, not \"colour\"."}}}},
    {"SortWithoutKey", {}, {{{"--base", "x", "--sort"}, "", 2, "", {"--sort needs a value."}}}},
    {"UndoSorted",
     {},
     {{{"--undo", "--sort", "time"}, "", 2, "", {"--undo cannot be combined with --sort."}}}},
    {"RecoverReversed",
     {},
     {{{"--recover", "finish", "--reverse"},
       "",
       2,
       "",
       {"--recover cannot be combined with --reverse."}}}},
    {"UnknownOption",
     {"a.txt"},
     {{{"--bogus", "a.txt"}, "", 2, "", {"Unknown option \"--bogus\""}}}},
    {"BaseWithoutValue", {}, {{{"--base"}, "", 2, "", {"--base needs a value."}}}},
    {"NoPaths", {}, {{{"--base", "x"}, "", 2, "", {"No paths given"}}}},
    {"NothingToDo", {"a.txt"}, {{{"--no-zero", "a.txt"}, "", 2, "", {"Nothing to do"}}}},
    {"TwoModes", {}, {{{"--base", "x", "--undo"}, "", 2, "", {"Give only one of"}}}},
    {"BaseTwice",
     {"a.txt"},
     {{{"--base", "x", "--base", "y", "a.txt"}, "", 2, "", {"--base is given more than once."}}}},
    {"UndoWithPaths", {"a.txt"}, {{{"--undo", "a.txt"}, "", 2, "", {"--undo takes no paths."}}}},
    {"RecoverWithoutAction", {}, {{{"--recover"}, "", 2, "", {"--recover needs a value."}}}},
    {"RecoverUnknownAction",
     {},
     {{{"--recover", "later"}, "", 2, "", {"--recover takes finish, rollback or discard"}}}},
    {"RecoverDryRun",
     {},
     {{{"--recover", "finish", "--dry-run"}, "", 2, "", {"cannot be combined with --dry-run"}}}},
    {"DashAmongPaths",
     {"a.txt"},
     {{{"--base", "x", "a.txt", "-"}, "", 2, "", {"must be the only path"}}}},
    {"NulWithoutStandardInput",
     {"a.txt"},
     {{{"-0", "--base", "x", "a.txt"},
       "",
       2,
       "",
       {"-0 applies to paths read from standard input"}}}},
    {"BaseNotUtf8", {"a.txt"}, {{{"--base", "\xff", "a.txt"}, "", 2, "", {"not valid UTF-8"}}}},
    {"EmptyPath", {}, {{{"--base", "x", ""}, "", 2, "", {"An empty path was given."}}}},
    {"HelpAndVersion",
     {},
     {{{"--help"}, "", 0, "~Usage:\n  seqrename --base NAME"},
      {{"-h", "--base", "x"}, "", 0, "~--recover finish|rollback"},
      {{"--version"}, "", 0, "seqrename 0.1\n"}}},

    // Undo, also after a restart (every step is a new process).
    {"UndoAfterRun",
     {"a.txt", "d/", "d/e.txt"},
     {{{"--base", "x", "a.txt", "d", "d/e.txt"},
       "",
       0,
       "a.txt -> x_01.txt\nd -> x_02\nd/e.txt -> x_02/x_03.txt\n"},
      {{"--undo", "--dry-run"},
       "",
       0,
       "~{root}/x_01.txt -> {root}/a.txt\n",
       {"Dry run: nothing was renamed."}},
      {{"--undo"}, "", 0, "~{root}/x_02 -> {root}/d\n"},
      {{"--undo"}, "", 1, "", {"There is no batch to undo."}}}},

    // A batch killed half-way: every other run waits for recovery.
    {"InterruptedBatchRolledBack",
     {"a.txt", "b.txt", "c.txt"},
     {{{"--base", "x", "a.txt", "b.txt", "c.txt"}, "", 137, "", {}, 1},
      {{"--base", "y", "a.txt"}, "", 3, "", {"waits for recovery", "--recover rollback"}},
      {{"--dry-run", "--base", "y", "a.txt"}, "", 3, "", {"waits for recovery"}},
      {{"--undo"}, "", 3, "", {"waits for recovery"}},
      {{"--recover", "discard"}, "", 3, "", {"is readable and is not discarded"}},
      {{"--recover", "rollback"}, "", 0, "~a.txt\n"},
      {{"--recover", "finish"}, "", 1, "", {"No interrupted batch waits for recovery."}}}},
    {"InterruptedBatchFinished",
     {"a.txt", "b.txt", "c.txt"},
     {{{"--base", "x", "a.txt", "b.txt", "c.txt"}, "", 137, "", {}, 2},
      {{"--recover", "finish"}, "", 0, "~x_03.txt\n"},
      {{"--undo"}, "", 0, "~{root}/x_01.txt -> {root}/a.txt\n"}}},
    {"UnreadableJournal",
     {"a.txt"},
     {{{"--base", "x", "a.txt"}, "", 3, "", {"cannot be read", "--recover discard"}},
      {{"--recover", "finish"}, "", 3, "", {"never acted on blindly"}},
      {{"--recover", "discard"}, "", 0, "", {"The unreadable journal was removed"}},
      {{"--base", "x", "a.txt"}, "", 0, "a.txt -> x_01.txt\n"}},
     {"x_01.txt=a.txt"},
     "not a journal\n"},
};

// Each row becomes its own test, Table/CommandLineCase.RunsAsTabled/<name>.
INSTANTIATE_TEST_SUITE_P(Table, CommandLineCase, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case> &info) {
                           return std::string(info.param.name);
                         });

// The JSON object: every entry's paths, outcome and reason codes; a name that
// is not UTF-8 also as its exact bytes.
TEST(CommandLineJson, ReportsEveryEntryForScripts) {
  ScratchTree tree;
  // Distinct contents identify each file after the run.
  tree.file("caf\xe9.txt", "1");
  tree.file("b.txt", "2");
  tree.file("x_02.txt", "3");
  // x_02.txt already exists, so b.txt is skipped and --yes lets the rest go ahead, giving status 1
  // as in YesRenamesTheRest.
  const Outcome got = runProgram(
      tree.root(), {"--json", "--yes", "--base", "x", "caf\xe9.txt", "b.txt"}, "", tree.stateDir());
  EXPECT_EQ(got.status, 1);
  QJsonParseError error;
  // Output that is not JSON gives an empty object; the error code checked next catches that and
  // prints the raw output.
  const QJsonObject root =
      QJsonDocument::fromJson(QByteArray::fromStdString(got.out), &error).object();
  ASSERT_EQ(error.error, QJsonParseError::NoError) << got.out;
  EXPECT_EQ(root.value("mode").toString(), "rename");
  EXPECT_EQ(root.value("status").toInt(), 1);
  EXPECT_FALSE(root.value("dry_run").toBool());
  EXPECT_EQ(root.value("counts").toObject().value("renamed").toInt(), 1);
  EXPECT_EQ(root.value("counts").toObject().value("skipped").toInt(), 1);
  const QJsonArray entries = root.value("entries").toArray();
  ASSERT_EQ(entries.size(), 2);
  const QJsonObject first = entries.at(0).toObject();
  EXPECT_EQ(first.value("outcome").toString(), "renamed");
  // old_bytes is base64, so the path's exact bytes survive; toLatin1 suffices because base64 text
  // is ASCII.
  EXPECT_EQ(QByteArray::fromBase64(first.value("old_bytes").toString().toLatin1()),
            tree.root() + "/caf\xe9.txt");
  EXPECT_EQ(first.value("final").toString(), QString::fromUtf8(tree.root() + "/x_01.txt"));
  // The new name is valid UTF-8, so its bytes field is expected to be absent.
  EXPECT_FALSE(first.contains("final_bytes"));
  const QJsonObject second = entries.at(1).toObject();
  EXPECT_EQ(second.value("outcome").toString(), "skipped");
  EXPECT_EQ(second.value("reason").toString(), "target-exists");
  EXPECT_FALSE(second.value("message").toString().isEmpty());
  // The renamed file has content "1", and the existing x_02.txt still holds "3", so it was not
  // overwritten.
  EXPECT_EQ(tree.read("x_01.txt"), "1");
  EXPECT_EQ(tree.read("x_02.txt"), "3");
}

// On a terminal a file name cannot drive it: control bytes show as "?". Piped,
// the same name passes byte for byte (see the table).
TEST(CommandLineTerminal, ShowsControlBytesInNamesAsQuestionMarks) {
  ScratchTree tree;
  // The name holds a control byte that a terminal would act on.
  tree.file("red\x1b[31m.txt", "1");
  const Outcome got =
      runProgram(tree.root(), {"--base", "x", "red\x1b[31m.txt"}, "", tree.stateDir(), {}, true);
  EXPECT_EQ(got.status, 0);
  // The control byte shows as "?", and the terminal turns the final "\n" into "\r\n", which
  // printable shows as "\r\\n".
  EXPECT_EQ(printable(got.out), "red?[31m.txt -> x_01.txt\r\\n");
  EXPECT_EQ(tree.read("x_01.txt"), "1");
}

} // namespace

// Photos numbered in the order they were taken, whatever camera and format;
// the JSON names for each entry the key it was sorted by, and why a file went
// by its modification time instead.
TEST(CommandLineSort, ByDateTakenWithEachEntrysKeyInJson) {
  ScratchTree tree;
  using photofiles::ExifDates;
  // paris.jpg at 12:00:00 with offset +02:00 is 10:00:00Z, and its "5" shows up as the .5 second
  // expected below; tokyo.jpg at 18:00:00 +09:00 is 09:00:00Z.
  ASSERT_TRUE(photofiles::makeJpeg(tree.path("paris.jpg"), {"2021:06:01 12:00:00", "5", "+02:00"}));
  ASSERT_TRUE(photofiles::makeJpeg(tree.path("tokyo.jpg"), {"2021:06:01 18:00:00", "", "+09:00"}));
  ASSERT_TRUE(photofiles::makeJpeg(tree.path("broken.jpg"), {"2021:06:01 12:00:00"}));
  {
    // The first directory's offset pointed far past the block's end.
    QFile file(QString::fromUtf8(tree.path("broken.jpg")));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // The TIFF data starts right after "Exif" and two NULs; when the marker is missing, indexOf
    // gives -1 and tiff is 5, which the next check rejects.
    const qsizetype tiff = bytes.indexOf(QByteArray("Exif\0\0", 6)) + 6;
    ASSERT_GE(tiff, 6);
    // Bytes 4 to 7 of a TIFF header hold the offset of the first directory; the four-byte
    // replacement keeps the file's length.
    bytes.replace(tiff + 4, 4, QByteArray("\xff\xff\xff\x7f", 4));
    ASSERT_TRUE(file.seek(0));
    // Written back from the start at the same length, so no stale bytes remain past the end.
    ASSERT_EQ(file.write(bytes), bytes.size());
  }
  // 2021-06-01T10:00:00Z as the movie header counts it.
  tree.file("clip.mp4", photofiles::movie(photofiles::seconds1904(1622541600)));
  tree.file("notes.txt", "no date here");
  // Modification times are set relative to this instant, so each expected value below follows from
  // it.
  const std::int64_t june1 = 1622541600; // 10:00:00Z
  // Two hours earlier, so notes.txt is expected at 08:00:00Z and first in order.
  ASSERT_TRUE(photofiles::setModificationTime(tree.path("notes.txt"), june1 - 7200));
  // One minute later, so broken.jpg, falling back to its time, is expected at 10:01:00Z and last.
  ASSERT_TRUE(photofiles::setModificationTime(tree.path("broken.jpg"), june1 + 60));
  // A day later for the dated files, so only their metadata dates can place them where the table
  // below expects.
  for (const char *name : {"paris.jpg", "tokyo.jpg", "clip.mp4"})
    ASSERT_TRUE(photofiles::setModificationTime(tree.path(name), june1 + 86400));

  // Given in name order, which differs from the expected order, so a passing run really sorted.
  const std::vector<std::string> files{"broken.jpg", "clip.mp4", "notes.txt", "paris.jpg",
                                       "tokyo.jpg"};
  // The dry run leaves the files in place for the real run below.
  std::vector<std::string> args{"--json", "--dry-run", "--sort", "taken", "--base", "trip"};
  args.insert(args.end(), files.begin(), files.end());
  const Outcome got = runProgram(tree.root(), args, "", tree.stateDir());
  ASSERT_EQ(got.status, 0) << got.err;
  QJsonParseError error;
  const QJsonObject root =
      QJsonDocument::fromJson(QByteArray::fromStdString(got.out), &error).object();
  ASSERT_EQ(error.error, QJsonParseError::NoError) << got.out;
  EXPECT_EQ(root.value("sort").toString(), "taken");
  EXPECT_FALSE(root.value("reverse").toBool());
  const QJsonArray entries = root.value("entries").toArray();
  ASSERT_EQ(entries.size(), 5);
  struct Expected {
    const char *name, *key, *value, *reason;
  };
  // Ascending: notes.txt 08:00, tokyo.jpg 09:00, clip.mp4 10:00, paris.jpg 10:00:00.5, broken.jpg
  // 10:01. Files without a date take their place by modification time among the dated ones, and
  // the half second puts paris.jpg after clip.mp4.
  const Expected expected[] = {
      {"notes.txt", "time", "2021-06-01T08:00:00Z", "unknown-format"},
      {"tokyo.jpg", "taken", "2021-06-01T09:00:00Z", ""},
      {"clip.mp4", "taken", "2021-06-01T10:00:00Z", ""},
      {"paris.jpg", "taken", "2021-06-01T10:00:00.5Z", ""},
      {"broken.jpg", "time", "2021-06-01T10:01:00Z", "damaged-metadata"},
  };
  for (int i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(i);
    const QJsonObject entry = entries.at(i).toObject();
    const QString name = QString::fromLatin1(expected[i].name);
    EXPECT_TRUE(entry.value("old").toString().endsWith("/" + name));
    // Zero-padded to two digits: i = 0 gives "/trip_01".
    const QString number = QString("/trip_%1").arg(i + 1, 2, 10, QChar('0'));
    // The extension is taken from the first dot of the old name, so "notes.txt" must become a name
    // ending in "/trip_01.txt".
    EXPECT_TRUE(entry.value("new").toString().endsWith(number + name.mid(name.indexOf('.'))));
    const QJsonObject sort = entry.value("sort").toObject();
    EXPECT_EQ(sort.value("key").toString(), expected[i].key);
    EXPECT_EQ(sort.value("value").toString(), expected[i].value);
    EXPECT_EQ(sort.value("reason").toString(), expected[i].reason);
    // A message is expected exactly when a reason is given.
    EXPECT_EQ(sort.value("message").toString().isEmpty(), *expected[i].reason == '\0');
  }
  // People read the damaged file's name and the count of undated ones.
  EXPECT_NE(got.err.find("sort: broken.jpg: Its metadata is damaged and was skipped."),
            std::string::npos)
      << got.err;
  // The expected count is 1 although two entries used key "time"; broken.jpg has its own line
  // above.
  EXPECT_NE(got.err.find("sorted by their modification time among the others: 1."),
            std::string::npos)
      << got.err;

  // Newest first; renamed for real, files in the new order.
  args = {"--sort", "taken", "--reverse", "--base", "trip"};
  args.insert(args.end(), files.begin(), files.end());
  // The same state directory as before; the dry run left no batch behind, so this run starts from
  // the original names.
  const Outcome renamed = runProgram(tree.root(), args, "", tree.stateDir());
  EXPECT_EQ(renamed.status, 0) << renamed.err;
  // Reversed, the newest comes first, with the damaged file's fallback time of 10:01 putting it
  // ahead of all the others.
  EXPECT_EQ(renamed.out, "broken.jpg -> trip_01.jpg\nparis.jpg -> trip_02.jpg\n"
                         "clip.mp4 -> trip_03.mp4\ntokyo.jpg -> trip_04.jpg\n"
                         "notes.txt -> trip_05.txt\n");
}
