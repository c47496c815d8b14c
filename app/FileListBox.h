#pragma once

#include <QListWidget>
#include <QMimeData>

// The file list: an unsorted list whose sideways scroll range is set from
// outside (the horizontal extent, in pixels) rather than from its entries, and
// which hands every drop to its window instead of moving entries itself.
class FileListBox : public QListWidget {
  Q_OBJECT

public:
  explicit FileListBox(QWidget *parent = nullptr);

  // The width in pixels over which the list scrolls sideways; 0 = no scrolling.
  int horizontalExtent() const { return m_extent; }
  void setHorizontalExtent(int pixels);

signals:
  // Any drop, whatever it holds. `data` lives only while the signal runs.
  void dropped(const QMimeData *data);

protected:
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dragMoveEvent(QDragMoveEvent *event) override;
  void dropEvent(QDropEvent *event) override;
  void updateGeometries() override;

private:
  int m_extent = 0;
};
