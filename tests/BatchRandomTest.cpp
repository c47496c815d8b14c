// Randomised batches over real files (fixed seeds): names with Unicode, spaces,
// several dots, leading dots, bytes that are not UTF-8 and line breaks;
// folders listed together with entries inside them; duplicates, missing
// sources, existing targets, and "x_<n>" names that make chains, swaps and
// cycles. After each run the tree must be exactly what the outcomes say
// (nothing lost, duplicated or overwritten), every entry renamed as the run
// defines it or reported, the dry run's projection must agree with the run,
// and the undo must give back the tree as it was.
#include "batch/BatchRun.h"
#include "batch/Naming.h"
#include "batch/Undo.h"
#include "support/ScratchTree.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace batch;

namespace {

using Files = QMap<QByteArray, QByteArray>;

std::string show(const QByteArray &bytes) {
  return bytes.toPercentEncoding("/._-").toStdString();
}

constexpr int kSeeds = 60;

const QByteArray kStems[] = {"photo",
                             "\xe5\x86\x99\xe7\x9c\x9f 1",
                             "\xc3\x9c"
                             "n\xc3\xaf"
                             "c",
                             "a b  c",
                             "caf\xe9",
                             "\xff\xfe\xfd",
                             "m.d.n",
                             ".hidden",
                             "line\nbreak"};
const QByteArray kExts[] = {"", ".txt", ".tar.gz", ".JPG", "."};

// Where a path of the tree before the run is afterwards, given the folders
// the run renamed (old -> new, relative): the nearest renamed folder above it
// carries it along, and that folder may itself be inside another.
QByteArray carried(const QByteArray &path, const QMap<QByteArray, QByteArray> &renamedFolders,
                   int depth = 0) {
  for (qsizetype cut = path.lastIndexOf('/'); cut > 0 && depth < 64;
       cut = path.lastIndexOf('/', cut - 1)) {
    const auto it = renamedFolders.constFind(path.left(cut));
    if (it != renamedFolders.cend())
      return carried(it.value(), renamedFolders, depth + 1) + path.mid(cut);
  }
  return path;
}

class RandomBatch : public ::testing::TestWithParam<int> {};

} // namespace

