#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QVector>
#include <functional>

// The file list's entries in list order. Each entry is a full path kept in its
// native form (platform/NativePath.h), the bytes that reach the system calls;
// the text the list shows for it is decoded from those bytes only when asked
// for (a view asks for the rows it paints), so taking in a large drop decodes
// nothing. Appending a whole drop is one
// insertion, so a drop of thousands of paths costs one signal rather than one
// item object and one signal per path.
class FileListModel : public QAbstractListModel {
  Q_OBJECT

public:
  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;

  // The shown texts, decoded anew on each call, and the native paths, both in
  // list order.
  QStringList entries() const;
  const QList<QByteArray> &nativePaths() const { return m_native; }
  // The shown text of one entry; empty for a row that is not in the list.
  QString entry(int row) const;

  void clear();
  void append(const QList<QByteArray> &paths);
  // Replaces every entry; `paths` must hold as many entries as the list.
  void replaceAll(const QList<QByteArray> &paths);
  // Puts the entries in a new order: `order[i]` is the row whose entry goes
  // to row i; `order` must be a permutation of the rows. Selections and other
  // persistent indexes follow their entries.
  void reorder(const QVector<int> &order);
  // Removes the given rows (any order, no duplicates, all valid).
  void remove(QVector<int> rows);

  // The tooltip of an entry, asked for by row only when a tooltip is about to
  // show; without a source an entry's tooltip is its path.
  using ToolTipSource = std::function<QString(int row)>;
  void setToolTipSource(ToolTipSource source) { m_toolTip = std::move(source); }

private:
  QList<QByteArray> m_native;
  ToolTipSource m_toolTip;
};
