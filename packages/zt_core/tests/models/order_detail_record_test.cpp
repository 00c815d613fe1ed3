#include <gtest/gtest.h>

#include "zt_core/json/map_parse.h"
#include "zt_core/models/order/answers/order_detail_response.h"
#include "zt_core/models/order/answers/pi_data.h"
#include "zt_core/models/order/stored/order_detail_mapper.h"

using namespace zt_core;

namespace {

// Leaves out prices, taxes and bundle keys, so a case adds just what it depends on. Lines share
// product 7 unless told otherwise, which lets the mapper merge them.
Json detailLine(const char* orderId, double quantity, qint64 product = 7) {
    return Json{{"orderID", orderId}, {"productID", product}, {"productName", "Tea"}, {"quantityOrdered", quantity}};
}

std::vector<QString> orderIds(const std::vector<OrderItemDetailDto>& lines) {
    std::vector<QString> out;
    for (const OrderItemDetailDto& l : lines) out.push_back(l.orderID);
    return out;
}

}  // namespace

// The sales lists win as a whole and are not appended: two order lines and one sales line give one
// line, and CASH gives way to CARD. In a sales line salesOrderID becomes orderID, even when an
// orderID stands beside it.
TEST(OrderDetailResponse, SalesOrderListsReplaceTheOrderLists) {
    const Json body{
        {"orderDetail", Json::array({detailLine("O1", 1), detailLine("O2", 1)})},
        {"detail", Json::array({Json{{"salesOrderID", "S1"}, {"orderID", "ignored"}, {"quantityOrdered", 2}}})},
        {"orderPayment", Json::array({Json{{"paymentType", "CASH"}, {"amount", 5}}})},
        {"payments", Json::array({Json{{"salesOrderID", "S1"}, {"paymentType", "CARD"}, {"amount", 9}}})}};
    const OrderDetailResponse r = OrderDetailResponse::fromJson(body);
    EXPECT_EQ(orderIds(r.orderDetail), (std::vector<QString>{"S1"}));
    ASSERT_EQ(r.orderPayment.size(), 1u);
    EXPECT_EQ(r.orderPayment[0].paymentType, "CARD");

    // Without a sales list the order's own lines are read.
    const OrderDetailResponse plain = OrderDetailResponse::fromJson(Json{{"orderDetail", body["orderDetail"]}});
    EXPECT_EQ(orderIds(plain.orderDetail), (std::vector<QString>{"O1", "O2"}));
}

TEST(OrderDetailResponse, BodiesOfTheWrongShapeFail) {
    // The order lines must be a list even when sales lines would replace them. An empty
    // orderSummary list is refused although leaving the key out is fine; an empty customerInfo
    // list, by contrast, is accepted further down.
    const std::vector<std::pair<const char*, Json>> cases = {
        {"order lines as text, even beside sales lines",
         Json{{"orderDetail", "x"}, {"detail", Json::array({detailLine("S", 1)})}}},
        {"sales lines not a list", Json{{"detail", Json::object()}}},
        {"empty summary list", Json{{"orderSummary", Json::array()}}},
        {"customer info not a list", Json{{"customerInfo", Json::object()}}},
        {"coupons as a non-empty text", Json{{"couponCodes", "X"}}},
    };
    for (const auto& [name, body] : cases) {
        EXPECT_THROW(OrderDetailResponse::fromJson(body), JsonReadError) << name;
    }
}