TEST_P(RandomBatch, KeepsEveryFileAndDoesWhatItReports) {
  QRandomGenerator rng{quint32(GetParam())};
  ScratchTree tree;
  int serial = 0;
  auto content = [&]() { return "content " + QByteArray::number(++serial); };
  auto pick = [&](const auto &array) {
    return array[rng.bounded(int(sizeof(array) / sizeof(array[0])))];
  };

  // The tree: a top folder, a folder "sub.d" inside it, random names in both.
  const int listLength = 8 + rng.bounded(30);
  QVector<QByteArray> candidates; // relative paths that exist
  const QByteArray folders[] = {"top", "top/sub.d"};
  tree.folder("top/sub.d");
  candidates.push_back("top/sub.d");
  for (const QByteArray &folder : folders) {
    const int count = 4 + rng.bounded(12);
    for (int i = 0; i < count; ++i) {
      QByteArray name = pick(kStems) + QByteArray::number(i) + pick(kExts);
      // "x_<n>" names: chains, swaps, cycles and existing targets.
      if (rng.bounded(2) == 0)
        name = "x_" + QByteArray::number(1 + rng.bounded(listLength + 2)) +
               (rng.bounded(2) ? ".txt" : "");
      const QByteArray relative = folder + '/' + name;
      if (tree.exists(relative))
        continue;
      tree.file(relative, content());
      candidates.push_back(relative);
    }
  }
  QVector<QByteArray> list;
  for (int i = 0; i < listLength; ++i) {
    const int roll = rng.bounded(20);
    if (roll == 0)
      list.push_back("top/gone" + QByteArray::number(i));
    else if (roll == 1 && !list.isEmpty())
      list.push_back(list.at(rng.bounded(int(list.size()))));
    else
      list.push_back(candidates.at(rng.bounded(int(candidates.size()))));
  }
  const bool leadingZero = rng.bounded(2) == 0;
  // A swap and a 3-cycle in every batch: entries whose new names are each
  // other's names (".c" names, so that the random names cannot collide).
  QVector<int> positions;
  while (positions.size() < 5) {
    const int p = 1 + rng.bounded(listLength);
    if (!positions.contains(p))
      positions.push_back(p);
  }
  auto cycleName = [&](int p) {
    return "top/x_" + QByteArray(leadingZero && p < 10 ? "0" : "") + QByteArray::number(p) + ".c";
  };
  for (const QVector<int> &cycle : {positions.mid(0, 2), positions.mid(2, 3)}) {
    for (int j = 0; j < cycle.size(); ++j) {
      const QByteArray name = cycleName(cycle.at((j + 1) % cycle.size()));
      tree.file(name, content());
      list[cycle.at(j) - 1] = name;
    }
  }
  const Files before = tree.inventory();

  QVector<QByteArray> entries;
  for (const QByteArray &relative : list)
    entries.push_back(tree.path(relative));
  const Plan plan = planRename(entries, QStringLiteral("x"), leadingZero);
  const Preflight check = preflight(plan);
  RunOptions options;
  options.stateDir = tree.stateDir();
  const Result projected = projectRun(plan, check); // the dry run's picture
  const Result result = run(plan, check.problemIndexes(), options);
  ASSERT_EQ(result.error, RunError::None) << result.errorText.toStdString();
  for (int i = 0; i < plan.size(); ++i) {
    EXPECT_EQ(projected.entries.at(i).outcome, result.entries.at(i).outcome) << i;
    EXPECT_EQ(show(projected.entries.at(i).finalPath), show(result.entries.at(i).finalPath)) << i;
  }

  // Every entry is renamed or reported; what the preflight found is what was skipped.
  QMap<QByteArray, QByteArray> renamedFolders; // relative old -> relative new
  QMap<QByteArray, QByteArray> renamed;        // every renamed entry, relative
  QVector<QByteArray> where(plan.size());      // each entry's place, as yet uncarried
  QHash<QByteArray, int> firstListing;         // relative path -> its first list position
  const int rootLength = int(tree.root().size()) + 1;
  for (int i = 0; i < plan.size(); ++i) {
    const EntryResult &e = result.entries.at(i);
    SCOPED_TRACE("entry " + std::to_string(i) + " " + show(list.at(i)));
    EXPECT_NE(e.outcome, Outcome::Failed) << e.text.toStdString();
    EXPECT_NE(e.outcome, Outcome::NotDone);
    EXPECT_EQ(e.outcome == Outcome::Skipped, check.problemIndexes().contains(i));
    if (e.outcome == Outcome::Skipped) {
      EXPECT_FALSE(e.text.isEmpty()) << reasonCode(e.reason);
    }
    // A path listed again is where its first listing went.
    const int first = firstListing.value(list.at(i), i);
    firstListing.insert(list.at(i), first);
    where[i] = e.reason == Reason::DuplicateSource ? where.at(first) : list.at(i);
    if (e.outcome == Outcome::Renamed) {
      const QByteArray from = list.at(i), to = plan.newPaths.at(i).mid(rootLength);
      where[i] = to;
      renamed.insert(from, to);
      if (before.value(from) == "<folder>")
        renamedFolders.insert(from, to);
    }
  }

  // The tree afterwards, predicted from the outcomes alone.
  Files predicted;
  for (auto it = before.cbegin(); it != before.cend(); ++it)
    predicted.insert(carried(renamed.value(it.key(), it.key()), renamedFolders), it.value());
  const Files after = tree.inventory();
  EXPECT_EQ(after.size(), before.size());
  for (auto it = predicted.cbegin(); it != predicted.cend(); ++it)
    EXPECT_EQ(after.value(it.key(), "<absent>"), it.value())
        << it.key().toPercentEncoding("/").toStdString();
  for (int i = 0; i < plan.size(); ++i) {
    if (result.entries.at(i).reason != Reason::SourceMissing) {
      EXPECT_EQ(show(result.entries.at(i).finalPath),
                show(tree.path(carried(where.at(i), renamedFolders))))
          << i << " " << outcomeCode(result.entries.at(i).outcome);
    }
  }

  // The undo gives the tree back as it was.
  if (!renamed.isEmpty()) {
    Plan undo;
    QString error;
    ASSERT_TRUE(planUndo(&undo, &error, tree.stateDir())) << error.toStdString();
    const Preflight undoCheck = preflight(undo);
    EXPECT_TRUE(undoCheck.clean());
    run(undo, {}, options);
    EXPECT_EQ(tree.inventory(), before);
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomBatch, ::testing::Range(1, kSeeds + 1));
