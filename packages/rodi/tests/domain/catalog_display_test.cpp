// The texts the charge, tax and discount screens of the catalogue write.

#include <gtest/gtest.h>

#include "rodi/domain/catalog/catalog_display.h"
#include "zt_core/utils/number_formatter.h"

namespace rodi::catalog_display_test {

using namespace rodi::catalog_display;

// Each test hands fixed input to the display functions and compares the result word for word, as
// texts, lists of lines or label and value rows. The functions take all they need as arguments,
// the currency included, so no session or setup is involved. Where a discount detail is used, one
// object is changed step by step, so the expected rows depend on every assignment above them.
// Amounts of money are compared with what the number formatter returns, while percentages, dates
// and labels are spelled out.
TEST(CatalogDisplay, ChargeLinesWriteTheLevelTypeAndValue) {
    const struct {
        const char* level;
        const char* type;
        double value;
        QStringList lines;
    } rows[] = {
        {"ORDER", "PERCENTAGE", 10, {"Charge applied on: Order", "Charge Type: Percentage", "Value: 10.0%"}},
        {"PRODUCT", "FIXED", 50, {"Charge applied on: Product", "Charge Type: Fixed", "Value: 50.0"}},
        // Mixed case still reads as a percentage.
        {"order", "Percentage", 12.5, {"Charge applied on: Order", "Charge Type: Percentage", "Value: 12.5%"}},
        // Normal case splits at blanks only: the underscore word stays one.
        {"ITEM_LEVEL", "FLAT", 10, {"Charge applied on: Item_level", "Charge Type: Flat", "Value: 10.0"}},
        {"", "", 0, {"Charge applied on: ", "Charge Type: ", "Value: 0.0"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.type);
        EXPECT_EQ(chargeLines(row.level, row.type, row.value), row.lines);
    }
}

TEST(CatalogDisplay, DiscountLinesAndTheSheetsValue) {
    // Sets just the three fields the lines are built from. The type arrives here as an enum,
    // whereas valueDisplay below takes it as a text.
    const auto item = [](zt_core::DiscountType type, double value, zt_core::DiscountLevel level) {
        zt_core::DiscountItem i;
        i.discountType = type;
        i.value = value;
        i.level = level;
        return i;
    };
    using T = zt_core::DiscountType;
    using L = zt_core::DiscountLevel;
    EXPECT_EQ(discountLines(item(T::percentage, 15, L::order)),
              (QStringList{"Discount Type: Percentage", "Discount Value: 15.0%", "Discount Level: Order"}));
    EXPECT_EQ(discountLines(item(T::percentage, 12.5, L::product)),
              (QStringList{"Discount Type: Percentage", "Discount Value: 12.5%", "Discount Level: Product"}));
    EXPECT_EQ(discountLines(item(T::absolute, 100, L::promotional)),
              (QStringList{"Discount Type: Absolute", "Discount Value: 100.0", "Discount Level: Promotional"}));
    EXPECT_EQ(discountLines(item(T::reprice, 99.5, L::order))[0], "Discount Type: Reprice");

    // The sheet drops the fraction of a whole percentage only.
    EXPECT_EQ(valueDisplay("PERCENTAGE", 15, "INR"), "15%");
    // The type is matched without regard to case, and a fraction that is not zero survives: 12.5
    // stays 12.5%, where 15.0 became 15%.
    EXPECT_EQ(valueDisplay("percentage", 12.5, "INR"), "12.5%");
    EXPECT_EQ(valueDisplay("PERCENTAGE", 0, "INR"), "0%");
    // Any other type is money in the session's currency.
    EXPECT_EQ(valueDisplay("AMOUNT", 50, "INR"), zt_core::NumberFormatter::price(50, "INR"));
    EXPECT_EQ(valueDisplay("ABSOLUTE", 50, "USD"), zt_core::NumberFormatter::price(50, "USD"));
    // Both expected prices above come from the same formatter, so they would still match if it
    // ignored the currency. This line proves that the code changes the text.
    EXPECT_NE(valueDisplay("ABSOLUTE", 50, "USD"), valueDisplay("ABSOLUTE", 50, "INR"));
}

TEST(CatalogDisplay, TheOverviewHidesAZeroMaximumAndDashesAMissingMinimum) {
    zt_core::DiscountDetail d;
    d.discountType = "AMOUNT";
    d.discountValue = 100;
    d.discountLevel = "ORDER";
    d.maximumOff = 0;
    const QString price = zt_core::NumberFormatter::price(100, "INR");
    // A maximum of 0 means no cap, so its row is left out altogether. The minimum was never set,
    // yet its row stays and shows a dash.
    EXPECT_EQ(overviewRows(d, "INR"), (std::vector<Row>{{"Discount type", "Amount"}, {"Value", price},
                                                       {"Minimum amount", QString(QChar(0x2014))}}));
    d.maximumOff = 250;
    d.minCartValue = 1000;
    EXPECT_EQ(overviewRows(d, "INR"),
              (std::vector<Row>{{"Discount type", "Amount"},
                                {"Value", price},
                                {"Maximum off", zt_core::NumberFormatter::price(250, "INR")},
                                {"Minimum amount", zt_core::NumberFormatter::price(1000, "INR")}}));
    // The level comes first, then exactly one of Manual or Auto applied. Slotted is added behind
    // them only when its flag is set.
    EXPECT_EQ(tagsOf(d), (QStringList{"Order", "Manual"}));
    d.isAutoApplied = true;
    d.isSlotted = true;
    EXPECT_EQ(tagsOf(d), (QStringList{"Order", "Auto applied", "Slotted"}));
}

TEST(CatalogDisplay, ValidityDatesAndTheTimeZoneRow) {
    const struct {
        const char* text;
        const char* shown;
    } rows[] = {
        {"2024-03-05 14:30:00", "05 Mar 2024, 02:30 PM"},
        {"2024-03-05", "05 Mar 2024, 12:00 AM"},
        {"not a date", "not a date"},  // unreadable: as it came
        {"", "\u2014"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        // Both sides are decoded as UTF-8 because the dash for an empty date is more than one byte
        // long.
        EXPECT_EQ(validityText(QString::fromUtf8(row.text)), QString::fromUtf8(row.shown));
    }
    zt_core::DiscountDetail d;
    d.startDateLocal = "2024-03-05 14:30:00";
    // Only the start is set, but the row for the end is there too. The time zone adds a third row
    // only when it has a text.
    EXPECT_EQ(validityRows(d).size(), 2u);
    d.timezone = "Asia/Kolkata";
    // Stops the test here if the row is missing, since the next line reads index 2.
    ASSERT_EQ(validityRows(d).size(), 3u);
    EXPECT_EQ(validityRows(d)[2], (Row{"Timezone", "Asia/Kolkata"}));
}

TEST(CatalogDisplay, ProductsLabelsAndTheTargetSection) {
    const struct {
        const char* type;
        QStringList names;
        const char* label;
    } rows[] = {
        {"PRODUCT", {"Masala Chai", "Green Tea", "Lemon Tea"}, "3 item(s): Masala Chai, Green Tea, Lemon Tea"},
        {"PRODUCT", {"a", "b"}, "2 item(s): a, b"},
        {"PRODUCT", {}, "All Product"},
        {"PRODUCT", {"ALL", "Tea"}, "All Product"},  // one ALL is enough
        {"PRODUCT", {"Tea", "all"}, "All Product"},  // in any case
        {"CATEGORY", {}, "All Category"},
        {"SUB_CATEGORY", {}, "All Sub_category"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(productsLabel(row.type, row.names), row.label);
    }
    zt_core::DiscountDetail d;
    // A detail without an entity type or names reads as every product, not as an empty row.
    EXPECT_EQ(appliedProductsRow(d), (Row{"Product", "All Product"}));
    EXPECT_FALSE(showsTargetProducts(d));
    d.applyToTargetProducts = true;
    EXPECT_TRUE(showsTargetProducts(d));
    EXPECT_EQ(targetProductsRow(d), (Row{"Product", "All Product"}));  // no type: Product
    d.applyToTargetProducts = false;
    d.targetEntityType = "CATEGORY";
    d.targetNames = {"Beverages"};
    EXPECT_TRUE(showsTargetProducts(d));  // names alone show it
    EXPECT_EQ(targetProductsRow(d), (Row{"Category", "1 item(s): Beverages"}));
}

TEST(CatalogDisplay, SlotRowsByWeekdayOrTheOneNoSlotRow) {
    zt_core::DiscountDetail d;
    // The slot is stored while the flag is still off, which shows that the flag decides and not
    // the list.
    d.slotList = {{1, "16:00", "18:00"}};
    EXPECT_TRUE(slotRows(d).empty());  // not slotted: no section
    d.isSlotted = true;
    EXPECT_EQ(slotRows(d), (std::vector<Row>{{"Slot", "Mon, 04:00 PM - 06:00 PM"}}));
    // Days outside the week go to its nearest end: 9 reads as Sunday and 0 as Monday. Times may
    // come with or without seconds, and one that cannot be read is shown as it came.
    d.slotList = {{9, "16:00:00", "18:30"}, {0, "late", "18:00"}};
    EXPECT_EQ(slotRows(d), (std::vector<Row>{{"Slot", "Sun, 04:00 PM - 06:30 PM"}, {"Slot", "Mon, late - 06:00 PM"}}));
    // The flag stays on, so the emptied list gives a row that says so instead of no section.
    d.slotList.clear();
    EXPECT_EQ(slotRows(d), (std::vector<Row>{{"Slots", "No slots configured"}}));
}

}  // namespace rodi::catalog_display_test
