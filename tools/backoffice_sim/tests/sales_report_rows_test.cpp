/*
 * Posts orders to an in-process simulator over HTTP, then reads them back through the product and
 * employee sales reports and checks the rows. Both tests sign in first, because the client keeps
 * the token and sends it on the merchant calls that follow. Orders go to the route of store 11,
 * while the reports are asked on the route of merchant 3 with the store named in the body. The
 * fixture builds a new simulator for each test, so stored orders and switches set in one do not
 * reach the other.
 */
#include <gtest/gtest.h>

#include "tools/backoffice_sim/tests/sim_client.h"

namespace backoffice_sim {

using testing::SimFixture;

namespace {

// The total stands for the whole line and is not multiplied by the quantity: line(1, 60, 2) is two
// units for 60 together. The variant number serves as the product ID too.
Json line(int variant, double total, double quantity = 1) {
    Json out = testing::orderLine(variant, total);
    out["quantity"] = quantity;
    out["itemSales"] = total;
    return out;
}

// The -1, "ALL" and "All" values leave their filters open, so a test narrows the report by
// overwriting one field.
Json productRequest(const char* from, const char* to) {
    return {{"fromDate", from}, {"toDate", to},  {"storeID", "11"}, {"category", -1}, {"manufacturerID", -1},
            {"brand", -1},      {"regionID", "ALL"}, {"userID", "1"}, {"showRawProductsOnly", false},
            {"billingUsername", "All"}};
}

}  // namespace

// The product report adds up the stored orders' lines of the asked days, per
// product in the order they were first sold, and honours the filters.
TEST_F(SimFixture, ProductSalesAreTheStoredLinesOfTheDaysWithTheFiltersApplied) {
    client->signIn();
    Json first = testing::orderBody("7-1", 11, 90.0, 100.0);
    first["productsList"] = Json::array({line(1, 60, 2), line(2, 40)});
    Json second = testing::orderBody("7-2", 11, 50.0, 50.0);
    second["userName"] = "meera";
    Json noCharge = testing::cashTender(50.0);
    // The tender's paymentType is the only mark of a no-charge sale here; isNoCharge stays 0 on
    // the order and its line.
    noCharge["paymentType"] = "noCharge";
    second["paymentList"] = Json::array({noCharge});
    second["productsList"] = Json::array({line(1, 50)});
    Json older = testing::orderBody("7-3", 11, 10.0, 10.0);
    older["orderCreationTimeLocal"] = "2026-11-01 10:00:00";
    older["productsList"] = Json::array({line(3, 10)});
    for (Json* order : {&first, &second, &older}) ASSERT_EQ(client->call("POST", "v1/merchant/11/order", order).status, 200);

    const QString path = QStringLiteral("v1/merchant/3/productSalesApp");
    Json asked = productRequest("2026-12-16", "2026-12-16");
    const Json rows = client->call("POST", path, &asked).json()["data"];
    ASSERT_EQ(rows.size(), 2u);
    const Json catalogue = office->state().data.product(0);
    EXPECT_EQ(rows[0]["productName"], "Tea");  // as the line names it; the rest from the catalogue
    EXPECT_EQ(rows[0]["barcode"], catalogue["barcode"]);
    EXPECT_EQ(rows[0]["category"], catalogue["categoryName"]);
    EXPECT_EQ(rows[0]["brandName"], catalogue["brandName"]);
    // Both orders of product 1 count, but the no-charge 50 goes to NCAmount and stays out of
    // grossSales, which keeps the 60 of the first order.
    EXPECT_EQ(rows[0]["orderCount"], 2);
    EXPECT_EQ(rows[0]["grossSales"], 60.0);
    // The first order nets 90 of 100 gross, so its line of 60 yields 60 * 90 / 100 = 54.
    EXPECT_EQ(rows[0]["netSales"], 54.0);  // the order's net share
    EXPECT_EQ(rows[0]["NCCount"], 1.0);
    EXPECT_EQ(rows[0]["NCAmount"], 50.0);
    EXPECT_EQ(rows[0]["variantCount"], 1);
    EXPECT_FALSE(rows[0]["manufacturerName"].get<std::string>().empty());

    // The filter has to match the order's userName: the second order changed only that field and
    // still has "Admin" as its billingUsername.
    asked["billingUsername"] = "meera";
    EXPECT_EQ(client->call("POST", path, &asked).json()["data"].size(), 1u);
    // A fresh request drops the user filter; the wider dates bring in product 3 from the November
    // order.
    asked = productRequest("2026-11-01", "2026-12-16");
    EXPECT_EQ(client->call("POST", path, &asked).json()["data"].size(), 3u);
    asked["category"] = catalogue["categoryID"];
    const Json ofCategory = client->call("POST", path, &asked).json()["data"];
    for (const Json& row : ofCategory) {
        EXPECT_EQ(row["category"], catalogue["categoryName"]);
    }
    asked = productRequest("2026-12-16", "2026-12-16");
    asked["brand"] = 999;
    EXPECT_TRUE(client->call("POST", path, &asked).json()["data"].empty());
    asked = productRequest("2026-12-16", "2026-12-16");
    // The maker is picked by the parity of the brand ID, odd for 1 and even for 2, so the first
    // catalogue product should stay in the answer.
    asked["manufacturerID"] = catalogue["brandID"].get<int>() % 2 == 1 ? 1 : 2;
    const Json byMaker = client->call("POST", path, &asked).json()["data"];
    ASSERT_FALSE(byMaker.empty());
    EXPECT_EQ(byMaker[0]["manufacturerName"], rows[0]["manufacturerName"]);
}

// The employee report keeps to the dates, and under the switch answers two
// stores with a row without a billing user and one without an order count.
TEST_F(SimFixture, EmployeeSalesKeepToTheDatesAndCanSpeakForTwoStores) {
    client->signIn();
    // These orders keep an empty productsList, so the 100 expected below cannot come from lines.
    Json first = testing::orderBody("8-1", 11, 90.0, 100.0);
    Json older = testing::orderBody("8-2", 11, 10.0, 10.0);
    older["orderCreationTimeLocal"] = "2026-11-01 10:00:00";
    for (Json* order : {&first, &older}) ASSERT_EQ(client->call("POST", "v1/merchant/11/order", order).status, 200);
    const QString path = QStringLiteral("v1/merchant/3/employeeSalesApp");
    Json asked = {{"fromDate", "2026-12-16"}, {"toDate", "2026-12-16"}, {"storeID", "11"}};
    Json reply = client->call("POST", path, &asked).json();
    EXPECT_EQ(reply["storeCondition"], "SINGLE");
    ASSERT_EQ(reply["data"].size(), 1u);
    EXPECT_EQ(reply["data"][0]["orderCount"], 1);
    EXPECT_EQ(reply["data"][0]["grossSales"], 100.0);

    office->state().employeeSalesMultiStore = true;
    reply = client->call("POST", path, &asked).json();
    EXPECT_EQ(reply["storeCondition"], "MULTIPLE");
    ASSERT_EQ(reply["data"].size(), 3u);
    EXPECT_FALSE(reply["data"][1].contains("billingUsername"));
    EXPECT_FALSE(reply["data"][2].contains("orderCount"));
    EXPECT_EQ(reply["data"][2]["storeName"], "Demo Retail");

    // The generated count replaces the rows in both reports, even with the two-store switch still
    // on.
    office->state().generatedSalesReportRows = 250;
    EXPECT_EQ(client->call("POST", path, &asked).json()["data"].size(), 250u);
    Json product = productRequest("2026-12-16", "2026-12-16");
    EXPECT_EQ(client->call("POST", QStringLiteral("v1/merchant/3/productSalesApp"), &product).json()["data"].size(), 250u);
}

}  // namespace backoffice_sim
