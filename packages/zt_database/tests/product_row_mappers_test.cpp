/*
 * Checks how one stored product row is turned into the in-memory product models, with no database
 * opened. Each test takes a row from productTestRow, overwrites the columns it cares about and
 * compares the mapped result. Later assertions often reuse the same changed row, so the order of
 * assignments matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "product_test_rows.h"
#include "zt_database/entities/product_row_mappers.h"

using namespace zt_database;
using zt_database::testing::productTestRow;

// Price and sold-in arrive as optional text. Missing or unusable text does not throw: price falls
// back to 0 and sold-in to -1, each independently, so "NaN" with "1" gives 0 and 1.
TEST(ProductRowMappers, NumbersKeptAsText) {
    struct Case {
        const char* name;
        std::optional<QString> price;
        std::optional<QString> soldIn;
        double wantPrice;
        qint64 wantSoldIn;
    };
    const std::vector<Case> cases{
        {"absent texts", std::nullopt, std::nullopt, 0, -1},
        {"plain numbers", "12.50", "3", 12.5, 3},
        {"a unit of 3.0 is no whole number", "7", "3.0", 7, -1},
        {"unreadable texts", "abc", "PCS", 0, -1},
        {"blanks around", " 4 ", " 5 ", 4, 5},
        // A price that is no finite number must not reach billing.
        {"NaN", "NaN", "1", 0, 1},
        {"Infinity", "Infinity", "1", 0, 1},
        {"-Infinity", "-Infinity", "1", 0, 1},
        {"past the range", "1e999", "1", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh row for each case keeps one case's texts out of the next.
        Products row = productTestRow("1");
        row.price = c.price;
        row.soldIn = c.soldIn;
        const zt_core::Product p = toProduct(row);
        // Exact comparison works because 12.5 and the whole numbers have exact double forms. A NaN
        // let through would fail too, as it equals nothing.
        EXPECT_EQ(p.price, c.wantPrice);
        EXPECT_EQ(p.measurement.soldIn, c.wantSoldIn);
        EXPECT_EQ(p.measurement.soldInValue, "");
    }
}

TEST(ProductRowMappers, IdListsAndDynamicPricing) {
    Products row = productTestRow("1");
    row.taxIDs = "5,7,9";
    // Splitting at each comma gives "1", " 2" and, after the trailing comma, "".
    row.additionalChargeIDs = "1, 2,";
    zt_core::Product p = toProduct(row);
    EXPECT_EQ(p.taxIds, (QStringList{"5", "7", "9"}));
    EXPECT_EQ(p.chargeIds, (QStringList{"1", " 2", ""}));  // not trimmed, empties kept
    row.taxIDs = std::nullopt;
    row.additionalChargeIDs = "";
    p = toProduct(row);
    EXPECT_FALSE(p.taxIds.has_value());  // no list at all, not an empty one
    EXPECT_EQ(p.chargeIds, QStringList{""});

    // Only the value above zero switches the flag on. 0.5 rules out truncating to an integer
    // first, while -1 and NaN rule out a plain non-zero test.
    const std::vector<std::pair<double, bool>> dynamic{
        {0.5, true}, {0, false}, {-1, false}, {std::numeric_limits<double>::quiet_NaN(), false}};
    for (const auto& [value, want] : dynamic) {
        row.allowDynamicPricing = value;
        EXPECT_EQ(toProduct(row).isDynamicPricing, want) << value;
    }
}

TEST(ProductRowMappers, TheThreeModels) {
    Products row = productTestRow("A1", "Tea");
    row.price = "30";
    row.categoryID = 4;
    row.categoryName = "Drinks";
    row.colourName = "Green";
    row.inventoryAmount = 2.5;
    row.hsnOrSACCode = "0902";
    row.additionalChargeIDs = "1,2";
    row.soldIn = "3";
    // A product id that is no whole number fails the selling record and the
    // detail, never the catalogue facts.
    EXPECT_THROW(toProduct(row), RowFormatError);
    EXPECT_THROW(toProductDetail(row), RowFormatError);
    const zt_core::ProductCompleteDetail complete = toCompleteProduct(row);
    EXPECT_EQ(complete.productId, "A1");
    EXPECT_EQ(complete.categoryId, 4);
    EXPECT_EQ(complete.subCategoryId, -1);
    // The complete model keeps the stored text for charges and sold-in, where toProduct splits or
    // parses it.
    EXPECT_EQ(complete.additionalChargeIDs, "1,2");
    EXPECT_EQ(complete.soldIn, "3");
    EXPECT_EQ(complete.hsnOrSACCode, "0902");
    EXPECT_EQ(complete.inventoryBehaviourOnSales, "DECREASE");

    // Only the id changes, so the columns set above still apply to both models that threw.
    row.productID = "12";
    const zt_core::Product p = toProduct(row);
    EXPECT_EQ(p.id, 12);
    EXPECT_EQ(p.name, "Tea");
    EXPECT_EQ(p.categoryId, 4);
    EXPECT_EQ(p.productType, QString("OTHER"));
    EXPECT_EQ(p.hsnCode, QString("0902"));
    EXPECT_EQ(p.sellOnStore, 1);
    EXPECT_EQ(p.inventory, 2.5);
    EXPECT_EQ(p.hasModifier, false);
    EXPECT_FALSE(p.appliedRule.has_value());
    // The row still holds "30": the price passed in wins, even when it is 0.
    EXPECT_EQ(toProductWithPrice(row, 0).price, 0.0);
    EXPECT_EQ(toProductWithPrice(row, 0).name, "Tea");

    const zt_core::ProductDetail detail = toProductDetail(row);
    EXPECT_EQ(detail.product.id, 12);
    EXPECT_EQ(detail.categoryName, QString("Drinks"));
    EXPECT_EQ(detail.colourName, QString("Green"));
    EXPECT_FALSE(detail.brandName.has_value());
    EXPECT_EQ(detail.inventory, 2.5);
}
