/*
 * Checks the requests sent to card terminals and payment services and the many ways their answers
 * are read. Each answer test feeds literal JSON through fromJson and looks at the typed result.
 * How tolerant a reader is depends on the provider and on the kind of answer: some throw on a
 * wrong type, others convert numeric texts, fall back to other keys or take a default. Several
 * tests write a result and read it again to show that the written form is stable. Loosening or
 * tightening one reader to match another would therefore break tests here.
 */
#include <gtest/gtest.h>

#include "zt_core/json/map_parse.h"
#include "zt_core/models/sale/cloud_payment_records.h"
#include "zt_core/models/sale/merchant_transaction_records.h"
#include "zt_core/models/sale/network_device_records.h"
#include "zt_core/models/sale/paytm_records.h"
#include "zt_core/models/sale/pine_labs_records.h"
#include "zt_core/models/sale/razorpay_records.h"
#include "zt_core/models/sale/worldline_records.h"
#include "zt_testing/json_keys.h"

using namespace zt_core;

namespace {

// Parses a literal into the Json that the readers take. A badly formed literal throws at this
// point, before any reader runs.
Json terminalAnswer(const char* text) { return Json::parse(text); }

}  // namespace

TEST(TerminalRequests, WriteTheirKeysInOrder) {
    // The members are filled by position, so reordering them in the struct would silently change
    // what is sent. Store and device ids are numbers here but texts in the cancel request below.
    NetworkDeviceTransactionRequest sale{12, 7, QStringLiteral("1765879200000"), QStringLiteral("1010"),
                                         QStringLiteral("CARD")};
    EXPECT_EQ(sale.toJson().dump(),
              R"({"storeID":12,"deviceID":7,"orderID":"1765879200000","amount":"1010","transactionType":"CARD"})");
    PaytmCancelTransactionRequest cancel;
    cancel.storeID = QStringLiteral("12");
    cancel.deviceID = QStringLiteral("7");
    cancel.merchantTransactionId = QStringLiteral("PT-1");
    cancel.orderID = QStringLiteral("PT-1");
    cancel.amount = QString();  // present but empty: left out like an absent one
    EXPECT_EQ(cancel.toJson().dump(),
              R"({"storeID":"12","deviceID":"7","merchantTransactionId":"PT-1","orderID":"PT-1"})");
    RazorpayTransactionRequest razorpay;
    razorpay.orderID = QStringLiteral("R-1");
    // Only the order id was set, yet each key is written, and the absent mobile number goes out as
    // null. The cancel request above does the opposite and leaves such keys out.
    EXPECT_EQ(zt_testing::keysOf(razorpay.toJson()),
              (std::vector<std::string>{"deviceID", "storeID", "amount", "mobileNumber", "orderID", "paymentType",
                                        "email"}));
    EXPECT_TRUE(razorpay.toJson()["mobileNumber"].is_null());
    MerchantTransactionHistoryRequest history;
    // The page is set before the date, but the date comes first in the output: the order belongs
    // to toJson, not to the caller.
    history.pageNumber = 2;
    history.fromDate = QStringLiteral("2026-12-01");
    EXPECT_EQ(history.toJson().dump(), R"({"fromDate":"2026-12-01","pageNumber":2})");
    const CheckStatusCloudPaymentRequest poll{QStringLiteral("T-1")};
    EXPECT_EQ(poll.toJson().dump(), R"({"transactionID":"T-1"})");
}

// Sale, cancel and void answers are strict: a present value of another type
// fails the whole answer; absent keys take their defaults.
TEST(NetworkDeviceAnswers, AreReadStrictlyExceptTheStatusAnswer) {
    const auto sale = NetworkDeviceTransactionResponse::fromJson(
        terminalAnswer(R"({"status":true,"sourceId":9912,"response":{"responseCode":200}})"));
    EXPECT_TRUE(sale.status);
    // The one softness in this strict answer: a numeric source id is turned into text.
    EXPECT_EQ(sale.sourceId, "9912");
    EXPECT_EQ(sale.response.responseCode, 200);
    // A missing response object becomes a default record, so its fields can be read without a
    // presence check; the price is that 0 can also mean "not sent".
    EXPECT_EQ(NetworkDeviceTransactionResponse::fromJson(Json::object()).response.httpCode, 0);
    // The last text has its fault one level down, and the outer answer still fails as a whole.
    for (const char* bad : {R"({"status":"true"})", R"({"response":[]})", R"({"response":{"httpCode":"200"}})"}) {
        EXPECT_THROW(NetworkDeviceTransactionResponse::fromJson(terminalAnswer(bad)), JsonReadError) << bad;
    }
    // A null counts as absent even under strict reading, so the code is 0 and nothing is thrown.
    EXPECT_EQ(NetworkDeviceCancelTransactionResponse::fromJson(
                  terminalAnswer(R"({"response":{"errorCode":null,"errorMessage":null}})"))
                  .response.errorCode,
              0);

    // The status answer is the lenient one: "1" reads as true and "200" as 200, where the sale
    // answer would throw.
    const auto status = NetworkDevicePaymentStatusResponse::fromJson(terminalAnswer(
        R"({"status":"1","paymentStatus":"approved","response":{"httpCode":"200","amount":12.0,"rrn":4123,"type":"VOID"}})"));
    EXPECT_TRUE(status.status);
    EXPECT_EQ(status.response.httpCode, 200);
    EXPECT_EQ(status.response.amount, 0);  // a number written with a fraction is no whole number
    // Kept as the JSON value it came as. The dump has no quotes, which shows that the number was
    // not turned into text.
    EXPECT_EQ(status.response.rrn.dump(), "4123");
    // A missing error code is -1 here but 0 in the cancel answer, so code that handles both cannot
    // test for one common default.
    EXPECT_EQ(status.response.errorCode, -1);
    // Compares two written forms instead of the source text, because the first reading has already
    // changed "200" into a number.
    EXPECT_EQ(status.toJson().dump(), NetworkDevicePaymentStatusResponse::fromJson(status.toJson()).toJson().dump());
}

