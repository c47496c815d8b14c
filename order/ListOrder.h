#pragma once

#include "order/SortKey.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QStringView>
#include <QVector>
#include <cstdint>
#include <optional>

// The orders the user can give the file list, as pure functions shared by the
// window and the command line. Each returns
// a permutation: element i is the current row of the entry that goes to row i
// (what FileListModel::reorder takes).
namespace listorder {

using order::Key;
using order::SortKey;

// Compares two names the way people read them: runs of the digits 0 to 9 are
// compared as whole numbers ("img2" before "img10", "a007" equal to "a7"),
// everything else character by character after simple Unicode case folding
// (one character for one), so "B" and "b" are equal. The same result on every platform and locale.
// Negative, 0 or positive like strcmp.
int naturalCompare(QStringView a, QStringView b);

// By file name (what follows the last "/") in natural order, or the other
// way round with `descending`; entries whose names compare equal by their
// whole paths, then by the exact characters of their paths, and else keep
// their order (in both directions).
QVector<int> byName(const QStringList &paths, bool descending = false);

// By a number of each entry: a modification time or a date taken in
// nanoseconds since the epoch, a size in bytes. Smallest (oldest) first, or
// largest first with `descending`; entries without a value (missing,
// unreadable) last in both directions; equal values keep their order.
QVector<int> byValue(const QVector<std::optional<std::int64_t>> &values, bool descending = false);

// By the keys that order::readKeys() read for `paths` (native form) with
// `key`: byName() for Name, else byValue() of the keys' values.
QVector<int> byKeys(const QList<QByteArray> &paths, Key key, const QVector<SortKey> &keys,
                    bool descending = false);

// The last entry first.
QVector<int> reversed(int count);

// The entries at `rows` (any order, no duplicates) moved, in their list order,
// to just before the entry now at row `before` (0 to count; count = the end).
QVector<int> moved(int count, QVector<int> rows, int before);

// True when `order` leaves every entry where it is.
bool isIdentity(const QVector<int> &order);

} // namespace listorder
