/*
 * Fixes the text forms of numbers in both directions: doubles written in shortest form or with
 * fixed decimals, and integer and real texts read back. The readers return an optional, so a
 * refused text is never confused with a zero.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "zt_core/utils/number_text.h"

using namespace zt_core;

// Whole values keep ".0", so the text still shows a real. Plain notation holds up to 1e20 and down
// to 0.000001; 1e21 and 1.5e-7 switch to an exponent.
TEST(NumberText, RealTextKeepsWholeFractionAndShortestDigits) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {5.0, "5.0"},        {250.0, "250.0"},   {10.0, "10.0"},          {12.25, "12.25"},
        {0.1, "0.1"},        {0.1 + 0.2, "0.30000000000000004"},          {-3.5, "-3.5"},
        {0.0, "0.0"},        {-0.0, "-0.0"},     {1e21, "1e+21"},         {1e20, "100000000000000000000.0"},
        {1.5e-7, "1.5e-7"},  {0.000001, "0.000001"},                      {123456.789, "123456.789"},
        {std::numeric_limits<double>::infinity(), "Infinity"},           {-std::numeric_limits<double>::infinity(), "-Infinity"},
        {std::nan(""), "NaN"},
    };
    for (const auto& c : cases) {
        // Comparing texts also catches the sign of zero, since -0.0 and 0.0 are equal as doubles.
        EXPECT_EQ(doubleToText(c.value), c.text) << c.text;
    }
}

TEST(NumberText, FixedDecimalsRoundExactValueHalfAwayFromZero) {
    const struct {
        double value;
        // Exact number of decimals, padded with zeros: 1.0004 with 3 gives "1.000". With 0 there
        // is no decimal point, and 2.5 gives "3". A negative value rounded to zero keeps its
        // minus.
        int digits;
        const char* text;
    } cases[] = {
        {0.125, 2, "0.13"},   // exact binary tie: away from zero, where printf gives 0.12
        {-0.125, 2, "-0.13"},
        {2.675, 2, "2.67"},   // stored just below the half
        {1.005, 2, "1.00"},
        {10.005, 2, "10.01"},  // stored just above the half
        {9.995, 2, "9.99"},
        {99.999, 2, "100.00"},
        {0.5, 0, "1"},
        {2.5, 0, "3"},
        {1.0004, 3, "1.000"},
        {-0.001, 2, "-0.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toStringAsFixed(c.value, c.digits), c.text) << c.value;
    }
}

// Outer spaces are ignored, but a space after the sign is refused. The negative limit has a
// magnitude one above the positive limit, so the sign must count in the range check.
TEST(NumberText, IntegerTextGrammar) {
    const struct {
        const char* text;
        std::optional<qint64> value;
    } cases[] = {
        {"12", 12},
        {" 12 ", 12},
        {"+7", 7},
        {"-7", -7},
        {"0x1F", 31},
        {"-0x10", -16},
        {"9223372036854775807", std::numeric_limits<qint64>::max()},
        {"-9223372036854775808", std::numeric_limits<qint64>::min()},
        {"9223372036854775808", std::nullopt},
        {"12a", std::nullopt},
        {"5.0", std::nullopt},
        {"1e3", std::nullopt},
        {"", std::nullopt},
        {"null", std::nullopt},
        {"0x", std::nullopt},
        {"- 1", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseIntegerText(c.text), c.value) << '"' << c.text << '"';
    }
}

// A digit on one side of the point is enough, so ".5" and "1." read, but an exponent needs digits.
// Hexadecimal belongs to the integer grammar only.
TEST(NumberText, RealTextGrammar) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"12.50", 12.5}, {" 3 ", 3.0},  {".5", 0.5},      {"1.", 1.0},         {"-2e3", -2000.0},
        {"+1E-2", 0.01}, {"", std::nullopt}, {"null", std::nullopt}, {"1e", std::nullopt},
        {"abc", std::nullopt}, {"inf", std::nullopt}, {"0x10", std::nullopt}, {"1,5", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseRealText(c.text), c.value) << '"' << c.text << '"';
    }
    // NaN is unequal to itself, so this case cannot sit in the table above. The reader does accept
    // "NaN" and "-Infinity", though not "inf"; a caller that needs finite values must check for
    // them.
    EXPECT_TRUE(std::isnan(*parseRealText("NaN")));
    EXPECT_EQ(*parseRealText("-Infinity"), -std::numeric_limits<double>::infinity());
}
