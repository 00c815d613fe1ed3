/*
 * Checks how the answer to an order is read into OrderResponse and written back as JSON. Most
 * tests call fromJson and toJson directly on literals, for defaults, key order, values of unusual
 * kinds and values that must make the whole read fail. One test builds the local answer for an
 * order saved offline. The last group posts through safeApiCall to a scripted server, where a
 * JsonReadError from the reader ends up as a failed call with code 555.
 */
#include <gtest/gtest.h>

#include "network_test_support.h"
#include "zt_core/models/order/answers/order_response.h"
#include "zt_core/network/http_client.h"
#include "zt_core/network/safe_api_call.h"
#include "zt_testing/test_support.h"
#include "zt_testing/json_keys.h"

using namespace zt_core;
using namespace zt_core::testing;

namespace {

using zt_testing::keysOf;

Json body(const char* text) {
    return Json::parse(text);
}

// A booked sale as the back office answers it (trimmed to what the terminal
// reads plus a few of the kept collections).
const char* kBookedSale = R"({
  "setLoyalty": 0, "isNewCustomer": 1,
  "orderCreationReport": {"status": "SUCCESS", "posDate": "2026-12-15", "orderId": "7-12-1001",
                          "billSettledTimeLocal": "2026-12-15 10:02:03", "timezone": "Asia/Kolkata"},
  "updateQuantity": [{"variantID": 44, "inventory": "9", "inventoryCost": 12.5, "batchID": 3, "costPrice": "10",
                      "newQuantity": 8}],
  "invoiceNumber": "INV-0042",
  "orderModArray": [{"m": 1}],
  "prodQuantArray": {"44": 8},
  "batchArray": {"3": {"qty": 8}},
  "prodListArray": [44],
  "yieldTransactionID": "17", "chainID": 7,
  "orderSummary": {"storeID": 12, "orderID": "7-12-1001", "netBill": "218.64", "discountTotalValue": 10,
                   "taxes": 21.36, "grossBill": 240.0, "payableAmount": 240, "cashTendered": 500,
                   "changeAmount": 260, "Status": "ORST_DELIVERED", "customersIDs": [5, 6],
                   "couponCodes": ["WELCOME"]},
  "orderPayment": [{"orderID": "7-12-1001", "amount": 240, "paymentType": "PAYMENT_CASH", "partyID": 0,
                    "manualEntry": false, "paymentBatchID": 2}],
  "orderAccounting": [{"orderID": 1001, "accountID": 3, "debit": 240, "credit": 0, "dummy3": {"x": 1}}],
  "finalCustArray": [{"id": 5}],
  "checkLoyalty": 1,
  "productsList": [{"productID": 44, "quantityOrdered": 2, "productName": "Masala tea", "taxes": []}],
  "reservationLists": {"any": "thing"},
  "eventMessage": "booked",
  "performance": {"executionTime": 0.25, "queryCount": 31},
  "orderTrackerJob": {"queue": "orders", "delay": 0}
})";

}  // namespace

TEST(OrderResponseReading, AnEmptyAnswerTakesEveryDefault) {
    const OrderResponse r = OrderResponse::fromJson(Json::object());
    // -1 marks a number that was not given, which keeps it apart from a real 0 such as the
    // setLoyalty of the booked sale.
    EXPECT_EQ(r.setLoyalty, -1);
    EXPECT_EQ(r.yieldTransactionID, -1);
    EXPECT_EQ(r.chainID, -1);
    EXPECT_EQ(r.checkLoyalty, -1);
    EXPECT_FALSE(r.isNewCustomer);
    EXPECT_EQ(r.invoiceNumber, "");
    EXPECT_EQ(r.eventMessage, "");
    EXPECT_FALSE(r.orderCreationReport);
    EXPECT_FALSE(r.orderSummary);
    EXPECT_FALSE(r.performance);
    EXPECT_FALSE(r.orderTrackerJob || r.globalOrderJob || r.targetJob);
    EXPECT_FALSE(r.updateQuantity || r.orderPayment || r.orderAccounting || r.productsList);
    EXPECT_FALSE(r.prodQuantArray);
    EXPECT_FALSE(r.prodListArray);
    // This field is a plain Json value and not an optional, so a missing key shows as JSON null.
    EXPECT_TRUE(r.reservationLists.is_null());
    EXPECT_FALSE(r.isOfflineSaved());

    // The never-read collections are empty, not null, and so is what is written back.
    const Json out = r.toJson();
    // The kind matters as well: batchArray is written as an object, while the four keys below are
    // written as arrays.
    EXPECT_EQ(out["batchArray"], Json::object());
    for (const char* key :
         {"finalCustArray", "customerCreditArray", "generalLedgerDispatch", "inventoryAssetMappingArray"}) {
        EXPECT_EQ(out[key], Json::array()) << key;
    }
    // Missing records and lists that are read keep their key and get null, unlike the empty
    // collections above.
    for (const char* key : {"orderCreationReport", "updateQuantity", "orderSummary", "prodQuantArray", "prodListArray",
                            "orderPayment", "productsList", "membershipGUIDs", "targetJob"}) {
        EXPECT_TRUE(out[key].is_null()) << key;
    }
}

