#include "app/FileListBox.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// A list that counts its layout passes, nested ones included, and cuts a
// runaway chain of them short so that the test can report it instead of
// running out of stack.
class CountingList : public FileListBox {
public:
  int depth = 0;
  int deepest = 0;

protected:
  void updateGeometries() override {
    ++depth;
    deepest = std::max(deepest, depth);
    if (depth <= kCut)
      FileListBox::updateGeometries();
    --depth;
  }

private:
  static constexpr int kCut = 16;
};

struct BarState {
  bool horizontalShown, verticalShown;
  int horizontalMax, horizontalPage, verticalMax;
  bool operator==(const BarState &o) const {
    return horizontalShown == o.horizontalShown && verticalShown == o.verticalShown &&
           horizontalMax == o.horizontalMax && horizontalPage == o.horizontalPage &&
           verticalMax == o.verticalMax;
  }
};

std::ostream &operator<<(std::ostream &out, const BarState &s) {
  return out << "{h " << s.horizontalShown << " max " << s.horizontalMax << " page "
             << s.horizontalPage << ", v " << s.verticalShown << " max " << s.verticalMax << "}";
}

BarState barState(const FileListBox &list) {
  return {list.horizontalScrollBar()->isVisible(), list.verticalScrollBar()->isVisible(),
          list.horizontalScrollBar()->maximum(), list.horizontalScrollBar()->pageStep(),
          list.verticalScrollBar()->maximum()};
}

// Short entries: their own width never asks for sideways scrolling, so only
// the extent decides it.
QStringList shortPaths(int count) {
  QStringList paths;
  for (int i = 0; i < count; ++i)
    paths << QStringLiteral("/home/user/pictures/p%1.jpg").arg(i);
  return paths;
}

} // namespace

// Extents just below, at and just above the viewport's width, with and without
// a vertical bar (whose own width moves the viewport's edge): setting the
// extent settles the layout at once, and a further pass changes nothing.
TEST(FileListBoxLayout, SettlesInOnePassForExtentsAroundTheViewportWidth) {
  for (int rows : {3, 400}) {
    CountingList probe;
    probe.resize(316, 340);
    probe.addEntries(shortPaths(rows));
    probe.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&probe));
    const int widest = probe.viewport()->width();
    for (int extent = widest - 24; extent <= widest + 24; ++extent) {
      SCOPED_TRACE(testing::Message() << rows << " rows, extent " << extent);
      CountingList list;
      list.resize(316, 340);
      list.addEntries(shortPaths(rows));
      list.show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
      list.deepest = 0;
      list.setHorizontalExtent(extent);
      // Showing or hiding a bar lays the list out again from inside the pass
      // once; a chain beyond that is the pass undoing its own work.
      EXPECT_LE(list.deepest, 3);
      const BarState settled = barState(list);
      EXPECT_EQ(settled.horizontalShown, extent > list.viewport()->width());
      EXPECT_EQ(settled.horizontalMax, std::max(0, extent - list.viewport()->width()));
      EXPECT_EQ(settled.horizontalPage, list.viewport()->width());
      EXPECT_EQ(settled.verticalShown, rows > 3);

      list.deepest = 0;
      list.doItemsLayout();
      EXPECT_EQ(barState(list), settled);
      EXPECT_EQ(list.deepest, 1);
    }
  }
}

// Entries wider than the viewport scroll only as far as the extent allows, and
// the extent lets short entries scroll beyond their own width.
TEST(FileListBoxLayout, TheExtentAloneSetsTheSidewaysRange) {
  FileListBox list;
  list.resize(316, 340);
  list.addEntries({QStringLiteral("/") + QString(300, QLatin1Char('w'))});
  list.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  const struct {
    int extent;
    bool shown;
  } cases[] = {{0, false}, {100, false}, {900, true}, {2000, true}, {50, false}};
  for (const auto &k : cases) {
    SCOPED_TRACE(k.extent);
    list.setHorizontalExtent(k.extent);
    EXPECT_EQ(list.horizontalScrollBar()->isVisible(), k.shown);
    EXPECT_EQ(list.horizontalScrollBar()->maximum(),
              std::max(0, k.extent - list.viewport()->width()));
  }
}

// A file manager that honours Move deletes the originals after the drop, so
// the list takes a drop as Copy, or as Link where Copy is not offered, and
// refuses one that offers neither. Every stage of the drag answers alike.
// Shift held makes the desktop propose Move, as a file manager does.
TEST(FileListBoxDrop, TakesCopyOrLinkNeverMove) {
  const struct {
    const char *name;
    Qt::DropActions offered;
    bool accepted;
    Qt::DropAction taken;
  } cases[] = {
      {"copy, move and link offered", Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, true,
       Qt::CopyAction},
      {"copy and move offered", Qt::CopyAction | Qt::MoveAction, true, Qt::CopyAction},
      {"link where copy is missing", Qt::MoveAction | Qt::LinkAction, true, Qt::LinkAction},
      {"move alone", Qt::MoveAction, false, Qt::IgnoreAction},
  };
  FileListBox list;
  list.resize(200, 200);
  list.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  QWidget *target = list.viewport();
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.jpg"))});
  for (const auto &k : cases) {
    SCOPED_TRACE(k.name);
    QSignalSpy dropped(&list, &FileListBox::dropped);
    QDragEnterEvent enter(QPoint(20, 20), k.offered, &data, Qt::LeftButton, Qt::ShiftModifier);
    ASSERT_EQ(enter.proposedAction(), Qt::MoveAction);
    QDragMoveEvent move(QPoint(30, 30), k.offered, &data, Qt::LeftButton, Qt::ShiftModifier);
    QDropEvent drop(QPointF(30, 30), k.offered, &data, Qt::LeftButton, Qt::ShiftModifier);
    for (QDropEvent *event :
         {static_cast<QDropEvent *>(&enter), static_cast<QDropEvent *>(&move), &drop}) {
      QCoreApplication::sendEvent(target, event);
      EXPECT_EQ(event->isAccepted(), k.accepted) << event->type();
      if (k.accepted) {
        EXPECT_EQ(event->dropAction(), k.taken) << event->type();
      }
    }
    EXPECT_EQ(dropped.size(), k.accepted ? 1 : 0);
  }
}