// The sales summary is a plain object under its own key, unlike orderSummary, which is read from a
// list. Its salesOrderID and salesOrderType fill orderID and orderType, so the old orderID beside
// them loses.
TEST(OrderDetailResponse, SalesSummaryTakesTheSalesOrderNames) {
    const OrderDetailResponse r = OrderDetailResponse::fromJson(Json{{"summary", Json{{"salesOrderID", "S1"},
                                                                                      {"salesOrderType", "T1"},
                                                                                      {"orderID", "old"},
                                                                                      {"orderCreationTimeLocal", "old"},
                                                                                      {"netBill", 40}}}});
    ASSERT_TRUE(r.orderSummary);
    EXPECT_EQ(r.orderSummary->orderID, "S1");
    EXPECT_EQ(r.orderSummary->orderType, "T1");
    // The plain creation time key is no fallback here: "old" was sent, yet the field stays empty.
    EXPECT_EQ(r.orderSummary->orderCreationTimeLocal, "");
    EXPECT_EQ(r.orderSummary->netBill, 40);

    // A summary given as an object under the order key means no summary.
    EXPECT_FALSE(OrderDetailResponse::fromJson(Json{{"orderSummary", Json{{"orderID", "A"}}}}).orderSummary);
}

// The limit is below zero, not at zero, so B with quantity 0 stays while C with -1 goes. D has the
// same -1 but carries a bundleSubID, which keeps it.
TEST(OrderDetailResponse, NegativeLinesAreKeptOnlyInBundles) {
    Json bundled = detailLine("D", -1);
    bundled["bundleSubID"] = 5;
    const OrderDetailResponse r = OrderDetailResponse::fromJson(
        Json{{"orderDetail", Json::array({detailLine("A", 2), detailLine("B", 0), detailLine("C", -1), bundled})}});
    EXPECT_EQ(orderIds(r.orderDetail), (std::vector<QString>{"A", "B", "D"}));
}

// An empty customerInfo list is not an error; the customers object inside the summary is used
// instead. Once the list has an entry, that entry wins.
TEST(OrderDetailResponse, CustomerComesFromTheListFirstThenTheSummary) {
    const Json summary{{"orderID", "A"}, {"customers", Json{{"customerID", "from-summary"}}}};
    const OrderDetailResponse fromSummary =
        OrderDetailResponse::fromJson(Json{{"orderSummary", Json::array({summary})}, {"customerInfo", Json::array()}});
    ASSERT_TRUE(fromSummary.customerInfo);
    EXPECT_EQ(fromSummary.customerInfo->customerID, "from-summary");

    const OrderDetailResponse fromList = OrderDetailResponse::fromJson(Json{
        {"orderSummary", Json::array({summary})}, {"customerInfo", Json::array({Json{{"customerID", "from-list"}}})}});
    EXPECT_EQ(fromList.customerInfo->customerID, "from-list");
}

// An empty list and an empty text both leave the optional unset, so callers do not meet an empty
// coupon vector from these. Non-empty text makes fromJson throw, as the wrong-shape cases show.
TEST(OrderDetailResponse, EmptyCouponSourcesGiveNoCoupons) {
    EXPECT_FALSE(OrderDetailResponse::fromJson(Json{{"couponCodes", Json::array()}}).couponCodes);
    EXPECT_FALSE(OrderDetailResponse::fromJson(Json{{"couponCodes", ""}}).couponCodes);
    const OrderDetailResponse r = OrderDetailResponse::fromJson(
        Json{{"couponCodes", Json::array({Json{{"couponCode", "SAVE5"}, {"discountValue", 5}}})}});
    ASSERT_TRUE(r.couponCodes);
    EXPECT_EQ(r.couponCodes->at(0).couponCode, "SAVE5");
    EXPECT_TRUE(r.toJson()["orderSummary"].is_null());
}

