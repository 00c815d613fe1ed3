/*
 * Checks the simulator's entity sales and stock movement reports against data each test stores
 * itself. Sales tests post orders through the client and then ask for rows by kind, sales type and
 * day; the stock test puts its documents straight into the office state. Each report is read from
 * that shared state, so the data must be in place before the call, and the switches that set a
 * generated row count are turned on only after the stored rows have been checked. The last test
 * ties the entity rows to the daily summary of the same order.
 */
#include <gtest/gtest.h>

#include <string>

#include "tools/backoffice_sim/tests/sim_client.h"

namespace backoffice_sim {

using testing::SimFixture;

namespace {

// One day serves as both ends of the range, so a report covers that day alone. The default is the
// day on which the tests expect the posted orders to be found; passing another day is how a test
// asks for an empty report.
Json entityRequest(const char* entityType, const char* salesType, const char* day = "2026-12-16") {
    return {{"fromDate", day},        {"toDate", day},         {"entityType", entityType}, {"storeID", "11"},
            {"regionID", "ALL"},      {"salesType", salesType}, {"departmentID", "ALL"},   {"counterID", "ALL"},
            {"channelID", ""},        {"userID", "1"}};
}

// Each pair is a variant and its quantity, and the variant number doubles as the productID. The
// day goes into the local creation time, which is what places the document inside or outside the
// asked range.
Json stockDocument(const char* type, const char* day, std::vector<std::pair<int, double>> lines) {
    Json products = Json::array();
    for (const auto& [variant, quantity] : lines) {
        products.push_back({{"productID", variant}, {"variantID", variant}, {"quantity", quantity}});
    }
    return {{"transactionType", type},
            {"orderCreationTimeLocal", QStringLiteral("%1 10:00:00").arg(day)},
            {"transactionProducts", std::move(products)}};
}

}  // namespace

// Entity rows are the stored orders' lines of the days, grouped by the asked
// kind; a no-charge request reads only the no-charge lines.
TEST_F(SimFixture, EntitySalesGroupTheStoredLinesByKindAndSalesType) {
    client->signIn();
    Json first = testing::orderBody("9-1", 11, 100.0, 100.0);
    // This line differs from the plain one by its batch variant, so the product report has to show
    // 7 on its row and null on the other.
    Json batch = testing::orderLine(2, 40);
    batch["batchVariantID"] = 7;
    batch["batchVariantName"] = "";
    first["productsList"] = Json::array({testing::orderLine(1, 60), batch});
    Json free = testing::orderBody("9-2", 11, 0.0, 30.0);
    Json freeLine = testing::orderLine(1, 30);
    // The flag sits on the line, not on the order. Product 1 is now sold once for 60 and given
    // once for 30, so a regular row that mixed the two would show 90 instead of 60.
    freeLine["isNoCharge"] = 1;
    free["productsList"] = Json::array({freeLine});
    for (Json* order : {&first, &free}) ASSERT_EQ(client->call("POST", "v1/merchant/11/order", order).status, 200);
    const QString path = QStringLiteral("v1/merchant/3/entityWiseSalesAPP");
    // Catalogue positions count from zero, so position 0 is product 1 of the first line. The
    // category and brand expected below are read from it rather than written out, and stay right
    // if the catalogue changes.
    const Json catalogue = office->state().data.product(0);

    Json asked = entityRequest("PRODUCT", "REGULAR");
    Json rows = client->call("POST", path, &asked).json()["data"];
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["productName"], "Tea");
    EXPECT_EQ(rows[0]["categoryName"], catalogue["categoryName"]);
    EXPECT_EQ(rows[0]["total"], 60.0);
    EXPECT_TRUE(rows[0]["batchVariantID"].is_null());
    EXPECT_EQ(rows[1]["batchVariantID"], 7);
    EXPECT_EQ(rows[1]["batchVariantName"], "");

