/*
 * Checks how server replies about sales orders are read and written back: the reply to a creation,
 * its summary, tracker and combo records, and the order list. Tables of bodies show which shapes
 * are accepted and which throw JsonReadError. Round trips then fill each written key with a value
 * of its own, read the record again and compare the text, so a key that is lost, swapped or
 * changed in type is noticed. Unreadable or absent integers tend to become -1, which matters to
 * code that tests ids.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zt_core/models/sales_order/sales_order_list_response_dto.h"
#include "zt_core/models/sales_order/sales_order_response.h"
#include "zt_testing/json_keys.h"

using namespace zt_core;

namespace {

// Both arguments are raw JSON text pasted into the body, so a caller can put null or an object
// where a list belongs. The text is parsed at once, so a malformed fragment throws here and not in
// the reader under test.
Json serverOrderBody(const std::string& detail, const std::string& summary = R"({"ID":5})") {
    return Json::parse(R"({"data":{"salesOrderSummary":[)" + summary + R"(],"salesOrderDetail":)" + detail +
                       R"(,"salesOrderFulfillmentTrackerArray":[]}})");
}

// A copy of the object with every value replaced by one of its kind, so a
// round trip shows each key keeps its value.
Json serverRecordFilled(const Json& written) {
    Json out = Json::object();
    // The counter moves on with each key, so no two keys get the same value and two swapped fields
    // would show.
    qint64 n = 1;
    for (auto it = written.begin(); it != written.end(); ++it, ++n) {
        // Integers must be tested first, because is_number is true for them too and would turn
        // them into fractions.
        if (it.value().is_number_integer()) {
            out[it.key()] = n;
        } else if (it.value().is_number()) {
            // A quarter is exact in binary and keeps the number from looking like an integer when
            // it is written.
            out[it.key()] = double(n) + 0.25;
        } else if (it.value().is_string()) {
            out[it.key()] = "v" + std::to_string(n);
        } else {
            // Null, lists and objects all become a one element list, which fits fields that carry
            // free JSON.
            out[it.key()] = Json::array({n});
        }
    }
    return out;
}

}  // namespace

TEST(SalesOrderServerRecords, CreationReplyShapes) {
    struct Case {
        const char* what;
        std::string body;
        bool fails;
        size_t lines;
    };
    // A reply needs data as an object with a summary list and a tracker list. The detail list may
    // be absent or null, and a list of exactly one null counts as no lines, while two nulls fail.
    // Null modifiers on a line are accepted, but an object in their place is not.
    const Case cases[] = {
        {"one null line", serverOrderBody("[null]").dump(), false, 0},
        {"two null lines", serverOrderBody("[null, null]").dump(), true, 0},
        {"lines null", serverOrderBody("null").dump(), false, 0},
        {"lines absent", R"({"data":{"salesOrderSummary":[],"salesOrderFulfillmentTrackerArray":[]}})", false, 0},
        {"two lines", serverOrderBody(R"([{"ID":1},{"ID":2}])").dump(), false, 2},
        {"lines an object", serverOrderBody("{}").dump(), true, 0},
        {"no data", R"({})", true, 0},
        {"data a list", R"({"data":[]})", true, 0},
        {"no summary", R"({"data":{"salesOrderFulfillmentTrackerArray":[]}})", true, 0},
        {"no tracker", R"({"data":{"salesOrderSummary":[]}})", true, 0},
        {"tracker element not an object",
         R"({"data":{"salesOrderSummary":[],"salesOrderFulfillmentTrackerArray":[1]}})", true, 0},
        {"line modifiers null", serverOrderBody(R"([{"modifiers":null}])").dump(), false, 1},
        {"line modifiers an object", serverOrderBody(R"([{"modifiers":{}}])").dump(), true, 0},
        {"line combo element a number", serverOrderBody(R"([{"comboProductsList":[1]}])").dump(), true, 0},
        {"line combo components", serverOrderBody(R"([{"comboProductsList":[{"staffID":3}]}])").dump(), false, 1},
        {"otp not an object", R"({"data":{"salesOrderSummary":[],"salesOrderFulfillmentTrackerArray":[]},)"
                              R"("customerOtpVerificationResponse":"1234"})",
         true, 0},
    };
    for (const Case& c : cases) {
        // The line count matters only for bodies that can be read, so failing cases leave the loop
        // early.
        if (c.fails) {
            EXPECT_THROW(SalesOrderResponse::fromJson(Json::parse(c.body)), JsonReadError) << c.what;
            continue;
        }
        const SalesOrderResponse reply = SalesOrderResponse::fromJson(Json::parse(c.body));
        EXPECT_EQ(reply.data.salesOrderDetail.size(), c.lines) << c.what;
        EXPECT_FALSE(reply.customerOtpVerificationResponse.has_value()) << c.what;
    }
    const SalesOrderResponse withOtp = SalesOrderResponse::fromJson(
        Json::parse(R"({"data":{"salesOrderSummary":[],"salesOrderFulfillmentTrackerArray":[]},)"
                    R"("customerOtpVerificationResponse":{"otp":1234,"phone":"99"}})"));
    ASSERT_TRUE(withOtp.customerOtpVerificationResponse.has_value());
    // The code arrives as the number 1234 and is kept as text.
    EXPECT_EQ(withOtp.customerOtpVerificationResponse->otp, "1234");
}

TEST(SalesOrderServerRecords, SummaryReadsTolerantlyAndWritesItsHundredAndTwelveKeys) {
    const SalesOrderSummaryDto summary = SalesOrderSummaryDto::fromJson(Json::parse(
        R"({"ID":12.0,"netBill":"12.50","storeID":"7","name":"Asha","phone":"99","dummy5":{"a":[1]},"grossBill":null})"));
    // An integer field takes 12 or a text like "7", but not 12.0: a floating number gives -1 even
    // when it has no fraction. The amounts accept the text "12.50", and null reads as 0.
    EXPECT_EQ(summary.ID, -1);
    EXPECT_EQ(summary.netBill, 12.5);
    EXPECT_EQ(summary.storeID, 7);
    EXPECT_EQ(summary.grossBill, 0.0);
    const Json written = summary.toJson();
    const std::vector<std::string> keys = zt_testing::keysOf(written);
    ASSERT_EQ(keys.size(), 112u);
    EXPECT_EQ(keys.front(), "ID");
    EXPECT_EQ(keys.back(), "isRealTime");
    // Keys such as name and phone are in the input but are not part of the written record, so
    // reading and writing a reply does not return them.
    EXPECT_FALSE(written.contains("name"));
    EXPECT_FALSE(written.contains("phone"));
    EXPECT_FALSE(written.contains("Status"));
    // channelID was not in the input and goes out as -1, an absent text as "", and dummy5 passes
    // through unchanged whatever its shape.
    EXPECT_EQ(written["channelID"].dump(), "-1");
    EXPECT_EQ(written["dummy5"].dump(), R"({"a":[1]})");
    EXPECT_EQ(written["salesOrderID"].dump(), R"("")");

    const Json filled = serverRecordFilled(written);
    // Comparing the dumps checks order and number kind too, which comparing the JSON values would
    // not fully do.
    EXPECT_EQ(SalesOrderSummaryDto::fromJson(filled).toJson().dump(), filled.dump());
}

TEST(SalesOrderServerRecords, TrackerAndComboRoundTrip) {
    const SalesOrderFulfillmentTrackerDto row =
        SalesOrderFulfillmentTrackerDto::fromJson(Json::parse(R"({"productValue":"99.5","fulfillmentID":7})"));
    // An absent quantity is -1, not 0, so it must not be added up unchecked. The numeric
    // fulfilment id 7 becomes the text "7".
    EXPECT_EQ(row.quantity, -1);
    EXPECT_EQ(row.productValue, 99.5);
    EXPECT_EQ(row.fulfillmentID, "7");
    const Json trackerOut = row.toJson();
    EXPECT_EQ(trackerOut["quantity"].dump(), "-1");
    const std::vector<std::string> trackerKeys = zt_testing::keysOf(trackerOut);
    ASSERT_EQ(trackerKeys.size(), 86u);
    EXPECT_EQ(trackerKeys.back(), "bundleName");
    const Json trackerFilled = serverRecordFilled(trackerOut);
    EXPECT_EQ(SalesOrderFulfillmentTrackerDto::fromJson(trackerFilled).toJson().dump(), trackerFilled.dump());

    // The integer rule of the summary holds here as well: 3.0 gives -1 and 3 gives 3.
    EXPECT_EQ(ComboProductDto::fromJson(Json::parse(R"({"staffID":3.0})")).staffID, -1);
    EXPECT_EQ(ComboProductDto::fromJson(Json::parse(R"({"staffID":3})")).staffID, 3);
    // A default record writes its full set of keys, so it can serve as the pattern for the filled
    // copy.
    const Json comboOut = ComboProductDto{}.toJson();
    const std::vector<std::string> comboKeys = zt_testing::keysOf(comboOut);
    ASSERT_EQ(comboKeys.size(), 35u);
    EXPECT_EQ(comboKeys.front(), "ID");
    EXPECT_EQ(comboKeys.back(), "dummy6");
    const Json comboFilled = serverRecordFilled(comboOut);
    EXPECT_EQ(ComboProductDto::fromJson(comboFilled).toJson().dump(), comboFilled.dump());
}

TEST(SalesOrderServerRecords, ListReply) {
    struct Case {
        const char* body;
        bool fails;
        size_t orders;
    };
    // The list reply may lack data or have it null, but an element that is null fails. status must
    // be a boolean and message a text. Date and time fields reject numbers and booleans yet accept
    // null or a text that is no date, while amounts and names of the wrong kind are tolerated.
    const Case cases[] = {
        {R"({})", false, 0},
        {R"({"data":null,"status":null})", false, 0},
        {R"({"status":true,"message":"ok","data":[{"ID":4},{"ID":"5"}]})", false, 2},
        {R"({"status":"true"})", true, 0},
        {R"({"message":1})", true, 0},
        {R"({"data":{}})", true, 0},
        {R"({"data":[null]})", true, 0},
        {R"({"data":[{"posDate":20250302}]})", true, 0},
        {R"({"data":[{"salesOrderLogTimeUTC":true}]})", true, 0},
        {R"({"data":[{"posDate":"not a date","samvatTime":null}]})", false, 1},
        {R"({"data":[{"netBill":[1],"fullname":5,"Status":{}}]})", false, 1},
    };
    for (const Case& c : cases) {
        if (c.fails) {
            EXPECT_THROW(SalesOrderListResponseDto::fromJson(Json::parse(c.body)), JsonReadError) << c.body;
        } else {
            EXPECT_EQ(SalesOrderListResponseDto::fromJson(Json::parse(c.body)).data.size(), c.orders) << c.body;
        }
    }
    const SalesOrderListResponseDto list =
        SalesOrderListResponseDto::fromJson(Json::parse(R"({"status":false,"data":[{"ID":"5"},{"ID":5.0}]})"));
    // Comparing with an optional that holds false tells a status of false apart from one that was
    // not sent.
    EXPECT_EQ(list.status, std::optional<bool>(false));
    EXPECT_EQ(list.data[0].ID, 5);
    // The text "5" is read as 5, but the floating 5.0 gives -1, so two ids that look equal in the
    // reply end up different.
    EXPECT_EQ(list.data[1].ID, -1);
}