TEST(OrderResponseReading, WritesAllKeysInTheirOrder) {
    // The comparison covers order as well as presence: a key that is moved, lost or added fails
    // it.
    const std::vector<std::string> expected = {"setLoyalty",
                                               "isNewCustomer",
                                               "orderCreationReport",
                                               "updateQuantity",
                                               "invoiceNumber",
                                               "updateProdBatchQuantity",
                                               "orderModArray",
                                               "getOldModQuantity",
                                               "prodQuantArray",
                                               "batchArray",
                                               "prodListArray",
                                               "yieldTransactionID",
                                               "chainID",
                                               "orderSummary",
                                               "orderPayment",
                                               "orderAccounting",
                                               "finalCustArray",
                                               "checkLoyalty",
                                               "productsList",
                                               "reservationLists",
                                               "membershipGUIDs",
                                               "creditNotesGenerated",
                                               "customerCreditArray",
                                               "generalLedgerDispatch",
                                               "inventoryAssetMappingArray",
                                               "giftVoucherDLF",
                                               "eventMessage",
                                               "unblockCoupons",
                                               "unblockVouchers",
                                               "performance",
                                               "orderTrackerJob",
                                               "globalOrderJob",
                                               "targetJob"};
    EXPECT_EQ(keysOf(OrderResponse::fromJson(body(kBookedSale)).toJson()), expected);
    // A record that was never filled has to write the same keys in the same order, so the layout
    // does not depend on the content.
    EXPECT_EQ(keysOf(OrderResponse().toJson()), expected);

    const Json summary = OrderSummaryDTO::fromJson(Json::object()).toJson();
    // Has to stop the test on a mismatch, since the lines below index into the key list.
    ASSERT_EQ(summary.size(), 47u);
    const std::vector<std::string> summaryHead = {"storeID",  "orderID",  "currencyCode", "timezone",
                                                  "userName", "deviceID", "netBill"};
    const std::vector<std::string> summaryKeys = keysOf(summary);
    // The long key list is checked at its head, at one place in the middle and at its end.
    // Together with the count of 47 this catches a key added or lost; two neighbours swapped
    // elsewhere would still pass.
    EXPECT_EQ(std::vector<std::string>(summaryKeys.begin(), summaryKeys.begin() + 7), summaryHead);
    // The JSON key has a capital S, while the field is called status. A key put in or taken out
    // ahead of it moves it off index 33.
    EXPECT_EQ(summaryKeys[33], "Status");
    EXPECT_EQ(summaryKeys.back(), "IRNNumber");
    EXPECT_EQ(OrderPaymentDTO().toJson().size(), 25u);
    EXPECT_EQ(keysOf(OrderAccountingDTO().toJson()).back(), "dummy6");
    EXPECT_EQ(keysOf(OrderCreationReportDTO().toJson()),
              (std::vector<std::string>{"status", "posDate", "orderId", "billSettledTimeLocal", "timezone"}));
}