// The tolerant search: inner places win, a place is exhausted before the next,
// integers must be whole-number texts, and an empty text is passed over.
TEST(PaytmAnswers, SearchTheirFieldsFromTheInnermostPlaceOut) {
    const auto started = PaytmTransactionResponse::fromJson(terminalAnswer(R"({
        "status": true, "message": "ok", "httpCode": 200.0, "txnId": "top",
        "response": {"httpCode": "201", "body": {"txnId": "", "paytmTransactionId": "inner",
                                                 "resultInfo": {"resultStatus": "PENDING"}}}})"));
    // The inner "201" is a whole-number text and wins. The top-level 200.0 could not have been
    // used anyway, since it carries a fraction.
    EXPECT_EQ(started.httpCode, 201);
    // Within the body the empty txnId is skipped and the next name, paytmTransactionId, is tried
    // there. Only if the body had neither would the outer "top" be taken.
    EXPECT_EQ(started.transactionId, "inner");
    EXPECT_EQ(started.statusText, "PENDING");
    const auto status = PaytmStatusResponse::fromJson(terminalAnswer(R"({"status": false})"));
    EXPECT_EQ(status.paymentStatus, "false");  // the top-level flag's text, with no inner status
    EXPECT_EQ(status.httpCode, 0);
    EXPECT_EQ(PaytmTransactionResponse::fromJson(started.toJson()).toJson().dump(), started.toJson().dump());
    // No whole-number code anywhere reads 0 but says it was not there, so it
    // cannot pass for the success code 0.
    EXPECT_FALSE(started.responseCodeFound);
    // A code with a fraction is as good as none: the value is 0, and the flag is the only sign
    // that this 0 was never sent. Callers must look at the flag before trusting the code.
    const auto real = PaytmTransactionResponse::fromJson(terminalAnswer(R"({"responseCode": 200.0})"));
    EXPECT_EQ(real.responseCode, 0);
    EXPECT_FALSE(real.responseCodeFound);
    // The same field under another key, one level down and as text, is found: "9" gives 9 and sets
    // the flag.
    const auto text = PaytmTransactionResponse::fromJson(terminalAnswer(R"({"response": {"response_code": "9"}})"));
    EXPECT_EQ(text.responseCode, 9);
    EXPECT_TRUE(text.responseCodeFound);
}

TEST(PaytmAnswers, TheRefundAnswerNeedsEveryKeyWithItsType) {
    const Json whole = terminalAnswer(R"({"status":true,"message":"Refunded","resultCode":10,"paymentStatus":"REFUNDED",
        "response":{"head":{"responseTimestamp":1765879200,"signature":"","version":"v1"},
                    "body":{"txnTimestamp":"t","orderId":"O-1","mid":"M","refId":"R-1",
                            "resultInfo":{"resultStatus":"TXN_SUCCESS","resultCode":10,"resultMsg":"ok"},
                            "refundId":1,"txnId":2,"refundAmount":3},
                    "success":true,"httpCode":200}})");
    const auto refund = PaytmVoidTransactionResponse::fromJson(whole);
    EXPECT_EQ(refund.response.body.refId, "R-1");
    // Nothing is converted or dropped: ids and amounts stay numbers, the empty signature stays,
    // and the keys keep their order.
    EXPECT_EQ(refund.toJson().dump(), whole.dump());
    // Each bad answer is a copy of the complete one with a single change, so the exception can
    // only be due to the erased key or to the flag written as text.
    Json missing = whole;
    missing["response"]["body"].erase("refundId");
    Json mistyped = whole;
    mistyped["response"]["success"] = "true";
    for (const Json& bad : {missing, mistyped}) {
        EXPECT_THROW(PaytmVoidTransactionResponse::fromJson(bad), JsonReadError) << bad.dump();
    }
}

