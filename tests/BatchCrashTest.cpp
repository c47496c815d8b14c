// A batch killed with SIGKILL after k renames, for every k of a batch with a
// cycle, a chain and nested entries, and for 200 random k of a 2,000-file
// batch (four parts of 50 with a batch of their own each; CTest runs the
// test in two halves side by side): the next start's recovery, finishing or
// rolling back, must leave every file under its old or its new name with its
// content, and no staging name. The batch runs in a separate process
// (BatchCrashDriver) that the engine's fault-injection switch kills; the
// recoveries run here. Both recoveries of one k start from the same kill
// where the tree holds files only (KeptCrash), else from a kill each.
#include "batch/BatchRun.h"
#include "batch/Recovery.h"
#include "support/ScratchTree.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <cstring>
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Runs the batch killed after its k-th rename. False when the batch ended
// before k renames (which must be a clean end).
bool crashAfter(const ScratchTree &tree, const QVector<QByteArray> &entries,
                const QByteArray &baseName, bool leadingZero, int k) {
  const Exit exit = runDriver(tree, entries, baseName, leadingZero, k);
  if (!exit.killed) {
    EXPECT_EQ(exit.status, 0) << "k=" << k;
  }
  return exit.killed;
}

// Recovers the killed batch with `action` and compares the tree with `expected`.
void expectRecovered(const ScratchTree &tree, int k, RecoveryAction action, const Files &expected) {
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
}

// The names in a folder, as bytes.
QVector<QByteArray> namesIn(const QByteArray &folder) {
  QVector<QByteArray> names;
  if (DIR *dir = ::opendir(folder.constData())) {
    while (const dirent *entry = ::readdir(dir)) {
      const QByteArray name(entry->d_name);
      if (name != "." && name != "..")
        names.push_back(name);
    }
    ::closedir(dir);
  }
  return names;
}

// What a kill left in a tree of files (no folders) and in its state folder,
// kept so that both recoveries start from it: the files by hard links in a
// folder beside the tree (the same files, which recovery finds by identity;
// copies would be other files), the state folder's files by their bytes.
class KeptCrash {
public:
  explicit KeptCrash(const ScratchTree &tree) : m_tree(tree), m_links(tree.root() + ".kept") {
    EXPECT_EQ(::mkdir(m_links.constData(), 0700), 0);
    m_names = namesIn(tree.root());
    for (const QByteArray &name : m_names)
      EXPECT_EQ(::link(tree.path(name).constData(), (m_links + '/' + name).constData()), 0)
          << name.constData();
    const QDir state(tree.stateDir());
    for (const QString &name : state.entryList(QDir::Files | QDir::Hidden)) {
      QFile file(state.filePath(name));
      EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
      m_state.insert(name, file.readAll());
    }
  }
  ~KeptCrash() {
    for (const QByteArray &name : m_names)
      ::unlink((m_links + '/' + name).constData());
    ::rmdir(m_links.constData());
  }
  KeptCrash(const KeptCrash &) = delete;
  KeptCrash &operator=(const KeptCrash &) = delete;

  // The tree and the state folder as the kill left them, again.
  void putBack() const {
    for (const QByteArray &name : namesIn(m_tree.root()))
      ::unlink(m_tree.path(name).constData());
    for (const QByteArray &name : m_names)
      EXPECT_EQ(::link((m_links + '/' + name).constData(), m_tree.path(name).constData()), 0)
          << name.constData();
    QDir state(m_tree.stateDir());
    for (const QString &name : state.entryList(QDir::Files | QDir::Hidden))
      state.remove(name);
    for (auto it = m_state.cbegin(); it != m_state.cend(); ++it) {
      QFile file(state.filePath(it.key()));
      EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(it.value()) == it.value().size())
          << it.key().toStdString();
    }
  }

private:
  const ScratchTree &m_tree;
  const QByteArray m_links;
  QVector<QByteArray> m_names;
  QMap<QString, QByteArray> m_state;
};

class Crash : public ::testing::Test {
protected:
  void SetUp() override {
#ifndef SEQ_FAULT_INJECTION
    GTEST_SKIP() << "built without SEQ_FAULT_INJECTION";
#endif
  }
};

// The part of the 200 random steps: 0 to 3.
class CrashLarge : public Crash, public ::testing::WithParamInterface<int> {};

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
      crashed = crashAfter(tree, entries, "c", false, k);
      if (!crashed) {
        EXPECT_EQ(tree.inventory(), end); // the whole batch ran
        break;
      }
      expectRecovered(tree, k, action, action == RecoveryAction::Finish ? end : start);
    }
    if (!crashed)
      break;
    ++crashes;
  }
  // A stage and three moves for the cycle, four nested, two chained, one plain.
  EXPECT_EQ(crashes, 11);
}

TEST_P(CrashLarge, FiftyRandomStepsOfATwoThousandFileBatch) {
  constexpr int kFiles = 2000;
  QRandomGenerator rng{quint32(2000 + GetParam())};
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

  for (int round = 0; round < 50; ++round) {
    const int k = 1 + rng.bounded(kFiles);
    const bool there = round % 2 == 0;
    const QVector<QByteArray> &entries = there ? forward : backward;
    const Files &from = there ? start : end;
    const Files &to = there ? end : start;
    ASSERT_TRUE(crashAfter(tree, entries, "x", false, k)) << "round " << round;
    const KeptCrash kept(tree);
    expectRecovered(tree, k, RecoveryAction::RollBack, from);
    kept.putBack();
    expectRecovered(tree, k, RecoveryAction::Finish, to);
    ASSERT_FALSE(::testing::Test::HasFailure()) << "round " << round;
  }
}

INSTANTIATE_TEST_SUITE_P(Part, CrashLarge, ::testing::Range(0, 4));
