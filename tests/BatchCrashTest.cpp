// A batch killed with SIGKILL after k renames, for every k of a batch with a
// cycle, a chain and nested entries, and for 200 random k of a 2,000-file
// batch: the next start's recovery, finishing or rolling back, must leave
// every file under its old or its new name with its content, and no staging
// name. The batch runs in a separate process (BatchCrashDriver) that the
// engine's fault-injection switch kills.
#include "batch/BatchRun.h"
#include "batch/Recovery.h"
#include "support/ScratchTree.h"

#include <QFile>
#include <QRandomGenerator>
#include <cstring>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

using namespace batch;

namespace {

using Files = QMap<QByteArray, QByteArray>;

struct Exit {
  bool killed = false; // by SIGKILL
  int status = -1;     // exit status when not killed
};

// Runs the driver on `entries` with the kill switch set to `killAfter`.
Exit runDriver(const ScratchTree &tree, const QVector<QByteArray> &entries,
               const QByteArray &baseName, bool leadingZero, int killAfter) {
  const QByteArray listPath = QFile::encodeName(tree.stateDir()) + "/list";
  QFile list(QFile::decodeName(listPath));
  if (!list.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return {};
  for (const QByteArray &entry : entries)
    list.write(entry + '\0');
  list.close();

  QByteArray killVar = "SEQ_FAULT_KILL_AFTER=" + QByteArray::number(killAfter);
  std::vector<char *> env;
  for (char **e = environ; *e; ++e) {
    if (std::strncmp(*e, "SEQ_FAULT_KILL_AFTER=", 21) != 0)
      env.push_back(*e);
  }
  env.push_back(killVar.data());
  env.push_back(nullptr);
  QByteArray driver = SEQ_CRASH_DRIVER, state = QFile::encodeName(tree.stateDir());
  QByteArray base = baseName, zero = leadingZero ? "1" : "0", listArg = listPath;
  char *argv[] = {driver.data(), state.data(), listArg.data(), base.data(), zero.data(), nullptr};
  pid_t pid;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, env.data()) != 0)
    return {};
  int status = 0;
  if (waitpid(pid, &status, 0) != pid)
    return {};
  Exit exit;
  exit.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  exit.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return exit;
}

std::string differences(const Files &actual, const Files &expected) {
  std::string out;
  for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
    if (actual.value(it.key(), "<absent>") != it.value())
      out += " missing " + it.key().toStdString();
  }
  for (auto it = actual.cbegin(); it != actual.cend(); ++it) {
    if (!expected.contains(it.key()))
      out += " extra " + it.key().toPercentEncoding("/").toStdString();
  }
  return out;
}

// Kills the batch after k renames, recovers with `action` and compares the
// tree with `expected`. Returns false when the batch ended before k renames.
bool crashAndRecover(const ScratchTree &tree, const QVector<QByteArray> &entries,
                     const QByteArray &baseName, bool leadingZero, int k, RecoveryAction action,
                     const Files &expected) {
  const Exit exit = runDriver(tree, entries, baseName, leadingZero, k);
  if (!exit.killed) {
    EXPECT_EQ(exit.status, 0) << "k=" << k;
    return false;
  }
  const PendingJournal pending = pendingJournal(tree.stateDir());
  EXPECT_EQ(pending.state, JournalState::Pending) << "k=" << k;
  RunOptions options;
  options.stateDir = tree.stateDir();
  const Result result = recover(action, options);
  EXPECT_EQ(result.error, RunError::None) << result.errorText.toStdString();
  EXPECT_EQ(result.count(Outcome::Renamed), int(result.entries.size()))
      << result.report().toStdString();
  const Files after = tree.inventory();
  EXPECT_TRUE(after == expected) << "k=" << k << " action=" << int(action)
                                 << differences(after, expected);
  EXPECT_EQ(pendingJournal(tree.stateDir()).state, JournalState::None);
  return true;
}

class Crash : public ::testing::Test {
protected:
  void SetUp() override {
#ifndef SEQ_FAULT_INJECTION
    GTEST_SKIP() << "built without SEQ_FAULT_INJECTION";
#endif
  }
};

} // namespace

