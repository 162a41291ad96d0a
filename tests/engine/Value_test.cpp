// Values: their conversions, boxing and the literal test.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Value.h"

namespace mw {
namespace {

// Runs a table of values through numeric(), integer() and text(), then checks that infinities are
// clamped when cut to an integer. The second test covers which kind a boxed number gets and when a
// value equals an integer literal.
TEST(ValueTest, Conversions) {
    struct Case {
        Value v;
        double numeric;
        long long integer;
        std::string text;
    };
    const Case cases[] = {
        {Value(), 0, 0, "null"},
        {Value::null(), 0, 0, "null"},
        {Value(true), 1, 1, "true"},
        {Value(false), 0, 0, "false"},
        {Value(12), 12, 12, "12"},
        {Value(2.5), 2.5, 2, "2.5"},
        {Value(12.0), 12, 12, "12"},
        {Value(-3.75), -3.75, -3, "-3.75"},
        {Value(1.0 / 3.0), 1.0 / 3.0, 0, "0.3333333333"},
        {Value("12abc"), 12, 12, "12abc"},
        {Value("abc"), 0, 0, "abc"},
        {Value("3.5"), 3.5, 3, "3.5"},
        {Value(std::nan("")), std::nan(""), 0, "nan"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // NaN compares unequal even to itself, so an equality check would fail here.
        if (std::isnan(c.numeric)) EXPECT_TRUE(std::isnan(c.v.numeric()));
        else EXPECT_DOUBLE_EQ(c.v.numeric(), c.numeric);
        // Cuts toward zero: -3.75 gives -3, not -4, and NaN gives 0.
        EXPECT_EQ(c.v.integer(), c.integer);
        EXPECT_EQ(c.v.text(), c.text);
    }
    EXPECT_EQ(truncToInt(INFINITY), std::numeric_limits<long long>::max());
    EXPECT_EQ(truncToInt(-INFINITY), std::numeric_limits<long long>::min());
}

TEST(ValueTest, BoxingAndLiteralTest) {
    // Whole numbers do not all become Int: 0 and 1 do, 4 becomes a Number.
    EXPECT_EQ(Value::boxNumber(0).kind(), ValueKind::Int);
    EXPECT_EQ(Value::boxNumber(1).kind(), ValueKind::Int);
    EXPECT_EQ(Value::boxNumber(4).kind(), ValueKind::Number);
    EXPECT_TRUE(equalsLiteral(Value(true), 1));
    EXPECT_TRUE(equalsLiteral(Value(false), 0));
    EXPECT_TRUE(equalsLiteral(Value(4.0), 4));
    // numeric() reads null as 0, so comparing that reading alone would match.
    EXPECT_FALSE(equalsLiteral(Value(), 0));  // never set equals no literal
    EXPECT_FALSE(equalsLiteral(Value::null(), 0));
}

}  // namespace
}  // namespace mw