TEST(OrderResponseReading, ABookedSaleReadsWhatTheSavingFlowNeeds) {
    const OrderResponse r = OrderResponse::fromJson(body(kBookedSale));
    EXPECT_TRUE(r.isNewCustomer);
    EXPECT_EQ(r.invoiceNumber, "INV-0042");
    // The answer holds the text "17"; a text with a whole number in it reads as that number.
    EXPECT_EQ(r.yieldTransactionID, 17);
    ASSERT_TRUE(r.orderCreationReport);
    EXPECT_EQ(r.orderCreationReport->status, "SUCCESS");
    EXPECT_EQ(r.orderCreationReport->billSettledTimeLocal, "2026-12-15 10:02:03");
    ASSERT_TRUE(r.orderSummary);
    // Sent as the text "218.64", while grossBill comes as a number; amounts are accepted in both
    // forms.
    EXPECT_DOUBLE_EQ(r.orderSummary->netBill, 218.64);
    EXPECT_DOUBLE_EQ(r.orderSummary->grossBill, 240.0);
    EXPECT_EQ(r.orderSummary->changeAmount, 260.0);
    EXPECT_EQ(r.orderSummary->status, "ORST_DELIVERED");
    // Customer IDs and coupon codes are kept as the JSON they came in, without being turned into
    // records.
    EXPECT_EQ(r.orderSummary->customersIDs, Json::parse("[5, 6]"));
    EXPECT_EQ(r.orderSummary->couponCodes, Json::parse(R"(["WELCOME"])"));
    // Keys the answer leaves out are still read, with their defaults.
    EXPECT_EQ(r.orderSummary->userName, "");
    EXPECT_EQ(r.orderSummary->deviceID, -1);
    EXPECT_EQ(r.orderSummary->rounding, 0.0);

    ASSERT_TRUE(r.orderPayment && r.orderPayment->size() == 1);
    const OrderPaymentDTO& payment = r.orderPayment->front();
    EXPECT_EQ(payment.orderID, -1);  // a textual order id does not read as a number
    // The answer has the JSON value false, but this field is a text, so it holds the spelled-out
    // word and is written back as one.
    EXPECT_EQ(payment.manualEntry, "false");
    EXPECT_EQ(payment.amount, 240.0);
    ASSERT_TRUE(r.orderAccounting);
    EXPECT_EQ(r.orderAccounting->front().dummy3, Json::parse(R"({"x": 1})"));
    EXPECT_TRUE(r.orderAccounting->front().dummy1.is_null());
    ASSERT_TRUE(r.updateQuantity);
    // Another number sent as text: "9" becomes 9.
    EXPECT_EQ(r.updateQuantity->front().inventory, 9);
    ASSERT_TRUE(r.productsList);
    EXPECT_EQ(r.productsList->front().productName, "Masala tea");
    ASSERT_TRUE(r.performance);
    EXPECT_EQ(r.performance->queryCount, 31);
    EXPECT_EQ(r.orderTrackerJob->queue, "orders");
    EXPECT_FALSE(r.globalOrderJob);
    EXPECT_EQ(r.reservationLists, Json::parse(R"({"any": "thing"})"));
    EXPECT_EQ(r.orderModArray, Json::parse(R"([{"m": 1}])"));

    // The collections the terminal does not take come back empty.
    const Json out = r.toJson();
    EXPECT_EQ(out["batchArray"], Json::object());
    EXPECT_EQ(out["finalCustArray"], Json::array());
    // Written as a number although it arrived as a text, so the output is a settled form of the
    // answer and not a copy of it.
    EXPECT_EQ(out["orderSummary"]["netBill"], 218.64);
    EXPECT_EQ(out["orderSummary"]["Status"], "ORST_DELIVERED");
    EXPECT_EQ(out["orderPayment"][0]["manualEntry"], "false");
    // Reading what was written gives the same record again.
    EXPECT_EQ(OrderResponse::fromJson(out).toJson(), out);
}