TEST(OrderDetailMapper, BuildsTheDetailScreensOrder) {
    Json tea = detailLine("O1", 2, 7);
    tea.update(Json{{"productValue", 110},
                    {"taxableValue", 100},
                    {"totalTaxValue", 10},
                    {"taxIDs", "1"},
                    {"taxNames", "GST"},
                    {"taxPercentages", "10%"},
                    {"taxValues", "10"},
                    {"batchVariantName", "Large"},
                    {"productBasePrice", 50}});
    Json teaAgain = tea;  // the same product again: shown as one line
    // A second tax id keeps the two taxes apart after the merge. With equal ids they would fold
    // into one entry in the order's amounts, and the count of two below would not hold.
    teaAgain.update(Json{{"taxIDs", "2"}, {"taxNames", "CESS"}});
    Json child = detailLine("O1", 1, 8);
    child.update(Json{
        {"bundleID", 3}, {"bundleName", "Combo"}, {"bundlePrice", 60}, {"productValue", 60}, {"taxableValue", 60}});
    const Json body{
        {"orderSummary", Json::array({Json{{"orderID", "O1"},
                                           {"netBill", 285},
                                           {"grossBill", 300.456},
                                           {"discountTotalValue", 0},
                                           {"totalChargeValue", 5},
                                           {"taxes", 20},
                                           {"rounding", 0.2},
                                           {"additionalChargeNames", "Packing"},
                                           {"additionalChargePrices", "5"}}})},
        {"orderDetail", Json::array({tea, child, teaAgain})},
        {"orderPayment", Json::array({Json{{"paymentType", "CASH"}, {"amount", 300}, {"transactionID", "T1"}}})},
        {"customerInfo", Json::array({Json{{"customerID", "C9"},
                                           {"firstName", "Asha"},
                                           {"lastName", "Rao"},
                                           {"phone", "999"},
                                           {"addressLine1", "1 Main St"},
                                           {"city", "Goa"}}})}};

    const OrderDetail d = OrderDetailMapper::toDomain(OrderDetailResponse::fromJson(body));

    EXPECT_EQ(d.summary.orderID, "O1");
    ASSERT_EQ(d.items.size(), 2u);  // single lines first (first seen), then the bundle
    EXPECT_FALSE(d.items[0].bundleId);
    // The two lines of one product are merged within their group already.
    ASSERT_EQ(d.items[0].items.size(), 1u);
    EXPECT_EQ(d.items[0].items[0].productName, "Tea - Large");
    EXPECT_EQ(d.items[0].items[0].quantityOrdered, 4);
    EXPECT_EQ(d.items[1].bundleId, 3);
    EXPECT_EQ(d.items[1].bundleName, "Combo");
    // Counts entries, not pieces: four teas on one merged line count once, and so does the bundle.
    EXPECT_EQ(d.totalItemCount(), 2);
    ASSERT_EQ(d.flattenedProducts().size(), 2u);
    EXPECT_EQ(d.flattenedProducts()[0].quantityOrdered, 4);

    ASSERT_EQ(d.payments.size(), 1u);
    EXPECT_EQ(d.payments[0].transactionId, "T1");
    ASSERT_TRUE(d.customer);
    EXPECT_EQ(d.customer->customerName, "Asha Rao");
    ASSERT_EQ(d.customer->addresses.size(), 1u);
    // The address fields lie flat in the customer's JSON; the mapper builds one billing address
    // from them and copies the customer's phone into it.
    EXPECT_EQ(d.customer->addresses[0].addressType, AddressType::billing);
    EXPECT_EQ(d.customer->addresses[0].city, "Goa");
    EXPECT_EQ(d.customer->addresses[0].phone, "999");

    // The total is the gross bill of 300.456 rounded to two decimals, not the sum of the parts:
    // 280 + 5 + 20 would be 305. The subtotal is 285 - 5, with no discount to add back.
    const AmountDetail a = d.buildAmountDetail();
    EXPECT_DOUBLE_EQ(a.total(), 300.46);  // the stored gross bill
    EXPECT_DOUBLE_EQ(a.subtotal(), 280);  // net bill less the order charges
    EXPECT_DOUBLE_EQ(a.totalTax(), 20);
    EXPECT_DOUBLE_EQ(a.totalCharge(), 5);
    ASSERT_EQ(a.taxes().size(), 2u);  // the merged line keeps both lines' taxes
    ASSERT_EQ(a.orderCharges().size(), 1u);
    EXPECT_EQ(a.orderCharges()[0].name, "Packing");
}