TEST_F(Crash, EveryStepOfACycleAChainAndNestedEntries) {
  // base "c": 1-3 are a 3-cycle, 4-7 a folder with entries inside it and
  // inside its subfolder, 8-9 a chain (9 frees the name 8 wants), 10 plain.
  const Files start{{"D", "<folder>"},         {"D/c_1", "one"},           {"D/c_2", "two"},
                    {"D/c_3", "three"},        {"D/N.dir", "<folder>"},    {"D/N.dir/in.txt", "in"},
                    {"D/N.dir/S", "<folder>"}, {"D/N.dir/S/deep", "deep"}, {"D/c_9", "nine"},
                    {"D/free", "free"},        {"D/plain.md", "plain"}};
  const QVector<QByteArray> list{"D/c_2",          "D/c_3",     "D/c_1",          "D/N.dir",
                                 "D/N.dir/in.txt", "D/N.dir/S", "D/N.dir/S/deep", "D/c_9",
                                 "D/free",         "D/plain.md"};
  const Files end{{"D", "<folder>"},
                  {"D/c_1", "two"},
                  {"D/c_2", "three"},
                  {"D/c_3", "one"},
                  {"D/c_4.dir", "<folder>"},
                  {"D/c_4.dir/c_5.txt", "in"},
                  {"D/c_4.dir/c_6", "<folder>"},
                  {"D/c_4.dir/c_6/c_7", "deep"},
                  {"D/c_8", "nine"},
                  {"D/c_9", "free"},
                  {"D/c_10.md", "plain"}};
  int crashes = 0;
  for (int k = 1;; ++k) {
    bool crashed = false;
    for (const RecoveryAction action : {RecoveryAction::Finish, RecoveryAction::RollBack}) {
      ScratchTree tree;
      for (auto it = start.cbegin(); it != start.cend(); ++it) {
        if (it.value() == "<folder>")
          tree.folder(it.key());
        else
          tree.file(it.key(), it.value());
      }
      QVector<QByteArray> entries;
      for (const QByteArray &relative : list)
        entries.push_back(tree.path(relative));
      crashed = crashAndRecover(tree, entries, "c", false, k, action,
                                action == RecoveryAction::Finish ? end : start);
      if (!crashed) {
        EXPECT_EQ(tree.inventory(), end); // the whole batch ran
        break;
      }
    }
    if (!crashed)
      break;
    ++crashes;
  }
  // A stage and three moves for the cycle, four nested, two chained, one plain.
  EXPECT_EQ(crashes, 11);
}

TEST_F(Crash, TwoHundredRandomStepsOfATwoThousandFileBatch) {
  constexpr int kFiles = 2000;
  QRandomGenerator rng{2000};
  ScratchTree tree(true);
  // x_1 ... x_2000 listed in a random order: the batch is all cycles, one of
  // them long, plus the few files already at their place. The inverse order
  // is the batch that takes the end back to the start, so that the rounds can
  // go back and forth without being set up again.
  QVector<int> order(kFiles);
  for (int i = 0; i < kFiles; ++i)
    order[i] = i + 1;
  for (int i = kFiles - 1; i > 0; --i)
    std::swap(order[i], order[rng.bounded(i + 1)]);
  QVector<QByteArray> forward(kFiles), backward(kFiles);
  Files start, end;
  for (int i = 0; i < kFiles; ++i) {
    const QByteArray name = "x_" + QByteArray::number(i + 1);
    tree.file(name, "file " + QByteArray::number(i + 1));
    start.insert(name, "file " + QByteArray::number(i + 1));
    end.insert(name, "file " + QByteArray::number(order.at(i)));
    forward[i] = tree.path("x_" + QByteArray::number(order.at(i)));
    backward[order.at(i) - 1] = tree.path(name);
  }

  for (int round = 0; round < 200; ++round) {
    const int k = 1 + rng.bounded(kFiles);
    const bool there = round % 2 == 0;
    const QVector<QByteArray> &entries = there ? forward : backward;
    const Files &from = there ? start : end;
    const Files &to = there ? end : start;
    ASSERT_TRUE(crashAndRecover(tree, entries, "x", false, k, RecoveryAction::RollBack, from))
        << "round " << round;
    ASSERT_TRUE(crashAndRecover(tree, entries, "x", false, k, RecoveryAction::Finish, to))
        << "round " << round;
  }
}
