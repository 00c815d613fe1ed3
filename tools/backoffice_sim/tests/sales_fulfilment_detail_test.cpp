// A fulfilment's detail as the back office answers it for an order the
// terminal posted: its lines' tax is the office's share of the line's tax,
// whether the line came with its total or only with the taxes the terminal
// priced it with.

#include <gtest/gtest.h>

#include "tools/backoffice_sim/tests/sim_client.h"

namespace backoffice_sim {
namespace {

using testing::SimFixture;

TEST_F(SimFixture, AFulfilmentsLinesCarryTheirShareOfTheLinesTax) {
    client->signIn();
    const struct {
        const char* what;
        Json line;
        double tax;  // of the two units handed over, of four ordered
    } cases[] = {
        {"the terminal's taxes alone",
         {{"orderSubID", 1}, {"productID", 7}, {"productName", "Tea"}, {"quantityOrdered", 4}, {"productActualPrice", 46},
          {"taxes", Json::array({{{"taxID", 1}, {"taxValue", 4.6}}, {{"taxID", 2}, {"taxValue", 4.6}}})}},
         4.6},
        {"the office's total over the taxes",
         {{"orderSubID", 1}, {"productID", 7}, {"productName", "Tea"}, {"quantityOrdered", 4}, {"productActualPrice", 46},
          {"totalTaxValue", 8.0}, {"taxes", Json::array({{{"taxID", 1}, {"taxValue", 4.6}}})}},
         4.0},
        {"an untaxed line",
         {{"orderSubID", 1}, {"productID", 7}, {"productName", "Tea"}, {"quantityOrdered", 4}, {"productActualPrice", 46}},
         0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        office->state().documents[QStringLiteral("salesOrder")] = {
            {{"salesOrderID", "SO-1"}, {"storeID", 11}, {"productsList", Json::array({c.line})}}};
        office->state().documents[QStringLiteral("fulfillment")] = {
            {{"fulfillmentID", "F-1"},
             {"salesOrderID", "SO-1"},
             {"productsList", Json::array({{{"orderSubID", 1}, {"quantity", 2}}})}}};
        const Json ask = {{"fulfillmentID", "F-1"}};
        const Json answer = client->call("POST", "v1/merchant/3/salesOrder/getSalesOrderFulfillmentDetails", &ask).json();
        const Json detail = answer["data"]["detail"];
        ASSERT_EQ(detail.size(), 1u) << answer.dump();
        EXPECT_NEAR(detail[0].value("totalTaxValue", -1.0), c.tax, 1e-9) << answer.dump();
        EXPECT_EQ(detail[0].value("fulfilledQuantity", 0.0), 2.0);
    }
}

}  // namespace
}  // namespace backoffice_sim
