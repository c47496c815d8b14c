#include "app/FileListBox.h"

#include <QDropEvent>
#include <QMimeData>
#include <QScrollBar>
#include <algorithm>

FileListBox::FileListBox(QWidget *parent) : QListWidget(parent) {
  setUniformItemSizes(true);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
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
  QListWidget::updateGeometries();
  const int visible = viewport()->width();
  horizontalScrollBar()->setRange(0, std::max(0, m_extent - visible));
  horizontalScrollBar()->setPageStep(visible);
}
