/*
 * Checks the reading and writing of a range of order answers: taxes and charges, remarks, payment
 * settings, messages, refunds, search, invoices and the order reply. Each test feeds literal JSON
 * to fromJson and compares fields, thrown errors or the output of toJson. The answers do not share
 * one rule for bad input, so a list, flag or number that one tolerates can make another throw
 * JsonReadError. Tables of cases print the body on failure, which tells which row broke.
 */
#include <gtest/gtest.h>

#include "zt_core/models/order/answers/global_remark_response.h"
#include "zt_core/models/order/answers/order_refund_response.h"
#include "zt_core/models/order/answers/order_response.h"
#include "zt_core/models/order/answers/order_search_response.h"
#include "zt_core/models/order/answers/payment_config_response.h"
#include "zt_core/models/order/answers/send_order_message_response.h"
#include "zt_core/models/order/answers/tax_charge_response.h"
#include "zt_core/models/order/answers/unicommerce_generate_easy_ecom_invoice_response.h"
#include "zt_core/models/order/answers/view_invoice_response.h"
#include "zt_testing/json_keys.h"

using namespace zt_core;

namespace {

using zt_testing::keysOf;

}  // namespace

// The input gives only a few fields per record, in mixed forms, to show both the conversions and
// the defaults that are written for the rest.
TEST(TaxChargeResponse, ReadsBothListsAndWritesThemBack) {
    const TaxChargeResponse r = TaxChargeResponse::fromJson(Json::parse(R"({
        "taxList": [{"taxID": 1, "taxName": "CGST", "taxPercentage": 5, "isIGST": "0", "isAssignedToStore": 1},
                    {"taxID": 2, "taxName": "IGST", "taxPercentage": 2.5, "isIGST": 1}],
        "chargeList": [{"additionalChargeID": 8, "name": "Packing", "value": "12.5", "taxIDs": "1,2",
                        "isAssignedToStore": 0}]})"));
    ASSERT_EQ(r.taxList.size(), 2u);
    EXPECT_EQ(r.taxList[0].taxPercentage, 5.0);
    // isIGST stays a number, read from "0" as 0 and from 1 as 1.
    EXPECT_EQ(r.taxList[0].isIGST, 0);
    EXPECT_EQ(r.taxList[1].isIGST, 1);
    ASSERT_EQ(r.chargeList.size(), 1u);
    // A charge value may be quoted, unlike a tax percentage, which the next test requires to be a
    // real number.
    EXPECT_EQ(r.chargeList[0].value, 12.5);
    EXPECT_EQ(r.chargeList[0].taxIDs, "1,2");
    EXPECT_EQ(r.chargeList[0].isAssignedToStore, 0);

    const Json written = r.toJson();
    EXPECT_EQ(keysOf(written), (std::vector<std::string>{"taxList", "chargeList"}));
    // Unset fields are written as well: five keys went in and 20 come out, or 22 for a charge.
    // Adding a field to either record means changing these counts.
    EXPECT_EQ(written["taxList"][0].size(), 20u);
    EXPECT_EQ(written["chargeList"][0].size(), 22u);
    EXPECT_EQ(keysOf(written["taxList"][0]).front(), "taxID");
    EXPECT_EQ(keysOf(written["taxList"][0]).back(), "parentTaxName");
    // The rate was sent as the whole number 5. An equality check would not tell 5 from 5.0, so the
    // stored number type is tested directly.
    EXPECT_TRUE(written["taxList"][0]["taxPercentage"].is_number_float());
    EXPECT_EQ(TaxChargeResponse::fromJson(written).toJson(), written);
}

// Both lists are required, and null or an object does not count as a list. A rate that is absent,
// null or quoted throws instead of defaulting to 0, so one bad tax rejects the charges too.
TEST(TaxChargeResponse, ARateThatIsNotANumberOrAMissingListFailsTheWholeAnswer) {
    for (const char* body : {
             R"({"taxList": [{"taxID": 1}], "chargeList": []})",
             R"({"taxList": [{"taxPercentage": null}], "chargeList": []})",
             R"({"taxList": [{"taxPercentage": "5"}], "chargeList": []})",
             R"({"taxList": [], "chargeList": null})",
             R"({"chargeList": []})",
             R"({"taxList": {}, "chargeList": []})",
         }) {
        EXPECT_THROW(TaxChargeResponse::fromJson(Json::parse(body)), JsonReadError) << body;
    }
    // Empty lists are valid; only their absence or a wrong kind is refused.
    EXPECT_NO_THROW(TaxChargeResponse::fromJson(Json::parse(R"({"taxList": [], "chargeList": []})")));
}

