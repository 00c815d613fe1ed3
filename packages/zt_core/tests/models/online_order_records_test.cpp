/*
 * Checks how online order replies are read from JSON and how the matching requests are written
 * back to it. Tests hand a small body to a `fromJson`, then compare fields, display helpers or the
 * exact dumped text. A value of the wrong kind goes one of two ways: tolerant keys fall back to -1
 * or 0.0, while strict keys throw `JsonReadError`, which abandons the whole reply however deep the
 * key sits. Optional parts stay unset when their key is missing. The tests stand apart from each
 * other, except that one of them replaces the clock of `DateTimeUtils` and must clear it before it
 * ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QTimeZone>

#include "zt_testing/json_keys.h"
#include "zt_core/models/online_order/online_order_detail_response.h"
#include "zt_core/models/online_order/online_order_requests.h"
#include "zt_core/models/online_order/online_orders_response.h"
#include "zt_core/models/online_order/update_online_order_status_response.h"
#include "zt_core/models/sale/payment_status.h"
#include "zt_core/utils/date_time_utils.h"

using namespace zt_core;

namespace {

// Splices `line` in as the only element of `PIDetail`, so it must be one complete JSON object;
// broken text makes `Json::parse` throw before any reader runs. The other parts are fixed, and
// some hold numbers as text on purpose, such as `pincode` and `netBill`.
Json onlineOrderDetailBody(const char* line) {
    return Json::parse(std::string(R"({"invoice":[{"customerInfo":[{"customerID":7,"firstName":"Asha","lastName":"Rao",)"
                                   R"("customerPhone":"Unavailable - masked","phone":"9876543210","pincode":"560001"}],)"
                                   R"("PISummary":[{"ID":3,"proformaInvoiceID":"PI-9","netBill":"120.50","PIType":"takeaway",)"
                                   R"("PICreationTimeLocal":"2025-03-02 09:05:03"}],)"
                                   R"("PIDetail":[)") +
                       line + R"(],"orderDeliveryTracker":[{"orderStatus":"PLACED","logTimeLocal":"t","amount":5}],)"
                              R"("PIPayment":[{"ID":1,"amount":"120.5","paymentType":"CARD","creditNoteID":null}],)"
                              R"("customerPIAddress":[]}]})");
}

}  // namespace

TEST(OnlineOrderRecords, DetailReplyReadsEveryDocumentPart) {
    const FetchOnlineOrdersDetailResponseDto reply = FetchOnlineOrdersDetailResponseDto::fromJson(onlineOrderDetailBody(
        R"({"ID":11,"productName":"Tea","quantityOrdered":2,"quantityAccepted":2.0,"MRP":"30",)"
        R"("PIModifiers":[{"ID":4,"modifierName":"Sugar","modifierPrice":10,"modifierQuantity":2,)"
        R"("modifierActualPrice":"5.25","comboGroupID":"g1","storeID":1}]})"));
    // A reference into `reply`, which therefore has to outlive every check below.
    const InvoiceDto& invoice = reply.firstInvoice();
    // Asserted rather than expected, because `front()` on an empty vector is undefined.
    ASSERT_EQ(invoice.PIDetail.size(), 1u);
    const OnlinePIDetailDto& line = invoice.PIDetail.front();
    EXPECT_EQ(line.quantityOrdered, 2);
    EXPECT_EQ(line.quantityAccepted, -1);  // a whole number with ".0" does not read
    EXPECT_EQ(line.MRP, 30.0);
    // The line has no `variantID`, and a missing number gives the same -1 as the unreadable
    // `quantityAccepted` above, so the two cases can't be told apart afterwards.
    EXPECT_EQ(line.variantID, -1);
    ASSERT_TRUE(line.PIModifiers.has_value());
    const PIModifierDto& modifier = line.PIModifiers->front();
    EXPECT_EQ(modifier.ID, 4);
    EXPECT_EQ(modifier.modifierPrice, 10.0);
    EXPECT_EQ(modifier.modifierActualPrice, 5.25);
    // The body carries `comboGroupID` but no `modifierGroupID`; this optional field stays unset
    // instead of taking a fallback.
    EXPECT_EQ(modifier.modifierGroupID, std::nullopt);

    EXPECT_EQ(invoice.PISummary.front().netBill, 120.5);
    EXPECT_EQ(invoice.PISummary.front().PIType, "takeaway");
    // Sent as the text "560001" and read as a number.
    EXPECT_EQ(invoice.customerInfo.front().pincode, 560001);
    EXPECT_EQ(invoice.customerInfo.front().displayName(), "Asha Rao");
    EXPECT_EQ(invoice.orderDeliveryTracker.front().orderStatus, "PLACED");
    EXPECT_EQ(invoice.PIPayment.front().amount, 120.5);
    // An explicit null reads like a missing id.
    EXPECT_EQ(invoice.PIPayment.front().creditNoteID, -1);
}

TEST(OnlineOrderRecords, StrictKeysFailTheWholeReply) {
    struct Case {
        const char* what;
        const char* body;
        bool fails;
    };
    // A list may be missing or null, but any other kind in its place throws, and so does an
    // element that is not an object. Inside a line, plain keys are tolerant while those of
    // `PIModifiers` are strict. The two modifier prices want opposite kinds: `modifierPrice` must
    // be a number, `modifierActualPrice` a text.
    const Case cases[] = {
        {"no invoice", R"({})", false},
        {"invoice an object", R"({"invoice":{}})", true},
        {"invoice element not an object", R"({"invoice":[1]})", true},
        {"customers an object", R"({"invoice":[{"customerInfo":{}}]})", true},
        {"summary element null", R"({"invoice":[{"PISummary":[null]}]})", true},
        {"lines null", R"({"invoice":[{"PIDetail":null}]})", false},
        {"payments a text", R"({"invoice":[{"PIPayment":"x"}]})", true},
        {"addresses an object", R"({"invoice":[{"customerPIAddress":{}}]})", true},
        {"modifiers an object", R"({"invoice":[{"PIDetail":[{"PIModifiers":{}}]}]})", true},
        {"modifier id as text", R"({"invoice":[{"PIDetail":[{"PIModifiers":[{"modifierID":"4"}]}]}]})", true},
        {"modifier id 4.0", R"({"invoice":[{"PIDetail":[{"PIModifiers":[{"ID":4.0}]}]}]})", true},
        {"modifier price as text", R"({"invoice":[{"PIDetail":[{"PIModifiers":[{"modifierPrice":"10"}]}]}]})", true},
        {"list price as number", R"({"invoice":[{"PIDetail":[{"PIModifiers":[{"modifierActualPrice":5}]}]}]})", true},
        {"list price text", R"({"invoice":[{"PIDetail":[{"PIModifiers":[{"modifierActualPrice":"abc"}]}]}]})", false},
        {"type-tested text as number", R"({"invoice":[{"PIDetail":[{"PIModifiers":[{"dummy3":3}]}]}]})", true},
        {"type-tested id as text", R"({"invoice":[{"PIDetail":[{"PIModifiers":[{"PISubID":"2"}]}]}]})", true},
        {"tolerant line keys", R"({"invoice":[{"PIDetail":[{"ID":"x","productName":5,"MRP":[1]}]}]})", false},
    };
    for (const Case& c : cases) {
        if (c.fails) {
            // The parse sits inside the checked statement, yet a malformed body can't pass for a
            // refusal: it would throw a parse error, not a `JsonReadError`.
            EXPECT_THROW(FetchOnlineOrdersDetailResponseDto::fromJson(Json::parse(c.body)), JsonReadError) << c.what;
        } else {
            EXPECT_NO_THROW(FetchOnlineOrdersDetailResponseDto::fromJson(Json::parse(c.body))) << c.what;
        }
    }
    // The right kind with unreadable content does not throw: "abc" is a text, as the key demands,
    // and gives 0.0, just as a missing price does.
    const PIModifierDto unreadable =
        PIModifierDto::fromJson(Json::parse(R"({"modifierActualPrice":"abc"})"));
    EXPECT_EQ(unreadable.modifierActualPrice, 0.0);
    EXPECT_EQ(PIModifierDto::fromJson(Json::object()).modifierActualPrice, 0.0);
}

TEST(OnlineOrderRecords, AReplyWithoutDocumentsHasNoInvoiceToShow) {
    const FetchOnlineOrdersDetailResponseDto empty = FetchOnlineOrdersDetailResponseDto::fromJson(Json::object());
    EXPECT_TRUE(empty.invoice.empty());
    // `EXPECT_THROW` would check only the type; the catch is needed to compare the message too.
    try {
        (void)empty.firstInvoice();
        FAIL() << "expected a failure";
    } catch (const JsonReadError& e) {
        EXPECT_STREQ(e.what(), "Invoice data is missing");
    }
}

TEST(OnlineOrderRecords, CustomerPhoneAndOrderTime) {
    struct Case {
        const char* customerPhone;
        const char* phone;
        const char* shown;
    };
    // `customerPhone` wins unless it is empty or contains "Unavailable" anywhere; then `phone` is
    // shown, even when that is empty too, as in the last case.
    for (const Case& c : {Case{"+91 99", "88", "+91 99"}, Case{"", "88", "88"},
                          Case{"Unavailable", "88", "88"}, Case{"xx Unavailable xx", "", ""}}) {
        OnlineOrderCustomerInfoDto customer;
        customer.customerPhone = c.customerPhone;
        customer.phone = c.phone;
        EXPECT_EQ(customer.displayPhone(), c.shown) << c.customerPhone;
    }
    OnlineOrderCustomerInfoDto named;
    named.firstName = "A";
    // A blank middle name must be dropped, not joined: the result has one space between "A" and
    // "B".
    named.middleName = " ";
    named.lastName = "B";
    EXPECT_EQ(named.displayName(), "A B");

    const QDateTime fixed(QDate(2026, 1, 2), QTime(3, 4, 5));
    // Captures `fixed` by value, so the clock does not depend on this local staying alive.
    DateTimeUtils::setClock([fixed] { return fixed; });
    OnlinePiSummaryDto summary;
    EXPECT_EQ(summary.creationTime(), fixed);  // empty: the time of reading
    summary.PICreationTimeLocal = "not a time";
    EXPECT_EQ(summary.creationTime(), fixed);
    summary.PICreationTimeLocal = "2025-03-02 09:05:03";
    // Text without a zone is taken as local time, so the expected value is built as local too.
    EXPECT_EQ(summary.creationTime(), QDateTime(QDate(2025, 3, 2), QTime(9, 5, 3)));
    summary.PICreationTimeLocal = "2025-03-02T09:05:03Z";
    // The trailing Z marks UTC. `QDateTime` compares instants, so this holds in whatever zone the
    // test runs.
    EXPECT_EQ(summary.creationTime().toUTC(), QDateTime(QDate(2025, 3, 2), QTime(9, 5, 3), QTimeZone::utc()));
    // The checks above are all `EXPECT`s, which carry on after a failure, so this line is still
    // reached and the fixed time does not leak into later tests.
    DateTimeUtils::setClock({});
}

TEST(OnlineOrderRecords, ListReplyFlagAndMissingData) {
    struct Case {
        Json status;
        bool expected;
    };
    // Only "1", "true", true and 1 count as set here; the text match is case-sensitive, so "TRUE"
    // gives false, and null gives false without throwing.
    for (const Case& c : std::vector<Case>{{"1", true}, {"true", true}, {true, true}, {1, true}, {"yes", false},
                                           {"TRUE", false}, {false, false}, {nullptr, false}}) {
        EXPECT_EQ(OnlineOrdersResponseDTO::fromJson(Json{{"status", c.status}}).status, c.expected) << c.status.dump();
    }
    const OnlineOrdersResponseDTO noData = OnlineOrdersResponseDTO::fromJson(Json{{"status", true}});
    EXPECT_FALSE(noData.data.has_value());
    // Unset `data` is written as null rather than left out, and the missing message as an empty
    // text.
    EXPECT_EQ(noData.toJson().dump(), R"({"status":true,"message":"","data":null})");
    EXPECT_THROW(OnlineOrdersResponseDTO::fromJson(Json::parse(R"({"data":[3]})")), JsonReadError);
    EXPECT_THROW(OnlineOrdersResponseDTO::fromJson(Json::parse(R"({"data":{}})")), JsonReadError);

    const char* body = R"({"status":true,"message":"ok","data":[{"proformaInvoiceID":"PI-1","grossBill":250.0,)"
                       R"("PICreationTimeLocal":"2025-03-02 09:05:03","status":"PLACED","deliveryPlatform":"web",)"
                       R"("totalItems":3,"aggregatorOrderID":"","externalOrderID":"E1","SLA":"30","TAT":"12"}]})";
    const OnlineOrdersResponseDTO reply = OnlineOrdersResponseDTO::fromJson(Json::parse(body));
    // Compares text, not values, so `body` must list its keys in the order `toJson` writes them,
    // and 250.0 must keep its ".0".
    EXPECT_EQ(reply.toJson().dump(), body);
    // Unlike the `data` list around it, a single order is tolerant: 3.0 is no whole number and
    // gives -1, "x" gives 0.0.
    const ProformaOrderInfo tolerant = ProformaOrderInfo::fromJson(Json::parse(R"({"totalItems":3.0,"grossBill":"x"})"));
    EXPECT_EQ(tolerant.totalItems, -1);
    EXPECT_EQ(tolerant.grossBill, 0.0);
}

TEST(OnlineOrderRecords, RequestBodies) {
    FetchOnlineOrdersRequest list{"ONLINE_ORDER", "ALL", "2025-03-01", "2025-03-02", QString("PLACED")};
    // The status goes out in lower case: "PLACED" becomes "placed".
    EXPECT_EQ(list.toJson().dump(),
              R"({"PIType":"ONLINE_ORDER","deviceID":"ALL","fromDate":"2025-03-01","toDate":"2025-03-02","status":"placed"})");
    // The optional now holds a value, but an empty one; the key is left out just as it is after
    // `reset()` below.
    list.status = QString();
    EXPECT_EQ(zt_testing::keysOf(list.toJson()), (std::vector<std::string>{"PIType", "deviceID", "fromDate", "toDate"}));
    list.status.reset();
    EXPECT_EQ(list.toJson().size(), 4u);

    EXPECT_EQ(FetchOnlineOrderDetailRequest{"PI-9"}.toJson().dump(), R"({"proformaInvoiceID":"PI-9"})");

    // Filled by position, so reordering the struct's fields would change what each value means.
    // The empty message and empty tracker list are both left out of the body.
    OnlineOrderStatusRequest status{"12", "PI-9", 3, "ACCEPTED", 250.5, {}, Json::array()};
    EXPECT_EQ(status.toJson().dump(),
              R"({"storeID":"12","proformaInvoiceID":"PI-9","productCount":3,"orderStatus":"ACCEPTED","amount":250.5})");
    status.message = "out of stock";
    status.itemTrackerList = Json::parse(R"([{"productID":5,"status":"REJECTED"}])");
    EXPECT_EQ(zt_testing::keysOf(status.toJson()),
              (std::vector<std::string>{"storeID", "proformaInvoiceID", "productCount", "orderStatus", "amount",
                                        "message", "itemTrackerList"}));
    EXPECT_EQ(status.toJson()["itemTrackerList"].dump(), R"([{"productID":5,"status":"REJECTED"}])");

    UrbanpiperItemStatusRequest items;
    items.storeID = 12;
    items.action = "disable";
    items.items = {5, 6};
    // `modifiers` was never filled yet is written as [], unlike the empty list in the status
    // request, which drops its key.
    EXPECT_EQ(items.toJson().dump(), R"({"storeID":12,"action":"disable","items":[5,6],"modifiers":[]})");
}

TEST(OnlineOrderRecords, StatusReplyAndPaymentStatus) {
    // The outer `status` does not stand in for `response`; without that key the optional stays
    // unset.
    EXPECT_FALSE(UpdateOnlineOrderStatusResponse::fromJson(Json::parse(R"({"status":true})")).response.has_value());
    const UpdateOnlineOrderStatusResponse failed =
        UpdateOnlineOrderStatusResponse::fromJson(Json::parse(R"({"response":{"status":"error","message":"Late"}})"));
    ASSERT_TRUE(failed.response.has_value());
    EXPECT_TRUE(failed.response->isError());
    EXPECT_EQ(failed.response->message, "Late");
    // An empty object still counts as a response, but with no "error" status it is not an error.
    EXPECT_FALSE(UpdateOnlineOrderStatusResponse::fromJson(Json::parse(R"({"response":{}})")).response->isError());
    EXPECT_THROW(UpdateOnlineOrderStatusResponse::fromJson(Json::parse(R"({"response":[]})")), JsonReadError);

    // `enumText` gives the name qualified by its type, `enumKey` the upper-case form with
    // underscores; the two are not interchangeable.
    EXPECT_EQ(enumText(PaymentStatus::partiallyPaid), "PaymentStatus.partiallyPaid");
    EXPECT_EQ(enumKey(PaymentStatus::partiallyPaid), "PARTIALLY_PAID");
    EXPECT_EQ(enumKey(PaymentStatus::paid), "PAID");
    EXPECT_EQ(enumKey(PaymentStatus::unpaid), "UNPAID");
}
