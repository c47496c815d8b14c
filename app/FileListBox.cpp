#include "app/FileListBox.h"

#include "order/ListOrder.h"
#include "platform/NativePath.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

FileListBox::FileListBox(QWidget *parent) : QListView(parent), m_model(new FileListModel(this)) {
  setModel(m_model);
  setUniformItemSizes(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  // Dragging a selected entry starts startDrag(), which begins the list's own
  // move instead of a drag and drop.
  setDragEnabled(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
}

int FileListBox::count() const {
  return int(m_model->nativePaths().size());
}

QString FileListBox::entry(int row) const {
  return m_model->entry(row);
}

QStringList FileListBox::entries() const {
  return m_model->entries();
}

QList<QByteArray> FileListBox::nativePaths() const {
  return m_model->nativePaths();
}

void FileListBox::clear() {
  m_model->clear();
}

void FileListBox::addEntries(const QStringList &paths) {
  m_model->append(nativepath::fromStrings(paths));
}

void FileListBox::addNativePaths(const QList<QByteArray> &paths) {
  m_model->append(paths);
}

void FileListBox::replaceNativePaths(const QList<QByteArray> &paths) {
  m_model->replaceAll(paths);
}

void FileListBox::setHorizontalExtent(int pixels) {
  m_extent = std::max(0, pixels);
  updateGeometries();
}

void FileListBox::setToolTipSource(FileListModel::ToolTipSource source) {
  m_model->setToolTipSource(std::move(source));
}

QVector<int> FileListBox::selectedRows() const {
  QVector<int> rows;
  for (const QModelIndex &index : selectionModel()->selectedIndexes())
    rows << index.row();
  return rows;
}

void FileListBox::applyOrder(const QVector<int> &order) {
  if (listorder::isIdentity(order))
    return;
  m_model->reorder(order);
  emit edited();
}

void FileListBox::reverseOrder() {
  applyOrder(listorder::reversed(count()));
}

void FileListBox::removeSelected() {
  const QVector<int> rows = selectedRows();
  if (rows.isEmpty())
    return;
  m_model->remove(rows);
  emit edited();
}

void FileListBox::removeAll() {
  if (count() == 0)
    return;
  m_model->clear();
  emit edited();
}

void FileListBox::moveSelectedTo(int before) {
  applyOrder(listorder::moved(count(), selectedRows(), std::clamp(before, 0, count())));
}

QMenu *FileListBox::createContextMenu(QWidget *parent) {
  auto *menu = new QMenu(parent);
  menu->setToolTipsVisible(true); // the help of the sorts that need one
  const struct {
    QString text;
    order::Key key;
    QString help;
  } sorts[] = {
      {tr("Sort by name"), order::Key::Name, QString()},
      {tr("Sort by modification time"), order::Key::Time, QString()},
      {tr("Sort by date taken"), order::Key::Taken,
       tr("Photos and videos in the order they were taken (the date in a photo's EXIF data, a "
          "video's creation time). Files without such a date go by their modification time, "
          "among the others.")},
      {tr("Sort by size"), order::Key::Size,
       tr("Smallest first. Folders and what cannot be read go last.")},
  };
  for (const auto &sort : sorts) {
    QAction *action =
        menu->addAction(sort.text, this, [this, key = sort.key] { emit sortRequested(key); });
    action->setEnabled(count() > 1);
    if (!sort.help.isEmpty()) {
      action->setToolTip(sort.help);
      action->setStatusTip(sort.help);
    }
  }
  const bool hasSelection = selectionModel()->hasSelection();
  const struct {
    QString text;
    void (FileListBox::*command)();
    bool enabled;
  } items[] = {
      {tr("Reverse order"), &FileListBox::reverseOrder, count() > 1},
      {tr("Remove selected"), &FileListBox::removeSelected, hasSelection},
      {tr("Clear list"), &FileListBox::removeAll, count() > 0},
  };
  for (const auto &item : items) {
    QAction *action = menu->addAction(item.text, this, item.command);
    action->setEnabled(item.enabled);
  }
  return menu;
}

void FileListBox::contextMenuEvent(QContextMenuEvent *event) {
  QMenu *menu = createContextMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  emit contextMenuAboutToShow(menu);
  // popup(), not exec(): the menu takes the mouse only while it is open and
  // runs no event loop of its own.
  menu->popup(event->globalPos());
}

void FileListBox::keyPressEvent(QKeyEvent *event) {
  if (event->matches(QKeySequence::Delete)) {
    removeSelected();
    return;
  }
  if (m_moving && event->key() == Qt::Key_Escape) {
    endMove();
    return;
  }
  QListView::keyPressEvent(event);
}

void FileListBox::startDrag(Qt::DropActions) {
  // The pointer left the pressed entry with a button down: the selected
  // entries follow it until the button is released.
  m_moving = true;
  m_movePos = viewport()->mapFromGlobal(QCursor::pos());
  viewport()->update();
}

void FileListBox::mousePressEvent(QMouseEvent *event) {
  if (m_moving) // a release that never came (the pointer was taken away)
    endMove();
  QListView::mousePressEvent(event);
}

void FileListBox::mouseMoveEvent(QMouseEvent *event) {
  if (!m_moving) {
    QListView::mouseMoveEvent(event);
    return;
  }
  m_movePos = event->position().toPoint();
  startAutoScroll(); // scrolls while the pointer rests in the margin, stops itself
  viewport()->update();
}

void FileListBox::mouseReleaseEvent(QMouseEvent *event) {
  if (!m_moving) {
    QListView::mouseReleaseEvent(event);
    return;
  }
  // The view's own release would turn the selection into the entry under the
  // pointer; the moved entries stay selected instead.
  const int before = insertionRow(event->position().toPoint());
  endMove();
  moveSelectedTo(before);
}

void FileListBox::endMove() {
  m_moving = false;
  stopAutoScroll();
  viewport()->update();
}

int FileListBox::insertionRow(const QPoint &viewportPos) const {
  if (count() == 0)
    return 0;
  const int y = std::clamp(viewportPos.y(), 0, std::max(0, viewport()->height() - 1));
  const QModelIndex index = indexAt(QPoint(0, y));
  if (!index.isValid())
    return count(); // below the last entry
  const QRect rect = visualRect(index);
  return index.row() + (y > rect.center().y() ? 1 : 0);
}

void FileListBox::paintEvent(QPaintEvent *event) {
  QListView::paintEvent(event);
  if (!m_moving || count() == 0)
    return;
  // A line where the moved entries will go.
  const int row = insertionRow(m_movePos);
  const int y = row < count() ? visualRect(m_model->index(row)).top()
                              : visualRect(m_model->index(count() - 1)).bottom() + 1;
  QPainter painter(viewport());
  painter.fillRect(QRect(0, y - 1, viewport()->width(), 2), palette().color(QPalette::Highlight));
}

namespace {

// The action a drop is taken with: Copy, else Link, never Move, since a
// source that honours Move deletes or hides the originals once the drop is
// done. IgnoreAction when the source offers neither.
Qt::DropAction takenAction(Qt::DropActions offered) {
  if (offered & Qt::CopyAction)
    return Qt::CopyAction;
  if (offered & Qt::LinkAction)
    return Qt::LinkAction;
  return Qt::IgnoreAction;
}

// Accepts a file list with the taken action; anything else gets the "no
// drop" cursor. Returns whether the event was accepted.
bool acceptFileList(QDropEvent *event) {
  const Qt::DropAction action = takenAction(event->possibleActions());
  if (!event->mimeData()->hasUrls() || action == Qt::IgnoreAction) {
    event->ignore();
    return false;
  }
  event->setDropAction(action);
  event->accept();
  return true;
}

} // namespace

void FileListBox::dragEnterEvent(QDragEnterEvent *event) {
  acceptFileList(event);
}

void FileListBox::dragMoveEvent(QDragMoveEvent *event) {
  acceptFileList(event);
}

void FileListBox::dropEvent(QDropEvent *event) {
  if (acceptFileList(event))
    emit dropped(event->mimeData());
}

// The sideways bar is shown exactly when the extent is wider than the
// viewport, and its visibility is set here rather than left to follow the
// range. Left to follow it, the base class's pass sets a range from the
// entries' own width (often none), the bar hides, the viewport grows, the
// next pass sets the extent's range, the bar shows, the viewport shrinks,
// and so on without end. A visibility change here relays the list out once
// from inside this pass; that nested pass finds the same answer, because
// showing the bar can only narrow the viewport (a vertical bar may follow)
// and hiding it only widen it.
void FileListBox::updateGeometries() {
  QListView::updateGeometries();
  const Qt::ScrollBarPolicy policy =
      m_extent > viewport()->width() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
  if (horizontalScrollBarPolicy() != policy)
    setHorizontalScrollBarPolicy(policy);
  const int visible = viewport()->width();
  horizontalScrollBar()->setRange(0, std::max(0, m_extent - visible));
  horizontalScrollBar()->setPageStep(visible);
}