// Two source lists are joined into data, with the order remarks in front. One remark plus two
// cancel reasons gives three entries, so the reasons start at index 1 here and at index 0 when
// data is absent.
TEST(GlobalRemarkResponse, OrderRemarksComeFirstThenTheCancelReasons) {
    const GlobalRemarkResponse both = GlobalRemarkResponse::fromJson(Json::parse(R"({"status": true,
        "data": [{"ID": 1, "remark": "Less spicy", "remarkType": "ORDER", "isActive": 1}],
        "urbanpiperCancelRemarks": [{"ID": "7", "remark": "Out of stock"}, {"ID": 8, "remark": "Closed"}]})"));
    ASSERT_EQ(both.data.size(), 3u);
    EXPECT_EQ(both.data[0].remark, "Less spicy");
    EXPECT_EQ(both.data[1].id, 7);
    EXPECT_EQ(both.data[2].remark, "Closed");

    const GlobalRemarkResponse onlyCancel = GlobalRemarkResponse::fromJson(
        Json::parse(R"({"status": false, "urbanpiperCancelRemarks": [{"remark": "a"}, {"remark": "b"}]})"));
    ASSERT_EQ(onlyCancel.data.size(), 2u);
    EXPECT_EQ(onlyCancel.data[0].id, -1);
    EXPECT_TRUE(GlobalRemarkResponse::fromJson(Json::parse(R"({"status": true, "data": null})")).data.empty());

    // status must be a true JSON boolean here: 1 and "true" both throw, and so does leaving it
    // out.
    for (const char* body : {R"({})", R"({"status": null})", R"({"status": 1})", R"({"status": "true"})",
                             R"({"status": true, "data": {"ID": 1}})"}) {
        EXPECT_THROW(GlobalRemarkResponse::fromJson(Json::parse(body)), JsonReadError) << body;
    }
}

TEST(PaymentConfigResponse, DataMustBeAList) {
    const PaymentConfigResponse r = PaymentConfigResponse::fromJson(Json::parse(R"({"status": 1,
        "data": [{"ID": 3, "storeID": "12", "paymentMode": "CARD", "paymentAggregator": "PINELABS",
                  "aggregatorID": 998, "isActive": "1"}]})"));
    // This answer accepts the number 1 as true, where GlobalRemarkResponse throws.
    EXPECT_TRUE(r.status);
    ASSERT_EQ(r.data.size(), 1u);
    EXPECT_EQ(r.data[0].storeID, 12);
    // Aggregator ids are text fields, so the number 998 is kept as "998" and an absent one is
    // empty.
    EXPECT_EQ(r.data[0].aggregatorID, "998");
    EXPECT_TRUE(r.data[0].isActive);
    EXPECT_EQ(r.data[0].aggregatorID5, "");

    // EXPECT_THROW cannot look at the message, hence the explicit try. FAIL reports the error and
    // leaves the test at once, so the line after the catch does not run in that case.
    try {
        PaymentConfigResponse::fromJson(Json::parse(R"({"status": true})"));
        FAIL() << "a missing list was accepted";
    } catch (const JsonReadError& e) {
        // The match is exact, spaces included, so rewording the error breaks this test.
        EXPECT_STREQ(e.what(), "Expected List<PaymentConfigDTO> Data is null from key : data");
    }
    EXPECT_THROW(PaymentConfigResponse::fromJson(Json::parse(R"({"data": {"ID": 3}})")), JsonReadError);
}

