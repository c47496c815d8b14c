/*
 * Builds permutations for the file list. naturalCompare() walks both names together, comparing
 * digit runs as numbers and other characters after case folding. byName() and byValue() sort index
 * vectors with std::stable_sort, so ties keep their list order. moved() and reversed() build their
 * permutations directly from row numbers.
 */
#include "order/ListOrder.h"

#include "platform/NativePath.h"

#include <algorithm>
#include <numeric>

namespace listorder {

namespace {

bool isDigit(QChar c) {
  return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// End of the run of digits starting at `from`.
qsizetype digitsEnd(QStringView text, qsizetype from) {
  while (from < text.size() && isDigit(text[from]))
    ++from;
  return from;
}

// First significant digit of the run [from, end): leading zeros skipped, but
// the last digit kept, so that "000" reads as 0.
qsizetype significant(QStringView text, qsizetype from, qsizetype end) {
  // "007" starts at the 7; "000" stops at its last zero, leaving a one-digit run.
  while (from < end - 1 && text[from] == u'0')
    ++from;
  return from;
}

QVector<int> identity(int count) {
  QVector<int> order(count);
  std::iota(order.begin(), order.end(), 0);
  return order;
}

} // namespace

int naturalCompare(QStringView a, QStringView b) {
  qsizetype i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    // Both sides start a digit run. "img2" against "img10" reaches runs "2" and "10"; the shorter
    // run gives −1. "a007" against "a7" has runs of equal length 1 and equal digits, so both
    // indexes move past their runs.
    if (isDigit(a[i]) && isDigit(b[j])) {
      const qsizetype endA = digitsEnd(a, i), endB = digitsEnd(b, j);
      const qsizetype fromA = significant(a, i, endA), fromB = significant(b, j, endB);
      // Without leading zeros the longer run is the larger number; runs of
      // one length compare digit by digit. No run is ever converted, so any
      // length works.
      if (endA - fromA != endB - fromB)
        return endA - fromA < endB - fromB ? -1 : 1;
      const int digits =
          QStringView(a).mid(fromA, endA - fromA).compare(b.mid(fromB, endB - fromB));
      if (digits != 0)
        return digits < 0 ? -1 : 1;
      i = endA;
      j = endB;
      continue;
    }
    // Each UTF-16 unit is folded on its own, one unit for one.
    const char32_t ca = QChar::toCaseFolded(char32_t(a[i].unicode()));
    const char32_t cb = QChar::toCaseFolded(char32_t(b[j].unicode()));
    if (ca != cb)
      return ca < cb ? -1 : 1;
    ++i;
    ++j;
  }
  // Every compared character matched, so the one with characters left is the larger.
  if (i < a.size())
    return 1;
  if (j < b.size())
    return -1;
  return 0;
}

QVector<int> byName(const QStringList &paths, bool descending) {
  QVector<QStringView> names; // each path's file-name part
  names.reserve(paths.size());
  for (const QString &path : paths)
    names << QStringView(path).mid(path.lastIndexOf(QLatin1Char('/')) + 1);
  QVector<int> order = identity(int(paths.size()));
  const auto compare = [&](int x, int y) {
    if (const int byName = naturalCompare(names.at(x), names.at(y)))
      return byName;
    if (const int byPath = naturalCompare(paths.at(x), paths.at(y)))
      return byPath;
    // Exact comparison last, so only identical paths tie and keep their list order.
    return paths.at(x).compare(paths.at(y));
  };
  std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
    const int c = compare(x, y);
    // Descending flips the comparison result; ties still compare false both ways and stay in
    // place.
    return descending ? c > 0 : c < 0;
  });
  return order;
}

QVector<int> byValue(const QVector<std::optional<std::int64_t>> &values, bool descending) {
  QVector<int> order = identity(int(values.size()));
  std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
    const auto &a = values.at(x), &b = values.at(y);
    // An entry without a value goes after one with a value whatever the direction. Two missing
    // values compare false both ways, so they keep their order.
    if (!a || !b)
      return a.has_value() && !b.has_value();
    return descending ? *a > *b : *a < *b;
  });
  return order;
}

QVector<int> byKeys(const QList<QByteArray> &paths, Key key, const QVector<SortKey> &keys,
                    bool descending) {
  // Paths are converted to their display form before names are compared.
  if (key == Key::Name)
    return byName(nativepath::toDisplay(paths), descending);
  QVector<std::optional<std::int64_t>> values;
  values.reserve(keys.size());
  for (const SortKey &k : keys)
    values << k.value;
  return byValue(values, descending);
}

QVector<int> reversed(int count) {
  QVector<int> order = identity(count);
  std::reverse(order.begin(), order.end());
  return order;
}

QVector<int> moved(int count, QVector<int> rows, int before) {
  // Sorted so the moving rows keep list order. For count 5, rows {3,1} and before 2: 0, then 1 and
  // 3, then 2 and 4.
  std::sort(rows.begin(), rows.end());
  QVector<bool> moving(count, false);
  for (const int row : rows)
    moving[row] = true;
  QVector<int> order;
  order.reserve(count);
  for (int row = 0; row < before; ++row)
    if (!moving.at(row))
      order << row;
  order += rows;
  for (int row = before; row < count; ++row)
    if (!moving.at(row))
      order << row;
  return order;
}

bool isIdentity(const QVector<int> &order) {
  for (int row = 0; row < order.size(); ++row)
    if (order.at(row) != row)
      return false;
  return true;
}

} // namespace listorder
