/*
 * Checks how the order list, payment and last-order answers are read and written back. In the
 * list, repeated rows are settled by orderID and follow-ups are added to the order their
 * orderRefID names, so the result can be shorter than the input. Writing uses some key names and
 * value types that differ from reading, and the dump comparisons fix the exact output.
 */
#include <gtest/gtest.h>

#include "zt_core/json/map_parse.h"
#include "zt_core/models/order/answers/last_order_response.h"
#include "zt_core/models/order/answers/order_payment_dto.h"
#include "zt_core/models/order/answers/order_summary_response.h"

using namespace zt_core;

namespace {

// An empty ref marks an order of its own; otherwise ref names the order this one follows. The
// gross bill is one above netBill and the discount is fixed at 1, so sums are easy to trace.
Json summary(const char* id, const char* ref, double netBill) {
    return Json{{"orderID", id}, {"orderRefID", ref}, {"netBill", netBill}, {"grossBill", netBill + 1},
                {"payableAmount", netBill}, {"discountTotalValue", 1}, {"taxes", 4}, {"rounding", 0.2},
                {"totalChargeValue", 3}};
}

Json summaryPage(const std::vector<Json>& rows) {
    Json list = Json::array();
    for (const Json& row : rows) list.push_back(row);
    return Json{{"status", true}, {"data", list}};
}

}  // namespace

// Orders 2 and 1b name order 1 and are added to it: 100 + 20 + 0.5. Order 3 names an order that is
// not in the page, and order 4 names 2, itself a follow-up; both are left out, neither shown nor
// added.
TEST(OrderListResponse, FollowUpOrdersFoldIntoTheirParent) {
    const OrderSummaryResponse r =
        OrderSummaryResponse::fromJson(summaryPage({summary("1", "", 100), summary("2", "1", 20), summary("3", "9", 5),
                                             summary("4", "2", 7), summary("1b", "1", 0.5)}));
    ASSERT_EQ(r.data.size(), 1u);
    const OrderSummaryDto& a = r.data[0];
    EXPECT_EQ(a.orderID, "1");
    EXPECT_EQ(a.netBill, 120.5);
    EXPECT_EQ(a.grossBill, 101 + 21 + 1.5);
    EXPECT_EQ(a.payableAmount, 120.5);
    EXPECT_EQ(a.discountTotalValue, 3);
    EXPECT_EQ(a.taxes, 4);  // everything else stays the parent's
    EXPECT_EQ(a.rounding, 0.2);
    EXPECT_EQ(a.totalChargeValue, 3);
}

// The later row for 6 replaces the first one's values but takes its place between 5 and 7. The
// follow-up is added to the replaced values, so the result is 30 + 5, not 10 + 30 + 5.
TEST(OrderListResponse, ARepeatedOrderKeepsItsFirstPlaceWithTheLaterValues) {
    const OrderSummaryResponse r =
        OrderSummaryResponse::fromJson(summaryPage({summary("5", "", 1), summary("6", "", 10), summary("7", "", 2),
                                             summary("6", "", 30), summary("8", "6", 5)}));
    ASSERT_EQ(r.data.size(), 3u);
    EXPECT_EQ(r.data[0].orderID, "5");
    EXPECT_EQ(r.data[1].orderID, "6");
    EXPECT_EQ(r.data[1].netBill, 35);  // the later 30 and its follow-up's 5
    EXPECT_EQ(r.data[2].orderID, "7");
}

// A missing or null status is accepted, but a text is not, even "true". data must be present as a
// list, and a number among its rows is refused.
TEST(OrderListResponse, StatusAndDataMustHaveTheirShapes) {
    EXPECT_THROW(OrderSummaryResponse::fromJson(Json{{"status", "true"}, {"data", Json::array()}}), JsonReadError);
    EXPECT_NO_THROW(OrderSummaryResponse::fromJson(Json{{"data", Json::array()}}));
    EXPECT_NO_THROW(OrderSummaryResponse::fromJson(Json{{"status", nullptr}, {"data", Json::array()}}));
    EXPECT_THROW(OrderSummaryResponse::fromJson(Json{{"status", true}}), JsonReadError);
    EXPECT_THROW(OrderSummaryResponse::fromJson(Json{{"data", Json::object()}}), JsonReadError);
    EXPECT_THROW(OrderSummaryResponse::fromJson(Json{{"data", Json::array({1})}}), JsonReadError);
}

