#pragma once

#include <QAbstractListModel>
#include <QStringList>

// The file list's entries: full paths in list order, shown as they are.
// Appending a whole drop is one insertion, so a drop of thousands of paths
// costs one signal rather than one item object and one signal per path.
class FileListModel : public QAbstractListModel {
  Q_OBJECT

public:
  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

  const QStringList &entries() const { return m_entries; }
  void clear();
  void append(const QStringList &paths);
  // Replaces every entry; `paths` must hold as many entries as the list.
  void replaceAll(const QStringList &paths);

private:
  QStringList m_entries;
};
