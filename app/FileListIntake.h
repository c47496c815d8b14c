#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QMimeData;

// What a drop onto the file list does, as pure logic: the widgets only apply
// the result. A drop "holds files" when it carries at least one local file or
// folder URL (the form every file manager uses); text and remote URLs do not.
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

// The local paths of a drop, in the drop's order, in the platform's native
// form without a trailing separator; empty when the drop holds no files.
QStringList droppedPaths(const QMimeData *data);

struct Intake {
  bool hasFiles = false; // false: the drop changes nothing at all
  bool clearFirst = false;
  QStringList added;     // to append, in order
  QString addressText;   // the drop's first path
  QString countCaption;  // the label's new text
  int extentPixels = -1; // the list's new horizontal extent; -1 keeps it
  int notAdded = 0;      // paths left out because the list was full
};

// Width of a text in the window's font, in twips.
using WidthInTwips = std::function<double(const QString &)>;

// The effect of dropping `paths` on a list that holds `currentCount` entries.
// The extent is round-half-even(W x 0.1) pixels, W the width of the last path
// added; only that one is measured, since each path would overwrite the last.
Intake takeDrop(DropMode mode, int currentCount, const QStringList &paths,
                const WidthInTwips &widthInTwips);

// The message telling how many paths did not fit; empty when all fitted.
QString capMessage(int notAdded);

} // namespace filelistintake