TEST(RazorpayAndWorldlineAnswers, ReadTheirShapes) {
    // Four values of the wrong type in one answer and no exception: "true" becomes true, 200.7 is
    // cut to 200, a text in place of the data object leaves data absent, and 7 becomes "7".
    const auto razorpay = RazorpayPaymentResponse::fromJson(
        terminalAnswer(R"({"status":"true","httpCode":200.7,"data":"not an object","paymentStatus":7})"));
    EXPECT_TRUE(razorpay.status);
    EXPECT_EQ(razorpay.httpCode, 200);
    EXPECT_FALSE(razorpay.data.has_value());
    EXPECT_EQ(razorpay.paymentStatus, "7");

    const auto initiated = WorldlineInitiateResponse::fromJson(
        terminalAnswer(R"({"status":true,"httpCode":null,"response":{"urn":41,"invoiceNumber":null}})"));
    // Ends the test if the response is absent, since the next line reads through the optional.
    ASSERT_TRUE(initiated.response.has_value());
    EXPECT_EQ(initiated.response->urn, 41);
    // Here a null code stays absent and does not turn into 0, so callers can tell "no code" from a
    // code of zero.
    EXPECT_FALSE(initiated.httpCode.has_value());
    // The cancel answer keeps "invoiceNumber" as it came; the sale answer needs a text.
    const auto cancelled =
        WorldlineCancelResponse::fromJson(terminalAnswer(R"({"response":{"invoiceNumber":17},"updatedRows":1})"));
    EXPECT_EQ(cancelled.response->invoiceNumber.dump(), "17");
    // The first text is nearly the one the cancel answer has just accepted, so the two readers
    // cannot share one rule for the invoice number.
    for (const char* bad : {R"({"response":{"invoiceNumber":17}})", R"({"status":"yes"})", R"({"httpCode":"200"})"}) {
        EXPECT_THROW(WorldlineInitiateResponse::fromJson(terminalAnswer(bad)), JsonReadError) << bad;
    }
    // The status answer takes a numeric rrn without failing and reads down into the nested
    // add_info object.
    const auto polled = WorldlineStatusResponse::fromJson(
        terminalAnswer(R"({"response":{"status":"SUCCESS","rrn":123,"add_info":{"Tenure":"3"}}})"));
    EXPECT_EQ(polled.response->status, "SUCCESS");
    EXPECT_EQ(polled.response->add_info->Tenure, "3");
    EXPECT_EQ(WorldlineStatusResponse::fromJson(polled.toJson()).toJson().dump(), polled.toJson().dump());
}

TEST(CloudTerminalAnswers, ReadLenientlyWithTheirFallbackKeys) {
    // Some values arrive under second names: "msg" fills the message and "orderId" the order
    // identifier. The status 1 reads as true and the request id 77 as text.
    const auto started = InitiateCloudPaymentResponse::fromJson(
        terminalAnswer(R"({"status":1,"data":{"requestId":77,"responseCode":"200","msg":"sent","orderId":"O"}})"));
    EXPECT_TRUE(started.status);
    ASSERT_TRUE(started.data.has_value());
    EXPECT_EQ(started.data->requestId, "77");
    EXPECT_EQ(started.data->message, "sent");
    EXPECT_EQ(started.data->orderIdentifier, "O");

    const auto status = CheckStatusCloudPaymentResponse::fromJson(terminalAnswer(
        R"({"status":true,"data":[{"id":"4","paymentStatus":"APPROVED",
            "responsePayload":"{\"amount\":\"250\",\"referenceId\":\"R\"}"}, 5, null]})"));
    // The list came with three entries, but 5 and null are no objects and are dropped without
    // failing the answer.
    ASSERT_EQ(status.data.size(), 1u);
    EXPECT_EQ(status.data.front().id, 4);
    // The payload is JSON inside a JSON text, so it needs a second parse, done on request. Its
    // amount "250" is read as the number 250.
    const auto payload = status.data.front().parseResponsePayloadJson();
    ASSERT_TRUE(payload.has_value());
    EXPECT_EQ(payload->amount, 250);
    EXPECT_EQ(payload->referenceId, "R");
    // The item was read from "id" but is written with "ID" as its first key, so the reader takes a
    // spelling that the writer does not use.
    EXPECT_EQ(zt_testing::keysOf(status.data.front().toJson()).front(), "ID");
    CheckStatusCloudPaymentItem unreadable;
    // "[1]" is valid JSON but no object, so the result is empty and nothing is thrown.
    unreadable.responsePayload = QStringLiteral("[1]");
    EXPECT_FALSE(unreadable.parseResponsePayloadJson().has_value());
    // A data value that is no list gives an empty list, the same result as an answer without
    // payments.
    EXPECT_TRUE(CheckStatusCloudPaymentResponse::fromJson(terminalAnswer(R"({"data":"x"})")).data.empty());
}