    asked = entityRequest("PRODUCT", "NO_CHARGE");
    rows = client->call("POST", path, &asked).json()["data"];
    ASSERT_EQ(rows.size(), 1u);
    // The given line still reports its amount of 30 under sales, although its order has a net of
    // 0.
    EXPECT_EQ(rows[0]["sales"], 30.0);

    asked = entityRequest("CATEGORY", "REGULAR");
    rows = client->call("POST", path, &asked).json()["data"];
    ASSERT_FALSE(rows.empty());
    // A coarser kind drops the fields of the finer ones: category rows have no product name, brand
    // rows no category, and income head rows no brand.
    EXPECT_FALSE(rows[0].contains("productName"));
    EXPECT_EQ(rows[0]["categoryName"], catalogue["categoryName"]);
    asked = entityRequest("BRAND", "REGULAR");
    rows = client->call("POST", path, &asked).json()["data"];
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0]["brandName"], catalogue["brandName"]);
    EXPECT_FALSE(rows[0].contains("categoryName"));
    asked = entityRequest("INCOME_HEAD", "REGULAR");
    rows = client->call("POST", path, &asked).json()["data"];
    ASSERT_EQ(rows.size(), 1u) << "both lines are sold by the piece";
    EXPECT_TRUE(rows[0].contains("soldIn"));
    EXPECT_FALSE(rows[0].contains("brandName"));

    // Both orders are still stored, so an empty answer here comes from the day filter alone.
    asked = entityRequest("PRODUCT", "REGULAR", "2026-11-01");
    EXPECT_TRUE(client->call("POST", path, &asked).json()["data"].empty());
    // From here the report returns exactly the set number of rows instead of the two stored ones.
    // The first row now carries batch variant 7, where the stored first row had null. The setting
    // stays in the state, so this check has to come last.
    office->state().generatedSalesReportRows = 25;
    asked = entityRequest("PRODUCT", "REGULAR");
    rows = client->call("POST", path, &asked).json()["data"];
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[0]["batchVariantID"], 7);
}

// Stock movement: one row per catalogue variant that the stored documents of
// the days moved, opening at the catalogue's stock.
TEST_F(SimFixture, StockMovementIsTheStoredDocumentsOfTheDays) {
    client->signIn();
    // The reference lets the documents go straight into the list the report reads, without posting
    // them.
    auto& kept = office->state().documents[QStringLiteral("stockTransaction")];
    kept.push_back(stockDocument("STOCK_IN", "2026-12-16", {{3, 5}, {1, 2}}));
    kept.push_back(stockDocument("STOCK_WASTAGE", "2026-12-16", {{3, 1}}));
    kept.push_back(stockDocument("STOCK_TRANSFER", "2026-12-16", {{3, 2}}));
    // Variant 9 moved on another day, so it must not add a third row.
    kept.push_back(stockDocument("STOCK_IN", "2026-11-01", {{9, 4}}));
    const QString path = QStringLiteral("v1/merchant/3/stockMovementApp");
    Json asked = {{"fromDate", "2026-12-16"}, {"toDate", "2026-12-16"}, {"source", "STORE_11"}, {"sourceID", "11"}};
    const Json rows = client->call("POST", path, &asked).json()["variantList"];
    ASSERT_EQ(rows.size(), 2u);
    // Rows come in variant order, not in the order of the lines, since the first document names 3
    // before 1.
    EXPECT_EQ(rows[0]["variantID"], 1);
    EXPECT_EQ(rows[1]["variantID"], 3);
    // Position 2 in the catalogue is variant 3. Its inventory is held as text and has to be turned
    // into a number before the sums below.
    const double opening = QString::fromStdString(office->state().data.product(2)["inventory"].get<std::string>()).toDouble();
    EXPECT_EQ(rows[1]["stockOpening"], opening);
    EXPECT_EQ(rows[1]["stockIn"], 5.0);
    EXPECT_EQ(rows[1]["stockOut"], 1.0);
    EXPECT_EQ(rows[1]["stockTransfer"], 2.0);
    // Wastage and transfer both lower the net: 5 - 1 - 2 = 2, and closing is opening plus that 2.
    EXPECT_EQ(rows[1]["stockNet"], 2.0);
    EXPECT_EQ(rows[1]["stockClosing"], opening + 2);
    EXPECT_EQ(rows[1]["productName"], office->state().data.product(2)["productName"]);

    office->state().generatedStockMovementRows = 120;
    EXPECT_EQ(client->call("POST", path, &asked).json()["variantList"].size(), 120u);
}

}  // namespace backoffice_sim

