#include <gtest/gtest.h>

#include "zt_core/cart_calculation/base_calculation.h"
#include "zt_core/models/sales_order/sales_order_item.h"

using namespace zt_core;

// A document line's "taxIDs" text may name one tax in two spellings; the cart
// reads each id as a number, so the line's tax is charged once, never twice.
TEST(DocumentLineTaxIds, OneTaxSpelledTwiceIsChargedOnce) {
    TaxMap map;
    map.insert(5, TaxData{.id = 5, .name = QStringLiteral("GST"), .value = 18});
    map.insert(7, TaxData{.id = 7, .name = QStringLiteral("Cess"), .value = 1});
    const struct {
        const char* taxIDs;
        double rate;
        std::size_t taxes;
    } cases[] = {
        {"5,05", 18, 1},
        {"5,+5", 18, 1},
        {"5, 5", 18, 1},
        {"05,7,5", 19, 2},
        {"5,abc,-5,7", 19, 2},
    };
    for (const auto& c : cases) {
        const CartItem fromOrder =
            SalesOrderItem::fromJson(Json{{"productID", 3}, {"quantityOrdered", 1}, {"taxIDs", c.taxIDs}}).toCartItem();
        const ResolvedTaxes resolved = BaseCalculation::calculateTaxRate(fromOrder.taxIds, map);
        EXPECT_DOUBLE_EQ(resolved.rate, c.rate) << c.taxIDs;
        EXPECT_EQ(resolved.taxes.size(), c.taxes) << c.taxIDs;
    }
}