TEST(WalletHistoryAnswers, KeepTextsEmptyAndFlagsThreeWays) {
    const auto page = MerchantTransactionResponse::fromJson(terminalAnswer(R"({"status":true,
        "data":{"totalNumberOfPages":"3","transactionHistories":[
            {"referenceNumber":"R1","payedAmount":"12.5","credit":"0"},
            {"credit":"maybe","partPayments":[{"amount":2,"isRefunded":"1"}]}]}})"));
    // Both levels are optional and both are read through below. The first test guards the second,
    // so an absent data object is not dereferenced.
    ASSERT_TRUE(page.data && page.data->transactionHistories);
    EXPECT_EQ(page.data->totalNumberOfPages, 3);
    const auto& rows = *page.data->transactionHistories;
    EXPECT_EQ(rows[0].payedAmount, 12.5);
    // Compared as an optional, so that a flag read as false from "0" cannot be confused with a
    // flag that could not be read.
    EXPECT_EQ(rows[0].credit, std::optional<bool>(false));
    // "maybe" is neither yes nor no, which gives the third state: no value.
    EXPECT_FALSE(rows[1].credit.has_value());
    EXPECT_TRUE(rows[1].accountNumber.isEmpty());
    ASSERT_TRUE(rows[1].partPayments.has_value());
    // Part payments follow the same lenient reading, so the text "1" counts as true.
    EXPECT_TRUE(rows[1].partPayments->front().isRefunded);
    EXPECT_FALSE(MerchantTransactionResponse::fromJson(Json::object()).data.has_value());
}

TEST(PineLabsRecordsTest, AnswersReadLenientlyAndTheStatusQuestionKeepsItsKeyOrder) {
    struct Case {
        const char* answer;
        qint64 code;
        const char* message;
        qint64 reference;
        const char* why;
    };
    // A missing number and an unreadable one both become -1, while 0 survives as a real code in
    // the first row. Code that treats -1 as zero would turn a lost answer into that of the
    // approved row.
    const Case cases[] = {
        {R"({"ResponseCode": 0, "ResponseMessage": "APPROVED", "PlutusTransactionReferenceID": 42})", 0, "APPROVED", 42,
         "all there"},
        {R"({})", -1, "", -1, "nothing: -1 and empty texts"},
        {R"({"ResponseCode": "x", "PlutusTransactionReferenceID": null})", -1, "", -1, "unreadable numbers: -1"},
        {R"({"ResponseCode": "7", "PlutusTransactionReferenceID": "12"})", 7, "", 12, "numeric texts read"},
    };
    for (const Case& c : cases) {
        const Json answer = Json::parse(c.answer);
        // The same answer goes through both response types, which have to agree on all three
        // fields. Their common JSON form lets one loop check them.
        for (const auto& read : {PineLabsCardPaymentStatusResponse::fromJson(answer).toJson(),
                                 PineLabsCardPaymentInitiationResponse::fromJson(answer).toJson()}) {
            // The fallback 99 differs from the expected codes, so a key that toJson failed to
            // write shows up as an error and is not mistaken for the default -1.
            EXPECT_EQ(read.value("ResponseCode", qint64(99)), c.code) << c.why;
            EXPECT_EQ(read.value("ResponseMessage", std::string("?")), c.message) << c.why;
            EXPECT_EQ(read.value("PlutusTransactionReferenceID", qint64(99)), c.reference) << c.why;
        }
    }
    PineLabsStatusRequest status;
    status.merchantID = "m";
    status.plutusTransactionReferenceID = "5";
    // Fields never set are still written, as empty texts and in this fixed order, unlike in the
    // Paytm cancel request, which drops empty values.
    EXPECT_EQ(status.toJson().dump(),
              R"({"MerchantID":"m","SecurityToken":"","IMEI":"","UserID":"","MerchantStorePosCode":"","PlutusTransactionReferenceID":"5"})");
    // A further key beyond the three common ones, AdditionalInfo, is carried through reading and
    // writing unchanged.
    const auto round = PineLabsCardPaymentStatusResponse::fromJson(
        Json::parse(R"({"ResponseCode": 0, "ResponseMessage": "OK", "PlutusTransactionReferenceID": 9, "AdditionalInfo": "x"})"));
    EXPECT_EQ(round.toJson().dump(),
              R"({"ResponseCode":0,"ResponseMessage":"OK","PlutusTransactionReferenceID":9,"AdditionalInfo":"x"})");
}
