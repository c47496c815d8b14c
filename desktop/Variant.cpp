#include "desktop/Variant.h"

#include "desktop/Twips.h"

#include <cmath>
#include <limits>

std::int32_t Variant::toInt(bool *ok) const {
  bool converted = false;
  const double value = toDouble(&converted);
  if (ok)
    *ok = converted;
  // Infinities, NaN and values outside the 32-bit range give 0 before the cast, which could not
  // represent them.
  if (!converted || !std::isfinite(value) || value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max())
    return 0;
  // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
  return static_cast<std::int32_t>(twips::roundHalfEven(value));
}

double Variant::toDouble(bool *ok) const {
  bool converted = true;
  double result = 0.0;
  switch (kind()) {
  case Kind::Empty:
    break;
  case Kind::Integer:
    result = std::get<std::int32_t>(m_value);
    break;
  case Kind::Double:
    result = std::get<double>(m_value);
    break;
  case Kind::Boolean:
    result = std::get<BoolBox>(m_value).value ? -1.0 : 0.0;
    break;
  case Kind::String:
    // Surrounding spaces are trimmed, so " 12 " reads as 12; text that is no number gives 0 with
    // ok false.
    result = std::get<QString>(m_value).trimmed().toDouble(&converted);
    if (!converted)
      result = 0.0;
    break;
  case Kind::Object:
    // Empty leaves converted true and gives 0; only an object reports no conversion.
    converted = false;
    break;
  }
  if (ok)
    *ok = converted;
  return result;
}

bool Variant::toBool() const {
  if (kind() == Kind::Boolean)
    return std::get<BoolBox>(m_value).value;
  if (kind() == Kind::String) {
    const QString text = std::get<QString>(m_value).trimmed();
    // Any case of "true" or "false" matches; other text falls through to its numeric reading, so
    // "2" is true and "abc" false.
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
      return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
      return false;
  }
  return toDouble() != 0.0;
}

QString Variant::toString() const {
  switch (kind()) {
  case Kind::Empty:
  case Kind::Object:
    return QString();
  case Kind::Integer:
    return QString::number(std::get<std::int32_t>(m_value));
  case Kind::Double:
    return QString::number(std::get<double>(m_value), 'g', 15);
  case Kind::String:
    return std::get<QString>(m_value);
  case Kind::Boolean:
    return std::get<BoolBox>(m_value).value ? QStringLiteral("True") : QStringLiteral("False");
  }
  return QString();
}

QVariant Variant::toObject() const {
  return kind() == Kind::Object ? std::get<ObjectBox>(m_value).value : QVariant();
}

bool Variant::isNumeric() const {
  return kind() == Kind::Empty || kind() == Kind::Integer || kind() == Kind::Double ||
         kind() == Kind::Boolean;
}

bool operator==(const Variant &a, const Variant &b) {
  using Kind = Variant::Kind;
  if (a.kind() == Kind::Object || b.kind() == Kind::Object)
    return a.kind() == b.kind() && a.toObject() == b.toObject();
  if (a.kind() == Kind::String && b.kind() == Kind::String)
    return a.toString() == b.toString();
  // The empty string never equals a Boolean.
  if ((a.kind() == Kind::String && b.kind() == Kind::Boolean) ||
      (a.kind() == Kind::Boolean && b.kind() == Kind::String))
    return false;
  // Empty against a string compares as the empty string.
  if (a.kind() == Kind::Empty && b.kind() == Kind::String)
    return b.toString().isEmpty();
  if (b.kind() == Kind::Empty && a.kind() == Kind::String)
    return a.toString().isEmpty();
  // Empty and Boolean count as numbers here, so True equals -1 and Empty equals 0.
  if (a.isNumeric() && b.isNumeric())
    return a.toDouble() == b.toDouble();
  // A number against a string: equal only when the string reads as that number.
  bool okA = false, okB = false;
  // Only a string against an integer or double reaches this point, so "3" equals 3 while "x"
  // equals no number.
  const double da = a.toDouble(&okA), db = b.toDouble(&okB);
  return okA && okB && da == db;
}
