#include <gtest/gtest.h>

#include "zt_core/models/sales_order/proforma_invoice_records.h"
#include "zt_core/models/sales_order/sales_order_item.h"

using namespace zt_core;

// A document line read back with an empty "taxIDs" keeps its taxes in its
// "taxes" list. Billed, it must carry those ids to the cart however the back
// office wrote them: a dropped id is a sale booked without its tax.
TEST(DocumentLineTaxIds, TheListedTaxesReachTheCartLine) {
    const struct {
        const char* what;
        const char* taxes;
        QStringList ids;
    } cases[] = {
        {"numbers, as the till posts them", R"([{"taxID": 5, "taxValue": 9}, {"taxID": 7, "taxValue": 1}])", {"5", "7"}},
        {"texts, as the back office may send them", R"([{"taxID": "5", "taxValue": 9}, {"taxID": "7"}])", {"5", "7"}},
        {"a text with blanks around it", R"([{"taxID": " 12 "}])", {"12"}},
        {"one of each", R"([{"taxID": 5}, {"taxID": "7"}])", {"5", "7"}},
        {"the same id twice", R"([{"taxID": 5}, {"taxID": "5"}])", {"5"}},
        // Nothing that is not a real id reaches the cart.
        {"zero, negative, null and not a number", R"([{"taxID": 0}, {"taxID": "-3"}, {"taxID": null}, {"taxID": "GST"}])", {}},
        {"an entry without an id, and one that is no object", R"([{"taxValue": 9}, 4, {"taxID": 8}])", {"8"}},
    };
    for (const auto& c : cases) {
        const Json taxes = Json::parse(c.taxes);
        const CartItem fromOrder =
            SalesOrderItem::fromJson(Json{{"productID", 3}, {"quantityOrdered", 1}, {"taxIDs", ""}, {"taxes", taxes}})
                .toCartItem();
        EXPECT_EQ(fromOrder.taxIds, c.ids) << "sales order line: " << c.what;
        const CartItem fromProforma = piDetailToCartItem(
            PIDetail::fromJson(Json{{"productID", 3}, {"quantityOrdered", 1}, {"taxIDs", ""}, {"taxes", taxes}}));
        EXPECT_EQ(fromProforma.taxIds, c.ids) << "proforma line: " << c.what;
    }
}