TEST(OrderResponseReading, TolerantValues) {
    struct Case {
        const char* json;
        qint64 setLoyalty;
        bool isNewCustomer;
    };
    // setLoyalty takes an integer or a text that holds one once trimmed, so " 4 " gives 4, but 1.0
    // and true fall back to -1. isNewCustomer is true for true, 1 and "1"; the text "TRUE" and the
    // number 2 give false. No value here makes the read fail.
    const std::vector<Case> cases = {
        {R"({"setLoyalty": 1.0, "isNewCustomer": "TRUE"})", -1, false},
        {R"({"setLoyalty": "1", "isNewCustomer": 1})", 1, true},
        {R"({"setLoyalty": " 4 ", "isNewCustomer": "1"})", 4, true},
        {R"({"setLoyalty": true, "isNewCustomer": true})", -1, true},
        {R"({"setLoyalty": null, "isNewCustomer": 2})", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const OrderResponse r = OrderResponse::fromJson(body(c.json));
        EXPECT_EQ(r.setLoyalty, c.setLoyalty);
        EXPECT_EQ(r.isNewCustomer, c.isNewCustomer);
    }
}

TEST(OrderResponseReading, QuantityMapAndProductListGoThroughTheTruncatingReader) {
    // These two fields are read more loosely than setLoyalty: a fraction is cut towards zero, so
    // 2.9 gives 2 and -2.9 gives -2, not -3. A blank text, "x", null and true give -1.
    const OrderResponse r = OrderResponse::fromJson(body(R"({
        "prodQuantArray": {"12": "3", "13": 2.9, "14": " ", "15": null, "16": "x", "17": -2.9},
        "prodListArray": [1, "2", 3.7, null, true]})"));
    ASSERT_TRUE(r.prodQuantArray);
    // The map is held as a list of pairs, so the comparison also fixes that entries keep the order
    // of the answer.
    const std::vector<std::pair<QString, qint64>> expected = {{"12", 3},  {"13", 2},  {"14", -1},
                                                              {"15", -1}, {"16", -1}, {"17", -2}};
    EXPECT_EQ(*r.prodQuantArray, expected);
    ASSERT_TRUE(r.prodListArray);
    // Unreadable entries become -1 and are not dropped: five values in, five out, each at its old
    // position.
    EXPECT_EQ(*r.prodListArray, (std::vector<qint64>{1, 2, 3, -1, -1}));
    EXPECT_EQ(r.toJson()["prodQuantArray"], Json::parse(R"({"12":3,"13":2,"14":-1,"15":-1,"16":-1,"17":-2})"));
    EXPECT_EQ(r.toJson()["prodListArray"], Json::parse("[1, 2, 3, -1, -1]"));
}

TEST(OrderResponseReading, NestedValuesOfTheWrongKindFailTheWholeAnswer) {
    const std::vector<const char*> failing = {
        R"({"orderSummary": []})",
        R"({"orderSummary": "none"})",
        R"({"orderCreationReport": [{"status": "SUCCESS"}]})",
        R"({"orderPayment": "cash"})",
        R"({"orderPayment": [1]})",
        R"({"orderAccounting": {"debit": 1}})",
        R"({"updateQuantity": [null]})",
        R"({"productsList": [{"productID": 1, "taxes": "none"}]})",
        R"({"prodQuantArray": [1, 2]})",
        R"({"prodListArray": {"a": 1}})",
        R"({"orderModArray": "x"})",
        R"({"performance": 3})",
        R"({"targetJob": []})",
    };
    for (const char* json : failing) {
        SCOPED_TRACE(json);
        EXPECT_THROW(OrderResponse::fromJson(body(json)), JsonReadError);
    }
    // Null is no value: the record stays empty, nothing fails.
    const OrderResponse r = OrderResponse::fromJson(
        body(R"({"orderSummary": null, "orderPayment": null, "prodQuantArray": null, "batchArray": 5})"));
    // The same literal has batchArray set to 5 and still reads without a throw: that key is never
    // read, so its kind does not matter.
    EXPECT_FALSE(r.orderSummary);
    EXPECT_FALSE(r.orderPayment);
    EXPECT_FALSE(r.prodQuantArray);
}

TEST(OrderResponseOffline, TheLocalAnswerCarriesOnlyWhatTheTerminalKnows) {
    // Every field gets its own recognisable value, so that a mix-up between two of them shows in
    // the checks below.
    OfflineSavedOrder order;
    order.orderId = "7-12-1002";
    order.posDate = "2026-12-15";
    order.billSettledTimeLocal = "2026-12-15 11:00:00";
    order.timezone = "Asia/Kolkata";
    order.invoiceNumber = "INV-0043";
    order.billingUsername = "Asha";
    order.orderCreationTimeLocal = "2026-12-15 10:59:58";
    order.netBill = 100;
    order.discountTotal = 5;
    order.taxes = 9.5;
    order.total = 104.5;

    const OrderResponse r = OrderResponse::offlineSaved(order);
    EXPECT_TRUE(r.isOfflineSaved());
    ASSERT_TRUE(r.orderCreationReport);
    const Json report = r.orderCreationReport->toJson();
    // Compares the whole object, so a sixth key in the report would fail the test too.
    EXPECT_EQ(report, Json::parse(R"({"status": "OFFLINE_SAVED", "posDate": "2026-12-15", "orderId": "7-12-1002",
        "billSettledTimeLocal": "2026-12-15 11:00:00", "timezone": "Asia/Kolkata"})"));
    EXPECT_EQ(r.invoiceNumber, "INV-0043");
    ASSERT_TRUE(r.orderSummary);
    // The single total of the saved order fills both grossBill and payableAmount.
    EXPECT_EQ(r.orderSummary->grossBill, 104.5);
    EXPECT_EQ(r.orderSummary->payableAmount, 104.5);

    // The summary writes the ten fields it was given; every other one is null.
    const Json summary = r.orderSummary->toJson();
    // Some names change on the way: discountTotal is written as discountTotalValue, and total
    // appears under two keys. The invoice number and the settling time are not among the ten; they
    // sit on the answer and in its report.
    const Json given = Json::parse(R"({"orderID": "7-12-1002", "timezone": "Asia/Kolkata", "netBill": 100.0,
        "billingUsername": "Asha", "discountTotalValue": 5.0, "taxes": 9.5, "grossBill": 104.5,
        "payableAmount": 104.5, "posDate": "2026-12-15", "orderCreationTimeLocal": "2026-12-15 10:59:58"})");
    for (auto it = summary.begin(); it != summary.end(); ++it) {
        if (given.contains(it.key())) {
            EXPECT_EQ(it.value(), given[it.key()]) << it.key();
        } else {
            // An amount that was not given must be null and not 0 or -1, so it cannot be taken for
            // a known value. A summary read from an empty object differs here: its deviceID is -1.
            EXPECT_TRUE(it.value().is_null()) << it.key();
        }
    }
    // The payments are not made up locally; the list stays absent instead of being empty.
    EXPECT_FALSE(r.orderPayment);
    EXPECT_EQ(r.setLoyalty, -1);
}

