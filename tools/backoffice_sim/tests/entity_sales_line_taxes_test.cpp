/*
 * Stores one order per case through the simulator's order call, reads it back through the entity
 * sales call, and checks how the order's net, tax and discount fall on the product rows. A table
 * of cases holds the amounts put on the order and its lines beside the net and tax expected for
 * each product. The order store is emptied before each case, so the rows and their sums come from
 * that case's order alone.
 */
#include <gtest/gtest.h>

#include <map>

#include "tools/backoffice_sim/tests/sim_client.h"

namespace backoffice_sim {

namespace {

// The day and storeID have to match the posted order, or there are no rows to compare. PRODUCT
// asks for rows by product, which the test looks up by productID.
Json entityRowsRequest() {
    return {{"fromDate", "2026-12-16"}, {"toDate", "2026-12-16"}, {"entityType", "PRODUCT"}, {"storeID", "11"},
            {"regionID", "ALL"},        {"salesType", "REGULAR"},  {"departmentID", "ALL"},  {"counterID", "ALL"},
            {"channelID", ""},          {"userID", "1"}};
}

}  // namespace

// An order of lines at different tax rates: each product's row carries the
// tax its own lines were charged (a tax-free line none), its net is its own
// taxable value, and the rows still add up to the order; a tax the lines do
// not carry (an order charge's) is shared by their weight.
TEST_F(SimFixture, EntitySalesRowsKeepEachLinesOwnTax) {
    struct Line {
        int product;
        double amount, taxable, tax;  // tax 0: the line carries no taxes list entry
    };
    // The figures of a case must agree: net plus orderTaxes makes gross, and the expected rows sum
    // to net and orderTaxes. In the second case 300 + 41 = 341, from rows of 100 + 200 and 5 + 36.
    struct Case {
        const char* name;
        double net, gross, orderTaxes, discount;
        std::vector<Line> lines;
        std::map<int, std::pair<double, double>> rows;  // product -> net, taxes
    };
    // In the charge case the order has 20 of tax but its lines carry 18. The 2 left over splits
    // evenly over taxable values of 100 and 100, giving 18 + 1 = 19 and 0 + 1 = 1.
    const std::vector<Case> cases = {
        {"18% beside a tax-free line", 200, 218, 18, 0, {{1, 118, 100, 18}, {2, 100, 100, 0}}, {{1, {100, 18}}, {2, {100, 0}}}},
        {"5% beside 18%", 300, 341, 41, 0, {{1, 105, 100, 5}, {2, 236, 200, 36}}, {{1, {100, 5}}, {2, {200, 36}}}},
        {"a charge's tax on top of the lines'", 200, 220, 20, 0, {{1, 118, 100, 18}, {2, 100, 100, 0}},
         {{1, {100, 19}}, {2, {100, 1}}}},
        {"a discount shared by taxable value", 180, 196.2, 16.2, 20, {{1, 106.2, 90, 16.2}, {2, 90, 90, 0}},
         {{1, {90, 16.2}}, {2, {90, 0}}}},
        {"only tax-free lines", 300, 300, 0, 0, {{1, 100, 100, 0}, {2, 200, 200, 0}}, {{1, {100, 0}}, {2, {200, 0}}}},
        {"a line taken to nothing by its discount", 100, 118, 18, 50, {{1, 118, 100, 18}, {2, 0, 0, 0}},
         {{1, {100, 18}}, {2, {0, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        office->state().orders.clear();
        client->signIn();
        Json order = testing::orderBody("9-8", 11, c.net, c.gross);
        order["taxes"] = c.orderTaxes;
        order["discountValue"] = c.discount;
        Json lines = Json::array();
        for (const Line& l : c.lines) {
            Json line = testing::orderLine(l.product, l.amount);
            line["productName"] = QStringLiteral("P%1").arg(l.product);
            line["taxableValue"] = l.taxable;
            // The guard also keeps the rate's division away from the line whose taxable value is
            // 0, since its tax is 0 too. A tax of 36 on 200 gives a rate of 18.
            if (l.tax > 0) {
                line["taxes"] = Json::array({Json{{"taxID", 1}, {"taxName", "GST"}, {"taxPercentage", 100 * l.tax / l.taxable},
                                                  {"taxValue", l.tax}}});
            }
            lines.push_back(line);
        }
        order["productsList"] = lines;
        ASSERT_EQ(client->call("POST", "v1/merchant/11/order", &order).status, 200);
        Json asked = entityRowsRequest();
        const Json rows = client->call("POST", QStringLiteral("v1/merchant/3/entityWiseSalesAPP"), &asked).json()["data"];
        ASSERT_EQ(rows.size(), c.rows.size());
        double net = 0, taxes = 0, discounts = 0;
        for (const Json& row : rows) {
            const int product = static_cast<int>(row["productID"].get<qint64>());
            // This comes before the lookups below because at() throws for a product the case does
            // not list.
            ASSERT_TRUE(c.rows.count(product)) << product;
            EXPECT_NEAR(row["netSales"].get<double>(), c.rows.at(product).first, 0.006) << "P" << product;
            EXPECT_NEAR(row["taxes"].get<double>(), c.rows.at(product).second, 0.006) << "P" << product;
            // The tolerance is wider here because net and tax may each be rounded before they are
            // added.
            EXPECT_NEAR(row["total"].get<double>(), c.rows.at(product).first + c.rows.at(product).second, 0.011);
            net += row["netSales"].get<double>();
            taxes += row["taxes"].get<double>();
            discounts += row["discounts"].get<double>();
        }
        EXPECT_NEAR(net, c.net, 0.011);
        EXPECT_NEAR(taxes, c.orderTaxes, 0.011);
        // Discounts are checked only as a sum, so the split of the 20 between the two rows is not
        // pinned down.
        EXPECT_NEAR(discounts, c.discount, 0.011);
    }
}

}  // namespace backoffice_sim
