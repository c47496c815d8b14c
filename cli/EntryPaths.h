#pragma once

#include <QByteArray>
#include <QVector>

// The entries of a command-line batch as the engine needs them and as the user
// wrote them. The engine gets absolute paths, so that its journal still names
// the right files when recovery runs from another folder; the output shows
// each path as it was given (relative ones stay relative).
namespace cli {

class EntryPaths {
public:
  // `given`: the paths in list order, as typed or read; `currentFolder`: the
  // absolute folder relative paths start from. A trailing "/" (as shell
  // completion adds to folders) is dropped: the entry is the folder itself,
  // not a name inside it.
  EntryPaths(const QVector<QByteArray> &given, const QByteArray &currentFolder);

  const QVector<QByteArray> &absolute() const { return absolute_; }
  // `path`, a path of entry `index` (where it was, is to go or ended up), as
  // the user would write it: relative to the current folder when the entry
  // was given relative. The result shares `path`'s bytes: valid while `path`
  // is.
  QByteArray shown(int index, const QByteArray &path) const;

private:
  QVector<QByteArray> absolute_;
  QVector<bool> relative_;
  QByteArray prefix_; // currentFolder + "/"
};

// Splits a list read from standard input at `separator` ('\n' or '\0'). Empty
// items (blank lines, the final separator) are left out; every other byte,
// spaces and carriage returns included, belongs to the path.
QVector<QByteArray> splitPathList(const QByteArray &data, char separator);

// The whole of standard input. Returns false with the reason in `error`.
bool readStandardInput(QByteArray *data, QString *error);

} // namespace cli