// An absent phone and an unreadable one are kept apart. No phone, null or 98.5 gives -1, while
// text that is not a number, such as "98-765", gives an empty optional. 9876543210 does not fit in
// 32 bits, which is why the field is a qint64.
TEST(SendOrderMessageResponse, PhoneAndDebugInfo) {
    const struct {
        const char* body;
        std::optional<qint64> phone;
    } cases[] = {
        {R"({"phone": "98765"})", 98765}, {R"({"phone": "98-765"})", std::nullopt}, {R"({})", -1},
        {R"({"phone": null})", -1},       {R"({"phone": 9876543210})", 9876543210},  {R"({"phone": 98.5})", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SendOrderMessageResponse::fromJson(Json::parse(c.body)).phone, c.phone) << c.body;
    }

    const SendOrderMessageResponse r = SendOrderMessageResponse::fromJson(Json::parse(R"({"message": "Invalid number",
        "status": false, "debug": {"status": "1", "messageID": 42, "remarks": "DND"}, "phone": "98-765",
        "url": "https://x.test/i/1"})"));
    EXPECT_EQ(r.message, "Invalid number");
    ASSERT_TRUE(r.debug);
    EXPECT_TRUE(r.debug->status);
    EXPECT_EQ(r.debug->messageID, "42");
    // The unreadable phone is written as null. Reading that null again would give -1, so this
    // value does not survive a round trip.
    EXPECT_EQ(r.toJson(), Json::parse(R"({"message": "Invalid number", "status": false,
        "debug": {"status": true, "messageID": "42", "remarks": "DND"}, "phone": null, "url": "https://x.test/i/1"})"));
    EXPECT_TRUE(SendOrderMessageResponse::fromJson(Json::object()).toJson()["debug"].is_null());
    EXPECT_THROW(SendOrderMessageResponse::fromJson(Json::parse(R"({"debug": [1]})")), JsonReadError);
}

// orderId may come as a number and is turned into text, but a numeric invoiceNumber throws. The
// report has to be an object, though an empty one is enough.
TEST(OrderRefundResponse, TheReportIsRequiredAndTheInvoiceNumberMustBeText) {
    const OrderRefundResponse r = OrderRefundResponse::fromJson(Json::parse(R"({"orderUpdationReport":
        {"status": "REFUNDED", "orderId": 981, "PUT_ORDER_SCHEMA": 1, "PUT_ORDER_VALID": "1"},
        "invoiceNumber": "RF-12"})"));
    EXPECT_EQ(r.orderUpdationReport.orderId, "981");
    EXPECT_EQ(r.orderUpdationReport.putOrderValid, 1);
    EXPECT_EQ(r.invoiceNumber, "RF-12");
    // invoiceNumber was read above yet is missing from the expected output: toJson writes the
    // report alone.
    EXPECT_EQ(r.toJson(), Json::parse(R"({"orderUpdationReport":
        {"status": "REFUNDED", "orderId": "981", "PUT_ORDER_SCHEMA": 1, "PUT_ORDER_VALID": 1}})"));

    // A null invoice number is allowed and reads as empty text; only a value of another kind is an
    // error.
    EXPECT_EQ(OrderRefundResponse::fromJson(Json::parse(R"({"orderUpdationReport": {}, "invoiceNumber": null})"))
                  .invoiceNumber,
              "");
    for (const char* body : {R"({})", R"({"orderUpdationReport": null})", R"({"orderUpdationReport": []})",
                             R"({"orderUpdationReport": {}, "invoiceNumber": 12})"}) {
        EXPECT_THROW(OrderRefundResponse::fromJson(Json::parse(body)), JsonReadError) << body;
    }
}

TEST(OrderSearchResponse, ReadsSuggestionsAndWritesTheCapitalisedKeys) {
    const OrderSearchResponse r = OrderSearchResponse::fromJson(Json::parse(R"({"status": true, "data": [
        {"storeID": 3, "customersIDs": "41", "orderID": "A", "orderCreationTimeLocal": "2026-12-01 10:00:00",
         "paymentStatus": "PAID", "grossBill": "99.5"}]})"));
    ASSERT_EQ(r.data.size(), 1u);
    EXPECT_EQ(r.data[0].customersIDs, 41);
    EXPECT_EQ(r.data[0].grossBill, 99.5);
    const Json written = r.toJson();
    // Reading uses orderID, orderCreationTimeLocal and paymentStatus, whereas writing capitalises
    // those three and leaves the others as they were. The order changes as well, with customersIDs
    // moving from second to last.
    EXPECT_EQ(keysOf(written["data"][0]), (std::vector<std::string>{"storeID", "OrderID", "OrderCreationTimeLocal",
                                                                    "PaymentStatus", "grossBill", "customersIDs"}));
    EXPECT_EQ(written["data"][0]["OrderID"], "A");

    // An empty list means no matches and is accepted; a missing or null list throws.
    EXPECT_TRUE(OrderSearchResponse::fromJson(Json::parse(R"({"data": []})")).data.empty());
    EXPECT_THROW(OrderSearchResponse::fromJson(Json::parse(R"({"status": true})")), JsonReadError);
    EXPECT_THROW(OrderSearchResponse::fromJson(Json::parse(R"({"data": null})")), JsonReadError);
}

