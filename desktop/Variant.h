#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>
#include <variant>

// A tagged value: empty, integer, floating point, string, Boolean or object
// reference (a QVariant holding e.g. a QFont or a Picture). The empty value
// equals 0 in a comparison and converts to 0, False or the empty string; the
// empty string never equals a Boolean. Booleans convert to -1 (True) and 0.
class Variant {
public:
  enum class Kind { Empty, Integer, Double, String, Boolean, Object };

  Variant() = default;
  static Variant fromInt(std::int32_t value) { return Variant(Store(value)); }
  static Variant fromDouble(double value) { return Variant(Store(value)); }
  static Variant fromString(const QString &value) { return Variant(Store(value)); }
  static Variant fromBool(bool value) { return Variant(Store(BoolBox{value})); }
  static Variant fromObject(const QVariant &object) { return Variant(Store(ObjectBox{object})); }

  Kind kind() const { return static_cast<Kind>(m_value.index()); }
  bool isEmpty() const { return kind() == Kind::Empty; }

  // Conversions never throw: what cannot convert gives 0, false or "".
  // Doubles convert to integers rounding half to even.
  std::int32_t toInt(bool *ok = nullptr) const;
  double toDouble(bool *ok = nullptr) const;
  bool toBool() const;
  QString toString() const;
  QVariant toObject() const; // an invalid QVariant unless this holds an object

  friend bool operator==(const Variant &a, const Variant &b);
  friend bool operator!=(const Variant &a, const Variant &b) { return !(a == b); }

private:
  struct BoolBox {
    bool value;
  };
  struct ObjectBox {
    QVariant value;
  };
  // The order of the alternatives follows Kind.
  using Store = std::variant<std::monostate, std::int32_t, double, QString, BoolBox, ObjectBox>;
  explicit Variant(Store value) : m_value(std::move(value)) {}

  bool isNumeric() const;
  Store m_value;
};