namespace backoffice_sim {

// Entity rows share each order's own net, tax and discount over its lines:
// tax is never a discount, the rows add up to the day's summary, and money
// comes to two decimals.
TEST_F(SimFixture, EntitySalesRowsAddUpToTheSummary) {
    // Net is after the discount and gross includes the tax. In the discount case 90 + 10.8 =
    // 100.8, and the 10 is stated apart. The line amounts add up to gross, as with 70.8 + 47.2 =
    // 118.
    struct Case {
        const char* name;
        double net, gross, discount;
        std::vector<std::pair<int, double>> lines;  // product, line amount
    };
    const std::vector<Case> cases = {
        {"tax, no discount", 256.66, 287.48, 0.0, {{1, 287.48}}},
        {"a line discount", 90.0, 100.8, 10.0, {{1, 100.8}}},
        {"two lines of two products", 100.0, 118.0, 0.0, {{1, 70.8}, {2, 47.2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        office->state().orders.clear();
        client->signIn();
        Json order = testing::orderBody("9-7", 11, c.net, c.gross);
        order["discountValue"] = c.discount;
        Json lines = Json::array();
        for (const auto& [product, amount] : c.lines) {
            Json line = testing::orderLine(product, amount);
            line["productName"] = QStringLiteral("P%1").arg(product);
            lines.push_back(line);
        }
        order["productsList"] = lines;
        ASSERT_EQ(client->call("POST", "v1/merchant/11/order", &order).status, 200);
        Json asked = entityRequest("PRODUCT", "REGULAR");
        const Json rows = client->call("POST", QStringLiteral("v1/merchant/3/entityWiseSalesAPP"), &asked).json()["data"];
        // The lines of a case name different products, so each line gives one row.
        ASSERT_EQ(rows.size(), c.lines.size());
        double net = 0, taxes = 0, discounts = 0;
        for (const Json& row : rows) {
            for (const char* key : {"sales", "netSales", "taxes", "discounts", "total"}) {
                // As sent: at most two decimals on the wire.
                const std::string sent = row[key].dump();
                const auto point = sent.find('.');
                EXPECT_TRUE(point == std::string::npos || sent.size() - point - 1 <= 2) << key << " " << sent;
            }
            net += row["netSales"].get<double>();
            taxes += row["taxes"].get<double>();
            discounts += row["discounts"].get<double>();
        }
        const Json day = {{"fromDate", "2026-12-16"}, {"toDate", "2026-12-16"}, {"storeID", "11"},
                          {"userID", nullptr}, {"deviceID", nullptr}};
        // The summary is asked for the same day and store as the rows, so both reports cover the
        // one stored order.
        const Json summary = client->call("POST", "v1/merchant/3/getDSR", &day).json()["data"][0];
        EXPECT_NEAR(net, summary["netSales"].get<double>(), 0.005);
        EXPECT_NEAR(taxes, summary["taxes"].get<double>(), 0.005);
        EXPECT_NEAR(discounts, summary["discounts"].get<double>(), 0.005);
        EXPECT_NEAR(net, c.net, 0.005);
        // In the first case the line is 287.48 and the net 256.66. The gap of 30.82 is tax, so the
        // discounts must still sum to 0.
        EXPECT_NEAR(discounts, c.discount, 0.005) << "tax is no discount";
    }
}

}  // namespace backoffice_sim
