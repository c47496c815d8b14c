#pragma once

#include <QByteArray>
#include <QList>
#include <QListView>
#include <QMimeData>

#include "app/FileListModel.h"
#include "order/SortKey.h"

class QMenu;

// The file list: an unsorted list of full paths whose sideways scroll range
// is set from outside (the horizontal extent, in pixels) rather than from its
// entries, and which hands every drop from outside to its window instead of
// taking it. Each entry keeps its path's native bytes (platform/NativePath.h)
// and shows them as text. A drop is taken as Copy (or Link), never as Move.
//
// The user edits the list in place: entries are selected with the mouse,
// Shift and Ctrl as usual and dragged within the list to a new place (a move
// of the list's own, not a drag and drop, so it never leaves the list); Delete
// removes the selected entries; the context menu sorts, reverses, removes and
// clears. Each such edit ends with edited(). Sorting reads from the disk, so
// the list only asks for it (sortRequested) and takes the order it is given.
class FileListBox : public QListView {
  Q_OBJECT

public:
  explicit FileListBox(QWidget *parent = nullptr);

  int count() const;
  // Entries as shown.
  QString entry(int row) const;
  QStringList entries() const;
  // Every entry's path in its native form, in list order.
  QList<QByteArray> nativePaths() const;

  void clear();
  // Adds the paths at the end, in order.
  void addEntries(const QStringList &paths);
  void addNativePaths(const QList<QByteArray> &paths);
  // Replaces every entry's path; `paths` must hold count() entries.
  void replaceNativePaths(const QList<QByteArray> &paths);

  // The width in pixels over which the list scrolls sideways; 0 = no scrolling.
  // The sideways bar shows while the extent is wider than the viewport.
  void setHorizontalExtent(int pixels);

  // The tooltip of an entry, computed only when it is about to show.
  void setToolTipSource(FileListModel::ToolTipSource source);

  // The user's edits; each emits edited() when it changed the list.
  // Puts the entries in `order` (order::ListOrder's permutations: element i is
  // the current row of the entry that goes to row i).
  void applyOrder(const QVector<int> &order);
  void reverseOrder();
  void removeSelected();
  void removeAll();
  // Moves the selected entries, in their list order, to just before the entry
  // now at `before` (count() = the end).
  void moveSelectedTo(int before);

  // The context menu with the list's commands, owned by `parent`; the list
  // shows it, deleting it once closed, after contextMenuAboutToShow.
  QMenu *createContextMenu(QWidget *parent);

signals:
  // A file list dropped from outside. `data` lives only while the signal runs.
  void dropped(const QMimeData *data);
  // The user changed the entries or their order.
  void edited();
  // The user asked for the entries sorted by `key`, ascending.
  void sortRequested(order::Key key);
  // The context menu is about to show: a holder may add its own entries (such
  // as an undo of the last batch) to `menu`, which lives until it closes.
  void contextMenuAboutToShow(QMenu *menu);

protected:
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dragMoveEvent(QDragMoveEvent *event) override;
  void dropEvent(QDropEvent *event) override;
  void updateGeometries() override;
  void startDrag(Qt::DropActions supportedActions) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void contextMenuEvent(QContextMenuEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

private:
  QVector<int> selectedRows() const;
  // The row before which a move released at `viewportPos` puts the entries.
  int insertionRow(const QPoint &viewportPos) const;
  void endMove();

  FileListModel *m_model;
  int m_extent = 0;
  bool m_moving = false; // a move of the selected entries is under way
  QPoint m_movePos;      // where the pointer is during a move, viewport pixels
};
