/*
 * Holds the list's native path bytes as the rows of a flat model and decodes a row to text only
 * when data or entry asks for it. Every change is wrapped in the matching begin/end calls or
 * change signals, so views, selections and persistent indexes stay in step. reorder rebuilds the
 * rows from a permutation and remaps persistent indexes through its inverse. remove groups the
 * rows into consecutive runs, or resets the model when there are too many runs.
 */
#include "app/FileListModel.h"

#include "batch/Naming.h"
#include "platform/NativePath.h"

#include <algorithm>

int FileListModel::rowCount(const QModelIndex &parent) const {
  // A valid parent would be a row, and rows have no children, so it gets zero.
  return parent.isValid() ? 0 : int(m_native.size());
}

QVariant FileListModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid() || index.row() >= m_native.size())
    return QVariant();
  if (role == Qt::DisplayRole)
    return entry(index.row());
  if (role == Qt::ToolTipRole)
    return m_toolTip ? m_toolTip(index.row()) : entry(index.row());
  return QVariant();
}

QStringList FileListModel::entries() const {
  return nativepath::toDisplay(m_native);
}

QString FileListModel::entry(int row) const {
  return row >= 0 && row < m_native.size() ? nativepath::toDisplay(m_native.at(row)) : QString();
}

Qt::ItemFlags FileListModel::flags(const QModelIndex &index) const {
  if (!index.isValid())
    return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled |
         Qt::ItemNeverHasChildren;
}

void FileListModel::clear() {
  // An empty list sends no reset, so views are not rebuilt for nothing.
  if (m_native.isEmpty())
    return;
  beginResetModel();
  m_native.clear();
  endResetModel();
}

void FileListModel::append(const QList<QByteArray> &paths) {
  if (paths.isEmpty())
    return;
  const int first = int(m_native.size());
  // Example: with 3 rows, appending 2 paths announces rows 3 to 4.
  beginInsertRows(QModelIndex(), first, first + int(paths.size()) - 1);
  m_native += paths;
  endInsertRows();
}

void FileListModel::replaceAll(const QList<QByteArray> &paths) {
  Q_ASSERT(paths.size() == m_native.size());
  // An empty list has no index(0) to report. The row count is unchanged, so only the display data
  // is announced as changed.
  if (paths.isEmpty())
    return;
  m_native = paths;
  emit dataChanged(index(0), index(int(m_native.size()) - 1), {Qt::DisplayRole});
}

void FileListModel::reorder(const QVector<int> &order) {
  Q_ASSERT(order.size() == m_native.size());
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  // newRowOf is the inverse of order: for order {2,0,1}, newRowOf becomes {1,2,0}, so an index on
  // old row 0 moves to row 1.
  QVector<int> newRowOf(order.size());
  QList<QByteArray> native;
  native.reserve(order.size());
  for (int row = 0; row < order.size(); ++row) {
    newRowOf[order.at(row)] = row;
    native << m_native.at(order.at(row));
  }
  m_native = std::move(native);
  const QModelIndexList from = persistentIndexList();
  QModelIndexList to;
  to.reserve(from.size());
  for (const QModelIndex &old : from)
    to << index(newRowOf.at(old.row()));
  changePersistentIndexList(from, to);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void FileListModel::remove(QVector<int> rows) {
  if (rows.isEmpty())
    return;
  std::sort(rows.begin(), rows.end());
  // Runs of consecutive rows, removed from the last so that earlier rows keep
  // their numbers. Scattered rows (many runs) are one reset instead, which
  // spares the view one update per run.
  QVector<std::pair<int, int>> runs; // first, last
  // Sorted rows {1,2,5,7} give the runs (1,2), (5,5) and (7,7).
  for (const int row : rows) {
    if (!runs.isEmpty() && runs.last().second + 1 == row)
      runs.last().second = row;
    else
      runs.push_back({row, row});
  }
  constexpr int kMostRuns = 64;
  if (runs.size() > kMostRuns) {
    beginResetModel();
    QList<QByteArray> native;
    auto next = rows.cbegin();
    for (int row = 0; row < m_native.size(); ++row) {
      // Because rows is sorted, one forward pass with a single iterator skips each removed row.
      if (next != rows.cend() && *next == row) {
        ++next;
        continue;
      }
      native << m_native.at(row);
    }
    m_native = std::move(native);
    endResetModel();
    return;
  }
  // Removing from the last run backwards keeps the numbers of the earlier runs valid.
  for (auto run = runs.crbegin(); run != runs.crend(); ++run) {
    beginRemoveRows(QModelIndex(), run->first, run->second);
    m_native.remove(run->first, run->second - run->first + 1);
    endRemoveRows();
  }
}
