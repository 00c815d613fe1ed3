/*
 * Pins down how numbers become rounded values and display texts, with expected results for two
 * rounding rules, quantities, money and shortened large numbers. The rounding test compares
 * doubles and the others compare exact text, including signs, separators and dropped zeros. Each
 * call stands alone, so the tests need no set order.
 */
#include <gtest/gtest.h>

#include "zt_core/utils/number_formatter.h"

using namespace zt_core;

TEST(Rounding, TwoRulesDifferWhereTheTextSays) {
    // R2 scales first, so 2.675 (stored as 267.5 after scaling) goes up; RT
    // looks at the stored 2.67499... and goes down.
    const struct {
        double value;
        // Scaling does not lift every apparent half: 1.005 times 100 lands just under 100.5, so
        // this rule gives 1.0 as well.
        double r2;
        double rt;
    } cases[] = {
        {2.675, 2.68, 2.67},
        {1.005, 1.0, 1.0},
        {10.005, 10.01, 10.01},
        {0.125, 0.13, 0.13},  // an exact binary tie: away from zero in both
        {-0.125, -0.13, -0.13},
        {1.115, 1.12, 1.11},
        {99.999, 100.0, 100.0},
    };
    for (const auto& c : cases) {
        // The comparison tolerates a few units in the last place, far less than the 0.01 by which
        // the two rules can differ.
        EXPECT_DOUBLE_EQ(Rounding2::rounding2(c.value), c.r2) << c.value;
        EXPECT_DOUBLE_EQ(NumberFormatter::roundDouble(c.value), c.rt) << c.value;
    }
}

TEST(NumberFormatter, QuantityAndNumberTexts) {
    const struct {
        double value;
        // At most three decimals with trailing zeros removed, so 1.0004 becomes "1".
        const char* qty;
        // Shortest text that reads back as the same double, without rounding: 0.1 + 0.2 shows its
        // full tail.
        const char* number;
        const char* fourDecimals;
    } cases[] = {
        {3.0, "3", "3", "3"},
        {2.5, "2.5", "2.5", "2.5"},
        {1.25, "1.25", "1.25", "1.25"},
        {0.1234, "0.123", "0.1234", "0.1234"},
        {1.0004, "1", "1.0004", "1.0004"},
        {1.00005, "1", "1.00005", "1.0001"},
        {-2.0, "-2", "-2", "-2"},
        {0.1 + 0.2, "0.3", "0.30000000000000004", "0.3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberFormatter::qty(c.value), c.qty) << c.value;
        EXPECT_EQ(NumberFormatter::formatNumber(c.value), c.number) << c.value;
        EXPECT_EQ(NumberFormatter::removeLastFromDouble(c.value), c.fourDecimals) << c.value;
    }
}

TEST(NumberFormatter, MoneyTexts) {
    // Indian grouping: the last three digits form one group, the digits before them go in pairs.
    EXPECT_EQ(addCommaToDouble(1234567.5), "12,34,567.50");
    EXPECT_EQ(addCommaToDouble(0), "0.00");
    EXPECT_EQ(addCommaToDouble(-1000), "-1,000.00");
    // Rounding has to come before grouping, because it is the carry to 1000.00 that creates the
    // need for a comma.
    EXPECT_EQ(addCommaToDouble(999.995), "1,000.00");

    EXPECT_EQ(NumberFormatter::price(1234567.5), QString::fromUtf8("\u20B912,34,567.50"));
    // The code is trimmed and matched without regard to case, and it also selects the grouping:
    // dollars go in threes.
    EXPECT_EQ(NumberFormatter::price(1234567.5, " usd "), "$1,234,567.50");
    EXPECT_EQ(NumberFormatter::price(10, " dhs "), "dh10.00");
    EXPECT_EQ(NumberFormatter::price(-5, "INR"), QString::fromUtf8("-\u20B95.00"));
    // An unknown code is not an error; it becomes the prefix itself.
    EXPECT_EQ(NumberFormatter::price(3, "XYZ"), "XYZ3.00");
    EXPECT_EQ(NumberFormatter::currencySymbol("DH"), "dh");
    EXPECT_EQ(NumberFormatter::currencySymbol("inr"), QString::fromUtf8("\u20B9"));

    // Whole amounts lose their decimals after rounding, so 99.999 shows as 100, while 1234.5 keeps
    // two.
    EXPECT_EQ(NumberFormatter::getCurrencyFormat(99.999), QString::fromUtf8("\u20B9100"));
    EXPECT_EQ(NumberFormatter::getCurrencyFormat(1234.5), QString::fromUtf8("\u20B91,234.50"));
}

// Three significant digits are kept. 999950 is 999.95 thousand, which rounds to 1000 thousand, so
// the unit must move up to give "1M".
TEST(NumberFormatter, CompactNumbers) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {999, "999"},       {1200, "1.2K"},     {1234, "1.23K"},  {12345, "12.3K"}, {999950, "1M"},
        {1500000, "1.5M"},  {2000000000, "2B"}, {3e12, "3K"},     {-4200, "-4.2K"}, {12.345, "12.3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberFormatter::compactNumber(c.value), c.text) << c.value;
    }
}
