#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QMimeData;

// What a drop onto the file list does, as pure logic: the widgets only apply
// the result. A drop "holds files" when it carries at least one local file or
// folder URL (the form every file manager uses); text and remote URLs do not.
// Paths are kept in their native form (platform/NativePath.h) from the drop's
// own bytes to the rename, so that names which are not valid text survive.
namespace filelistintake {

enum class DropMode {
  Replace, // the drop first empties the list
  Append,  // the drop adds to the end
};

// The list's entry count and index are 16-bit signed numbers.
constexpr int kMaxEntries = 32767;

// "列表中共有文件：", the count label's caption before any drop.
QString countCaption();
// The count label after a drop: the caption followed by the whole list's count.
QString countCaption(int entryCount);
// The address box's text before any drop.
QString initialAddress();

// The local paths of a drop, read from its text/uri-list, in the drop's
// order; empty when the drop holds no files.
QList<QByteArray> droppedPaths(const QMimeData *data);

// The paths that the program's command line names, for the file manager's
// "Open with": `arguments` are the arguments after the program's name, as
// bytes. An empty list when the first argument is an option ("-x", "--x":
// another mode of the program); a first argument "--" only ends the options.
// Every other argument is a path, or a file: URI (nativepath::fromFileUri);
// relative paths are taken from `currentFolder`, and "." and empty steps are
// dropped as a drop's paths have none.
QList<QByteArray> commandLinePaths(const QList<QByteArray> &arguments,
                                   const QByteArray &currentFolder);

struct Intake {
  bool hasFiles = false; // false: the drop changes nothing at all
  bool clearFirst = false;
  QList<QByteArray> added; // to append, in order, native paths
  QString addressText;     // the drop's first path, as shown
  QString countCaption;    // the label's new text
  int extentPixels = -1;   // the list's new horizontal extent; -1 keeps it
  int notAdded = 0;        // paths left out because the list was full
};

// Width of a text in the window's font, in twips.
using WidthInTwips = std::function<double(const QString &)>;

// The effect of dropping `paths` on a list that holds `currentCount` entries.
// The extent is round-half-even(W x 0.1) pixels, W the width of the last path
// added as shown; only that one is measured, since each path would overwrite
// the last.
Intake takeDrop(DropMode mode, int currentCount, const QList<QByteArray> &paths,
                const WidthInTwips &widthInTwips);

// The message telling how many paths did not fit; empty when all fitted.
QString capMessage(int notAdded);

} // namespace filelistintake
