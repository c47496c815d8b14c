#pragma once

#include <QListView>
#include <QMimeData>

class FileListModel;

// The file list: an unsorted list of full paths whose sideways scroll range
// is set from outside (the horizontal extent, in pixels) rather than from its
// entries, and which hands every drop of a file list to its window instead of
// taking it. A drop is taken as Copy (or Link), never as Move.
class FileListBox : public QListView {
  Q_OBJECT

public:
  explicit FileListBox(QWidget *parent = nullptr);

  int count() const;
  QString entry(int row) const;
  const QStringList &entries() const;
  void clear();
  // Adds the paths at the end, in order.
  void addEntries(const QStringList &paths);
  // Replaces every entry; `paths` must hold count() entries.
  void replaceEntries(const QStringList &paths);

  // The width in pixels over which the list scrolls sideways; 0 = no scrolling.
  // The sideways bar shows while the extent is wider than the viewport.
  int horizontalExtent() const { return m_extent; }
  void setHorizontalExtent(int pixels);

signals:
  // A drop of a file list. `data` lives only while the signal runs.
  void dropped(const QMimeData *data);

protected:
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dragMoveEvent(QDragMoveEvent *event) override;
  void dropEvent(QDropEvent *event) override;
  void updateGeometries() override;

private:
  FileListModel *m_model;
  int m_extent = 0;
};
