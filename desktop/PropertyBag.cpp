/*
 * Keeps a control's properties as an ordered list of name and value pairs, searched linearly
 * without regard to case. Reads fall back to the caller's default and log every name asked for.
 * Writes that equal their default are dropped. fromJson and toJson convert each entry between a
 * Variant and JSON, with fonts and pictures carried as objects tagged by "type".
 */
#include "desktop/PropertyBag.h"

#include "desktop/Picture.h"

#include <QFont>
#include <QJsonValue>

#include <cmath>
#include <limits>

// Returns the first match. fromJson can store two keys that differ only in case, and then only the
// first can be reached.
int PropertyBag::indexOf(const QString &name) const {
  for (int i = 0; i < m_entries.size(); ++i)
    if (m_entries[i].first.compare(name, Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

Variant PropertyBag::ReadProperty(const QString &name, const Variant &defaultValue) const {
  // Logged even when the key is missing.
  m_reads.append(name);
  const int i = indexOf(name);
  return i >= 0 ? m_entries[i].second : defaultValue;
}

void PropertyBag::WriteProperty(const QString &name, const Variant &value,
                                const Variant &defaultValue) {
  // An earlier stored value for the name stays in place. Writing the default does not remove it.
  if (value == defaultValue)
    return;
  const int i = indexOf(name);
  // Keeps the spelling under which the key was first stored.
  if (i >= 0)
    m_entries[i].second = value;
  else
    m_entries.append({name, value});
}

QStringList PropertyBag::keys() const {
  QStringList result;
  for (const auto &entry : m_entries)
    result.append(entry.first);
  return result;
}

static Variant fromJsonValue(const QJsonValue &value) {
  switch (value.type()) {
  case QJsonValue::Bool:
    return Variant::fromBool(value.toBool());
  case QJsonValue::String:
    return Variant::fromString(value.toString());
  case QJsonValue::Double: {
    // A whole number that fits 32 bits is an integer; anything else (a fraction,
    // or a number outside the 32-bit range, whose conversion to int would be
    // undefined) stays a floating-point number, which reads as 0 through toInt.
    const double number = value.toDouble();
    const bool fits = number >= std::numeric_limits<std::int32_t>::min() &&
                      number <= std::numeric_limits<std::int32_t>::max();
    // For example, 3.0 becomes the integer 3, while 2.5 and 3e9 stay doubles.
    if (fits && std::trunc(number) == number)
      return Variant::fromInt(static_cast<std::int32_t>(number));
    return Variant::fromDouble(number);
  }
  case QJsonValue::Object: {
    const QJsonObject object = value.toObject();
    const QString type = object.value(QLatin1String("type")).toString();
    if (type == QLatin1String("font")) {
      QFont font(object.value(QLatin1String("name")).toString());
      // When "size" is missing, the point size falls back to 8.25.
      font.setPointSizeF(object.value(QLatin1String("size")).toDouble(8.25));
      font.setBold(object.value(QLatin1String("bold")).toBool());
      font.setItalic(object.value(QLatin1String("italic")).toBool());
      return Variant::fromObject(QVariant::fromValue(font));
    }
    if (type == QLatin1String("picture"))
      return Variant::fromObject(
          QVariant::fromValue(Picture::fromAsset(object.value(QLatin1String("file")).toString())));
    return Variant();
  }
  default:
    // Arrays, null and undefined become an empty Variant.
    return Variant();
  }
}

static QJsonValue toJsonValue(const Variant &value) {
  switch (value.kind()) {
  case Variant::Kind::Empty:
    return QJsonValue();
  case Variant::Kind::Integer:
    return value.toInt();
  case Variant::Kind::Double:
    return value.toDouble();
  case Variant::Kind::String:
    return value.toString();
  case Variant::Kind::Boolean:
    return value.toBool();
  case Variant::Kind::Object: {
    const QVariant object = value.toObject();
    if (object.canConvert<QFont>() && object.metaType() == QMetaType::fromType<QFont>()) {
      const QFont font = object.value<QFont>();
      return QJsonObject{{"type", "font"},
                         {"name", font.family()},
                         {"size", font.pointSizeF()},
                         {"bold", font.bold()},
                         {"italic", font.italic()}};
    }
    // Only the source is written, so a picture made in code, whose source is empty, comes back
    // null.
    if (object.metaType() == QMetaType::fromType<Picture>())
      return QJsonObject{{"type", "picture"}, {"file", object.value<Picture>().source}};
    return QJsonValue();
  }
  }
  return QJsonValue();
}

PropertyBag PropertyBag::fromJson(const QJsonObject &object) {
  PropertyBag bag;
  for (auto it = object.begin(); it != object.end(); ++it)
    bag.m_entries.append({it.key(), fromJsonValue(it.value())});
  return bag;
}

QJsonObject PropertyBag::toJson() const {
  QJsonObject object;
  for (const auto &entry : m_entries)
    object.insert(entry.first, toJsonValue(entry.second));
  return object;
}