// A city alone is an address all the same; only blanks everywhere are none.
TEST(OrderDetailMapper, CustomerWithACityButNoAddressLinesHasAnAddress) {
    OrderDetailResponse r;
    r.customerInfo = OrderCustomerInfoDto{};
    r.customerInfo->city = "Goa";
    OrderDetail d = OrderDetailMapper::toDomain(r);
    ASSERT_TRUE(d.customer);
    ASSERT_EQ(d.customer->addresses.size(), 1u);
    EXPECT_EQ(d.customer->addresses[0].city, "Goa");
    EXPECT_TRUE(d.items.empty());
    // Two spaces count as blank, so the customer stays but loses the address. Nothing else in the
    // response changes between the two calls.
    r.customerInfo->city = "  ";
    d = OrderDetailMapper::toDomain(r);
    EXPECT_TRUE(d.customer->addresses.empty());
}

// Line amounts are rounded first, then the order-level tax and charge are added and the sum is
// rounded again. The order of steps shows in the result: unrounded lines would give 50.4 + 20 +
// 0.5 + 2.25 = 73.15 and a rounding of -0.15 instead of 0.25.
TEST(PiDataAmount, LinesAndOrderLevelAmountsRoundToAWholeTotal) {
    const Json body{
        {"PISummary", Json::array({Json{{"additionalChargeNames", "Packing,Free"},
                                        {"additionalChargePrices", "2.25,0"},
                                        {"PITaxIDs", "4,5"},
                                        {"PITaxNames", "CESS,NIL"},
                                        {"PITaxPercentages", "5,0"},
                                        {"PITaxValues", "0.5,0"},
                                        {"taxes", 9.5}}})},
        {"PIDetail", Json::array({Json{{"productValue", 50.4},
                                       {"taxableValue", 45},
                                       {"totalTaxValue", 5},
                                       {"taxIDs", "1"},
                                       {"taxNames", "GST"},
                                       {"taxPercentages", "10"},
                                       {"taxValues", "4.5"},
                                       {"productBasePrice", 45}},
                                  Json{{"productValue", 20}, {"taxableValue", 20}, {"productBasePrice", 20}}})},
        {"customerInfo",
         Json::array({Json{{"customerID", 4}, {"address", Json::array()}, {"orders", Json::array()}}})}};
    const PiData pi = PiData::fromJson(body);
    ASSERT_EQ(pi.details.size(), 2u);
    ASSERT_EQ(pi.customers.size(), 1u);

    const AmountDetail a = pi.amountDetail();
    // Lines 50 + 20 (each rounded), order tax 0.5, order charge 2.25: 72.75 -> 73.
    EXPECT_DOUBLE_EQ(a.total(), 73);
    // Covers the last step from 72.75 to 73; the 0.4 dropped from the first line is not part of
    // it.
    EXPECT_NEAR(a.rounding(), 0.25, 1e-9);
    // This is the summary's own taxes figure; the line's 5 and the order's 0.5 would add up to
    // 5.5.
    EXPECT_DOUBLE_EQ(a.totalTax(), 9.5);
    EXPECT_DOUBLE_EQ(a.totalCharge(), 2.25);
    ASSERT_EQ(a.taxes().size(), 2u);  // the line's GST, then the order's CESS; the zero tax skipped
    EXPECT_EQ(a.taxes()[1].taxName.value_or(QString()), QStringLiteral("CESS"));
    ASSERT_EQ(a.orderCharges().size(), 1u);  // the zero charge is not listed
    EXPECT_EQ(a.charges().size(), 1u);
}

// Parsing is lenient here where OrderDetailResponse throws: a PIDetail that is not a list gives no
// lines, and the summary beside it is still read. Without lines the total is 0, so the summary's
// taxes of 3 do not make a total by themselves.
TEST(PiDataAmount, UnreadableLinesLeaveTheRestOfTheDocument) {
    const PiData pi = PiData::fromJson(Json{{"PISummary", Json::array({Json{{"taxes", 3}}})}, {"PIDetail", "oops"}});
    EXPECT_TRUE(pi.details.empty());
    ASSERT_EQ(pi.summaries.size(), 1u);
    EXPECT_DOUBLE_EQ(pi.amountDetail().total(), 0);
    EXPECT_DOUBLE_EQ(PiData{}.amountDetail().total(), 0);
}
