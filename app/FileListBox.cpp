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

void FileListBox::dragEnterEvent(QDragEnterEvent *event) {
  // Only a file list is welcome; other data gets the "no drop" cursor.
  if (event->mimeData()->hasUrls())
    event->acceptProposedAction();
  else
    event->ignore();
}

void FileListBox::dragMoveEvent(QDragMoveEvent *event) {
  if (event->mimeData()->hasUrls())
    event->acceptProposedAction();
  else
    event->ignore();
}

void FileListBox::dropEvent(QDropEvent *event) {
  emit dropped(event->mimeData());
  event->acceptProposedAction();
}

void FileListBox::updateGeometries() {
  QListView::updateGeometries();
  const int visible = viewport()->width();
  horizontalScrollBar()->setRange(0, std::max(0, m_extent - visible));
  horizontalScrollBar()->setPageStep(visible);
}
