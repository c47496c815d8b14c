#include "app/FileListBox.h"

#include "app/FileListModel.h"

#include <QDropEvent>
#include <QScrollBar>
#include <algorithm>

FileListBox::FileListBox(QWidget *parent) : QListView(parent), m_model(new FileListModel(this)) {
  setModel(m_model);
  setUniformItemSizes(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
}

int FileListBox::count() const {
  return int(m_model->entries().size());
}

QString FileListBox::entry(int row) const {
  return m_model->entries().value(row);
}

const QStringList &FileListBox::entries() const {
  return m_model->entries();
}

void FileListBox::clear() {
  m_model->clear();
}

void FileListBox::addEntries(const QStringList &paths) {
  m_model->append(paths);
}

void FileListBox::replaceEntries(const QStringList &paths) {
  m_model->replaceAll(paths);
}

void FileListBox::setHorizontalExtent(int pixels) {
  m_extent = std::max(0, pixels);
  updateGeometries();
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
