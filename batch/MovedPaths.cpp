#include "batch/MovedPaths.h"

namespace batch {

void MovedPaths::add(const QByteArray &from, const QByteArray &to) {
  if (to.isEmpty() || to == from)
    return;
  QByteArray &slot = m_now[from];
  if (slot.isEmpty())
    slot = to;
}

QByteArray MovedPaths::now(const QByteArray &path) const {
  if (m_now.isEmpty())
    return path;
  // The path itself, then each folder above it, deepest first.
  for (qsizetype cut = path.size(); cut > 0; cut = path.lastIndexOf('/', cut - 1)) {
    // A view of the prefix: no copy for the lookup.
    const auto hit = m_now.constFind(QByteArray::fromRawData(path.constData(), cut));
    if (hit == m_now.cend())
      continue;
    if (cut == path.size())
      return hit.value();
    QByteArray moved;
    moved.reserve(hit.value().size() + path.size() - cut);
    moved.append(hit.value()).append(path.constData() + cut, path.size() - cut);
    return moved;
  }
  return path;
}

} // namespace batch
