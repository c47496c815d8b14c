/*
 * Checks Variant's loose equality and number conversions, and PropertyBag's case-insensitive keys,
 * skipped default writes and conversion of JSON values. Variant's equality is not transitive: the
 * empty Variant equals both false and the empty string, yet those two differ.
 */
#include "desktop/Variant.h"
#include "desktop/PropertyBag.h"

#include <QFont>
#include <gtest/gtest.h>

TEST(Variant, EmptyEqualsZeroFalseAndEmptyString) {
  const Variant empty;
  EXPECT_EQ(empty, Variant::fromInt(0));
  EXPECT_EQ(empty, Variant::fromBool(false));
  EXPECT_EQ(empty, Variant::fromString(QString()));
  EXPECT_NE(empty, Variant::fromInt(1));
  EXPECT_EQ(empty.toInt(), 0);
  EXPECT_FALSE(empty.toBool());
}

// Even though both equal the empty Variant, the empty string never equals a boolean, in either
// order.
TEST(Variant, EmptyStringNeverEqualsBoolean) {
  EXPECT_NE(Variant::fromString(QString()), Variant::fromBool(false));
  EXPECT_NE(Variant::fromString(QString()), Variant::fromBool(true));
  EXPECT_NE(Variant::fromBool(false), Variant::fromString(QString()));
}

TEST(Variant, BooleansCompareAsMinusOneAndZero) {
  EXPECT_EQ(Variant::fromBool(true), Variant::fromInt(-1));
  EXPECT_EQ(Variant::fromBool(true).toInt(), -1);
  // toInt rounds halves to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  EXPECT_EQ(Variant::fromDouble(2.5).toInt(), 2);
  EXPECT_EQ(Variant::fromDouble(3.5).toInt(), 4);
}

TEST(PropertyBag, KeysMatchWithoutCaseAndDefaultsAreNotWritten) {
  PropertyBag bag;
  // A write equal to its default is skipped. "0" equals "0" and 0 equals empty, but false differs
  // from the empty string, so only Enabled is kept.
  bag.WriteProperty("caption", Variant::fromString("0"), Variant::fromString("0"));
  bag.WriteProperty("style", Variant::fromInt(0), Variant());
  bag.WriteProperty("Enabled", Variant::fromBool(false), Variant::fromString(QString()));
  EXPECT_EQ(bag.keys(), QStringList{"Enabled"});
  // The key is found regardless of case, and the stored false wins over the default true.
  EXPECT_EQ(bag.ReadProperty("enabled", Variant::fromBool(true)), Variant::fromBool(false));
  EXPECT_EQ(bag.ReadProperty("missing", Variant::fromInt(7)).toInt(), 7);
}

TEST(PropertyBag, JsonObjectsBecomeFontsAndPictures) {
  const PropertyBag bag = PropertyBag::fromJson(QJsonObject{
      {"font", QJsonObject{{"type", "font"}, {"name", "MS Sans Serif"}, {"size", 8.25}}},
      {"enabled", true},
      {"gifbkcolor", -2147483633}});
  // A JSON object whose type is "font" becomes a QFont held as an object.
  const QFont font = bag.ReadProperty("Font").toObject().value<QFont>();
  EXPECT_DOUBLE_EQ(font.pointSizeF(), 8.25);
  EXPECT_TRUE(bag.ReadProperty("Enabled").toBool());
  // -2147483633 read as an unsigned 32-bit value is 2^32 - 2147483633 = 0x8000000F.
  EXPECT_EQ(static_cast<std::uint32_t>(bag.ReadProperty("GifBKColor").toInt()), 0x8000000Fu);
}

TEST(PropertyBag, StoredNumbersBecomeIntegersOnlyWhenTheyFit32Bits) {
  struct Case {
    double stored;
    Variant::Kind kind;
    std::int32_t asInt;
  };
  // Only whole numbers inside the signed 32-bit range become Integer; anything else stays Double.
  // Out-of-range values give toInt 0, while 2.5 rounds to 2. The minimum is written as -2147483647
  // - 1 because the literal 2147483648 does not fit in int.
  const Case cases[] = {
      {2147483647.0, Variant::Kind::Integer, 2147483647},
      {-2147483648.0, Variant::Kind::Integer, -2147483647 - 1},
      {2147483648.0, Variant::Kind::Double, 0},
      {-2147483649.0, Variant::Kind::Double, 0},
      {1e300, Variant::Kind::Double, 0},
      {-1e300, Variant::Kind::Double, 0},
      {2.5, Variant::Kind::Double, 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.stored);
    const Variant read =
        PropertyBag::fromJson(QJsonObject{{"ForeColor", c.stored}}).ReadProperty("forecolor");
    EXPECT_EQ(read.kind(), c.kind);
    EXPECT_EQ(read.toInt(), c.asInt);
  }
}