TEST(ViewInvoiceResponse, ReadsTheAddress) {
    EXPECT_EQ(ViewInvoiceResponse::fromJson(Json::parse(R"({"status": true, "url": "https://x.test/inv/9"})")).url,
              "https://x.test/inv/9");
    EXPECT_EQ(ViewInvoiceResponse::fromJson(Json::object()).url, "");
}

// The link is cut out of plain text, not parsed as JSON. The key must be followed by a colon and a
// quote with no space between, the link must be non-empty and closed by a quote, and text that
// begins with the key itself, with no brace before it, gives no link.
TEST(UnicommerceGenerateEasyEcomInvoiceResponse, FindsTheInvoiceLinkInTheMarketplaceText) {
    const struct {
        // A raw literal placed here becomes a JSON string, so the braces inside it are just
        // characters of the server's text.
        Json serverResponse;
        std::optional<QString> link;
    } cases[] = {
        {R"({"easyecom_invoice":"https://m.test/L.pdf","other":"x"})", QString("https://m.test/L.pdf")},
        {R"({"a":1,"easyecom_invoice":"L2"})", QString("L2")},
        {R"({"easyecom_invoice": "spaced"})", std::nullopt},  // not the exact pattern
        {R"(the word easyecom_invoice alone)", std::nullopt},
        {R"({"easyecom_invoice":""})", std::nullopt},
        {R"({"easyecom_invoice":"unclosed)", std::nullopt},
        {R"("easyecom_invoice":"atStart")", std::nullopt},
        {R"({"invoice":"L"})", std::nullopt},
        {"", std::nullopt},
        {nullptr, std::nullopt},
    };
    for (const auto& c : cases) {
        Json body = Json::object();
        // The null row leaves the key out of the body entirely, which covers an answer with no
        // serverResponse.
        if (!c.serverResponse.is_null()) body["serverResponse"] = c.serverResponse;
        const auto r = UnicommerceGenerateEasyEcomInvoiceResponse::fromJson(body);
        EXPECT_EQ(r.invoicePdfUrl(), c.link) << body.dump();
    }
    // A reply that is not text is still kept, here the number 12 as "12".
    EXPECT_EQ(UnicommerceGenerateEasyEcomInvoiceResponse::fromJson(Json::parse(R"({"serverResponse": 12})")).serverResponse,
              "12");
}

// The job and timing records of the order reply.
TEST(OrderReplyRecords, JobsAndTimingReadTheirDefaultsAndWriteThemBack) {
    const JobDTO job = JobDTO::fromJson(Json::parse(R"({"queue": "orders"})"));
    EXPECT_EQ(job.delay, -1);
    // Comparing the dumped text pins the key order and the number format, which a comparison of
    // Json values might let pass.
    EXPECT_EQ(job.toJson().dump(), R"({"queue":"orders","delay":-1})");

    const PerformanceDTO performance = PerformanceDTO::fromJson(Json::parse(R"({"executionTime": "12.5"})"));
    EXPECT_EQ(performance.executionTime, 12.5);
    EXPECT_EQ(performance.toJson().dump(), R"({"executionTime":12.5,"queryCount":-1})");

    const OrderResponse reply = OrderResponse::fromJson(Json::parse(R"({"targetJob": null})"));
    EXPECT_FALSE(reply.targetJob);
    const Json written = reply.toJson();
    // An absent job must be written as a key holding null, not dropped. The assert comes first so
    // that a missing key ends the test before the lookup.
    ASSERT_TRUE(written.contains("targetJob"));
    EXPECT_TRUE(written["targetJob"].is_null());
}