namespace {

// Offers a parser table with a single entry, so OrderResponse is the one record type that can be
// read through it.
class OrderApi : public ParserProviderMixin {
public:
    OrderApi() {
        auto table = std::make_shared<ParserTable>();
        table->add<OrderResponse>(&OrderResponse::fromJson);
        table_ = table;
    }

protected:
    std::shared_ptr<const ParserTable> parserTable() const override { return table_; }

private:
    std::shared_ptr<const ParserTable> table_;
};

// Sends an order through the real client and reads the scripted answer with the parser from
// OrderApi. The client takes its address from the server, so the server has to be declared first.
class OrderResponseCall : public ::testing::Test {
protected:
    BaseResponse<OrderResponse> post(int status, QByteArray answer) {
        // Both values are copied into the script, which the server keeps after post() has
        // returned.
        server.setScript([status, answer](const ReceivedRequest&) {
            ScriptedReply r;
            r.status = status;
            r.body = answer;
            return r;
        });
        return zt_testing::await(safeApiCall<OrderResponse>(
            client.post(QStringLiteral("v1/merchant/12/order"), Json{{"orderID", "7-12-1001"}}), api));
    }

    LogCapture capture;
    ScriptedHttpServer server{[](const ReceivedRequest&) { return ScriptedReply{}; }};
    HttpClient client{HttpBaseOptions{server.baseUrl(), {}, {}}};
    OrderApi api;
};

}  // namespace

TEST_F(OrderResponseCall, ABookedSaleArrivesParsed) {
    const auto r = post(201, kBookedSale);
    ASSERT_TRUE(r.succeeded);
    EXPECT_EQ(r.data->invoiceNumber, "INV-0042");
    ASSERT_TRUE(r.data->orderSummary);
    EXPECT_EQ(r.data->orderSummary->grossBill, 240.0);
    // The server sees the path with its leading slash, although post() is given it without one;
    // the slash at the end of the base supplies it.
    EXPECT_EQ(server.received().front().target, "/v1/merchant/12/order");
}

TEST_F(OrderResponseCall, ASummaryThatIsAListFailsTheCallWith555) {
    const auto r = post(200, R"({"invoiceNumber": "INV-1", "orderSummary": []})");
    ASSERT_FALSE(r.succeeded);
    ASSERT_TRUE(r.errorResponse);
    EXPECT_EQ(r.errorResponse->errorCode, 555);
    // The text of the reader's exception has to reach the caller, and it has to name the key that
    // could not be read.
    EXPECT_TRUE(r.errorResponse->message.contains("orderSummary")) << r.errorResponse->message.toStdString();
    // The invoice number was readable, but a failed call must not hand out a half-read order.
    EXPECT_FALSE(r.data);
}

TEST_F(OrderResponseCall, AnEmptyAnswerOfStatus204IsNoOrderAndFails) {
    // No record can be made of "no content": the saving flow must not take it for a booked sale.
    const auto r = post(204, "");
    ASSERT_FALSE(r.succeeded);
    // The same code as for a summary of the wrong kind, so a caller has to go by `succeeded` and
    // cannot tell the two apart by the number.
    EXPECT_EQ(r.errorResponse->errorCode, 555);
}
