#pragma once

#include "desktop/Variant.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVector>

// The named store of one control's persisted properties. Keys match without
// regard to case and keep the spelling they were stored with. A write whose
// value equals the default given with it writes nothing; a read of a missing
// key returns the default given with the read.
class PropertyBag {
public:
  Variant ReadProperty(const QString &name, const Variant &defaultValue = Variant()) const;
  void WriteProperty(const QString &name, const Variant &value,
                     const Variant &defaultValue = Variant());

  bool contains(const QString &name) const { return indexOf(name) >= 0; }
  // The stored keys, spelled and ordered as stored.
  QStringList keys() const;
  // The names asked for by ReadProperty, in the order asked.
  const QStringList &readLog() const { return m_reads; }

  // JSON form of a stored definition. Strings, Booleans and numbers map to
  // themselves; objects carry a "type": {"type": "font", "name": ..., "size": pt}
  // becomes a QFont and {"type": "picture", "file": "x.png"} a Picture loaded
  // from the assets. Keys keep their order only as far as QJsonObject does
  // (alphabetical), so order-sensitive checks use keys() on a bag in memory.
  static PropertyBag fromJson(const QJsonObject &object);
  QJsonObject toJson() const;

private:
  int indexOf(const QString &name) const;

  QVector<QPair<QString, Variant>> m_entries;
  mutable QStringList m_reads;
};
