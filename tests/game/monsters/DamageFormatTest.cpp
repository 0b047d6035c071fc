#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/monsters/DamageFormat.h"

namespace {

TEST(DamageFormatTest, EveryRangeOfTheTable) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        // Below 10 000: the number itself, cut after its fourth digit.
        {7, "7"},
        {25, "25"},
        {9999, "9999"},
        {1234.5f, "1234"},
        {12.345f, "12.34"},
        {0.5f, "0.5"},
        {0.00123f, "0.001"},  // zeros are digits too
        {9999.99f, "9999"},
        // Thousands: "A".
        {10000, "10A"},
        {12345, "12.34A"},
        {15000, "15A"},
        {2500000, "2500A"},
        {9999999.0f, "9999A"},
        // Millions: "B".
        {10000000.0f, "10B"},
        {123456789.0f, "123.4B"},
        {2147483647.0f, "2147B"},
        // Billions: "C", up to 10^13.
        {1e10f, "10C"},
        {9.99e12f, "9990C"},
        // Beyond the table, on by thousands: "D" from 10^13, "E" from 10^16, ...
        {1e13f, "10D"},
        {2.5e15f, "2500D"},
        {1e16f, "10E"},
        {std::numeric_limits<float>::max(), "340.2L"},
    };
    for (const Case& c : cases) EXPECT_EQ(game::FormatDamage(c.value), c.text) << c.value;
}

TEST(DamageFormatTest, ANegativeValueReadsLikeItsPositiveWithItsSign) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {-7, "-7"},           {-1234.5f, "-1234"}, {-0.25f, "-0.25"}, {-15000, "-15A"},
        {-2500000, "-2500A"}, {-1e13f, "-10D"},    {-0.0f, "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(game::FormatDamage(c.value), c.text) << c.value;
}

TEST(DamageFormatTest, RoundingNeverLeavesFiveDigitsOrAnExponent) {
    // Just below a unit's top, the shown value must not round up to 10000 of the smaller unit.
    for (float v = 9999990.0f; v < 10000010.0f; v = std::nextafter(v, 2e7f)) {
        const std::string text = game::FormatDamage(v);
        int digits = 0;
        for (char c : text) digits += (c >= '0' && c <= '9') ? 1 : 0;
        EXPECT_LE(digits, 4) << v << " " << text;
        EXPECT_EQ(text.find('e'), std::string::npos) << text;
    }
    EXPECT_EQ(game::FormatDamage(1e-7f), "0.000");
    EXPECT_EQ(game::FormatDamage(std::nanf("")), "?");
    EXPECT_EQ(game::FormatDamage(std::numeric_limits<float>::infinity()), "∞");
    EXPECT_EQ(game::FormatDamage(-std::numeric_limits<float>::infinity()), "-∞");
}

}  // namespace
