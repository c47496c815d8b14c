#include "app/FileListModel.h"

int FileListModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant FileListModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid() || index.row() >= m_entries.size())
    return QVariant();
  if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
    return m_entries.at(index.row());
  return QVariant();
}

void FileListModel::clear() {
  if (m_entries.isEmpty())
    return;
  beginResetModel();
  m_entries.clear();
  endResetModel();
}

void FileListModel::append(const QStringList &paths) {
  if (paths.isEmpty())
    return;
  const int first = int(m_entries.size());
  beginInsertRows(QModelIndex(), first, first + int(paths.size()) - 1);
  m_entries += paths;
  endInsertRows();
}

void FileListModel::replaceAll(const QStringList &paths) {
  Q_ASSERT(paths.size() == m_entries.size());
  if (paths.isEmpty())
    return;
  m_entries = paths;
  emit dataChanged(index(0), index(int(m_entries.size()) - 1), {Qt::DisplayRole});
}