TEST(OrderListResponse, SummaryWritesItsOwnKeyForms) {
    Json in = summary("12", "", 50);
    in["storeID"] = "31";
    in["customersIDs"] = Json::array({1, 2});
    in["deliveryPlatform"] = "SWIGGY";
    const OrderSummaryDto s = OrderSummaryDto::fromJson(in);
    EXPECT_EQ(s.storeID, 31);
    // A list cannot be read as one number and falls back to -1, while the text "31" above does
    // become a number.
    EXPECT_EQ(s.customersIDs, -1);
    // The body has no key of this name; the 3 comes from totalChargeValue.
    EXPECT_EQ(s.orderChargeValue, 3);
    const Json out = s.toJson();
    EXPECT_EQ(out.size(), 34u);
    EXPECT_EQ(out["StoreID"], 31);
    EXPECT_EQ(out["OrderID"], "12");
    EXPECT_TRUE(out.contains("PaymentStatus"));
    EXPECT_FALSE(out.contains("deliveryPlatform"));
    EXPECT_FALSE(out.contains("orderChargeValue"));
    EXPECT_EQ(OrderSummaryResponse{{s}}.toJson()["data"][0], out);
}

// The amount arrives as text and leaves as a number, manualEntry turns from "1" into true, and
// transactionID is written as transactionId. Comparing the dump also fixes the key order and the
// empty texts for absent values.
TEST(OrderPayments, TransactionIdAndManualEntryChangeFormOnTheWayOut) {
    const OrderPaymentDto p = OrderPaymentDto::fromJson(
        Json{{"paymentType", "CARD"}, {"amount", "120.50"}, {"transactionID", "T1"}, {"manualEntry", "1"}});
    EXPECT_EQ(p.toJson().dump(),
              R"({"paymentType":"CARD","amount":120.5,"lastFourDigits":"","transactionId":"T1","cardType":"",)"
              R"("manualEntry":true,"referenceID":"","bankRRN":"","loyaltyName":""})");
}

// Absent numbers read as -1 and absent texts as empty, and writing still gives 19 keys. The full
// body must come back with its keys in the same order, so reordering them in toJson would break
// the comparison.
TEST(LastOrder, ReadsEveryNumberAndPrefix) {
    const LastOrderResponse empty = LastOrderResponse::fromJson(Json::object());
    EXPECT_EQ(empty.orderID, "");
    EXPECT_EQ(empty.deviceId, -1);
    EXPECT_EQ(empty.transactionID, -1);
    EXPECT_EQ(empty.toJson().size(), 19u);

    const Json full = {{"orderID", "31-2-0042"},
                       {"client_id", "c9"},
                       {"deviceId", 2},
                       {"storeID", 31},
                       {"oldStoreID", 30},
                       {"lastFactoryResetTime", "2026-12-01 10:00:00"},
                       {"refundOrderID", "31-2-NCREF-3"},
                       {"NCRefundOrderID", 3},
                       {"invoiceNo", "INV-88"},
                       {"lastOrderTime", "2026-12-14 21:10:00"},
                       {"NCorderID", "31-2-NC-7"},
                       {"transactionID", 901},
                       {"customOrderPrefix", "MG"},
                       {"customRefundOrderPrefix", "MGR"},
                       {"refundCustomStoreOrderPrefix", "R"},
                       {"NCCustomStoreOrderPrefix", "NC"},
                       {"NCRefundCustomStoreOrderPrefix", "NCR"},
                       {"RWICustomStoreOrderPrefix", "RWI"},
                       {"queueNumber", "Q-15"}};
    const LastOrderResponse last = LastOrderResponse::fromJson(full);
    EXPECT_EQ(last.toJson().dump(), full.dump());
    EXPECT_EQ(LastOrderResponse::fromJson(Json{{"deviceId", "7"}, {"storeID", 2.0}}).deviceId, 7);
    // 2.0 is a floating-point value and is not taken for an id, though the text "7" above is.
    EXPECT_EQ(LastOrderResponse::fromJson(Json{{"storeID", 2.0}}).storeID, -1);
}
