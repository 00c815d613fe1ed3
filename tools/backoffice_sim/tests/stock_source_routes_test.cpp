// The documents stock is received against, read back by id: the demo ones,
// the kept ones, an unknown id, and a purchase order that a booked stock in
// fulfilled.

#include <gtest/gtest.h>

#include "tools/backoffice_sim/core/back_office.h"
#include "tools/backoffice_sim/tests/no_findings.h"
#include "tools/backoffice_sim/tests/sim_client.h"

using namespace backoffice_sim;
namespace sim = backoffice_sim::testing;

namespace {

// Asks for stock documents by id over the merchant routes and checks both the answered lines and
// the refusal messages. Requests go through one helper that fills in the chain id, after the test
// has signed in. The first test runs a table of ids against the demo documents; the second appends
// kept stock transactions straight to the office's state and asks again, so its steps depend on
// their order. Both end by expecting no findings.
class StockSourceRoutes : public sim::SimFixture {
protected:
    // The first arg() fills %1 with the chain id and the second fills %2 with the route name. The
    // raw answer is returned so that a caller can check the HTTP status before parsing the body.
    sim::Answer ask(const char* path, const Json& body) {
        return client->call("POST", QStringLiteral("v1/merchant/%1/%2").arg(DemoData::kChainId).arg(QLatin1String(path)),
                            &body);
    }
};

TEST_F(StockSourceRoutes, EachDocumentAnswersByItsIdAndAnUnknownIdWithItsMessage) {
    client->signIn();
    struct Case {
        // A refused case has a null listKey and zero lines, an answered one a null message; the
        // loop tells them apart by message alone.
        const char* path;
        Json body;
        const char* listKey;
        std::size_t lines;  // 0: refused
        const char* message;
    };
    // The padded " PO-1301 " must still find its order, while "8O1" has a letter O in the middle
    // and must be refused. PO-1301 is also asked for as a vendor bill, to show that an id counts
    // only for its own kind of document.
    const Case cases[] = {
        {"purchaseOrderDetail", {{"purchaseOrderID", " PO-1301 "}, {"userID", 2}, {"operationType", "STOCK_IN"}},
         "purchaseOrderDetail", 2, nullptr},
        {"purchaseOrderDetail", {{"purchaseOrderID", "PO-0000"}, {"userID", 2}, {"operationType", "STOCK_IN"}}, nullptr,
         0, "Purchase order not found"},
        {"getVendorBillDetail", {{"vendorBillID", "VB-2201"}}, "purchaseOrderDetail", 2, nullptr},
        {"getVendorBillDetail", {{"vendorBillID", "PO-1301"}}, nullptr, 0, "Vendor bill not found"},
        {"getTransactionDetailsApp", {{"transactionID", "801"}, {"userID", 2}}, "transactionDetail", 2, nullptr},
        {"getTransactionDetailsApp", {{"transactionID", "8O1"}, {"userID", 2}}, nullptr, 0, "Stock transaction not found"},
        {"getRequisitionInfo", {{"requisitionID", "71"}, {"userID", 2}}, "requisitionDetail", 1, nullptr},
        {"getRequisitionInfo", {{"requisitionID", "-1"}, {"userID", 2}}, nullptr, 0, "Requisition not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.body.dump());
        const sim::Answer answer = ask(c.path, c.body);
        // Refusals arrive with HTTP 200 too; only the status flag in the body separates them from
        // answers.
        ASSERT_EQ(answer.status, 200);
        const Json json = answer.json();
        if (c.message) {
            EXPECT_EQ(json["status"], false);
            EXPECT_EQ(json["message"], c.message);
            // Leaves before listKey is used, since it is null for a refused case.
            continue;
        }
        EXPECT_EQ(json["status"], true);
        ASSERT_TRUE(json[c.listKey].is_array());
        EXPECT_EQ(json[c.listKey].size(), c.lines);
        for (const Json& line : json[c.listKey]) {
            EXPECT_GT(line["productID"].get<qint64>(), 0);
            EXPECT_FALSE(line["productName"].get<std::string>().empty());
        }
    }
    const Json requisition = ask("getRequisitionInfo", {{"requisitionID", "71"}, {"userID", 2}}).json();
    // The id is sent as the text "71" but must come back as the number 71; a JSON string would not
    // compare equal.
    EXPECT_EQ(requisition["requisitionSummary"][0]["requisitionID"], 71);
    EXPECT_EQ(requisition["requisitionDetail"][0]["quantity"], 4.0);
    EXPECT_EQ(requisition["requisitionDetail"][0]["costPrice"], 2.5);
    const Json transfer = ask("getTransactionDetailsApp", {{"transactionID", "801"}, {"userID", 2}}).json();
    EXPECT_EQ(transfer["transactionSummary"][0]["transactionID"], 801);
    sim::expectNoFindings(*office);
}

TEST_F(StockSourceRoutes, APurchaseOrderReadsFulfilledOnceAStockInNamingItWasBooked) {
    client->signIn();
    const Json asked{{"purchaseOrderID", "PO-1301"}, {"userID", 2}, {"operationType", "STOCK_IN"}};
    EXPECT_EQ(ask("purchaseOrderDetail", asked).json()["purchaseOrderSummary"][0]["fulfillmentStatus"], "PENDING");
    // This order reads as fulfilled before the test has kept anything, so the state also comes
    // from the demo data.
    EXPECT_EQ(ask("purchaseOrderDetail", {{"purchaseOrderID", "PO-1299"}, {"userID", 2}, {"operationType", "STOCK_IN"}})
                  .json()["purchaseOrderSummary"][0]["fulfillmentStatus"],
              "Fulfilled");
    // Another kind of document naming it, or a stock in of another order, fulfils nothing.
    auto& kept = office->state().documents["stockTransaction"];
    // kept is a reference into the office's state, so the next request sees each pushed entry at
    // once. This one names the right order with the wrong type; the next has the right type and
    // another order.
    kept.push_back({{"ID", 1}, {"transactionType", "STOCK_WASTAGE"}, {"purchaseOrderID", "PO-1301"}});
    kept.push_back({{"ID", 2}, {"transactionType", "STOCK_IN"}, {"purchaseOrderID", "PO-1300"}});
    EXPECT_EQ(ask("purchaseOrderDetail", asked).json()["purchaseOrderSummary"][0]["fulfillmentStatus"], "PENDING");
    // Type and order now both match, and this entry alone turns the answer from "PENDING" to
    // "Fulfilled".
    kept.push_back({{"ID", 3}, {"transactionType", "STOCK_IN"}, {"purchaseOrderID", "PO-1301"}});
    EXPECT_EQ(ask("purchaseOrderDetail", asked).json()["purchaseOrderSummary"][0]["fulfillmentStatus"], "Fulfilled");
    // A kept transfer answers under its number with its lines.
    kept.push_back({{"ID", 4}, {"transactionType", "STOCK_TRANSFER"},
                    {"transactionProducts", Json::array({{{"productID", 5}, {"productName", "Soap"}, {"quantity", 3.0},
                                                          {"costPrice", 4.0}, {"batchVariantID", 12}}})}});
    const Json transfer = ask("getTransactionDetailsApp", {{"transactionID", "4"}, {"userID", 2}}).json();
    ASSERT_EQ(transfer["transactionDetail"].size(), 1u);
    EXPECT_EQ(transfer["transactionDetail"][0]["batchVariantID"], 12);
    // The kept line holds no total, so the answer has to work it out: quantity 3.0 times costPrice
    // 4.0 gives 12.0.
    EXPECT_EQ(transfer["transactionDetail"][0]["totalPrice"], 12.0);
    sim::expectNoFindings(*office);
}

}  // namespace
