/*
 * Checks the messages of the tavoro and cloud payment services in both directions. Requests are
 * compared with their exact JSON text, because key order, amounts as text or number, and explicit
 * nulls are all part of what is sent. Replies are read with differing strictness: some throw
 * JsonReadError on a wrong type, while others fall back to a default or to another key. The later
 * tests cover the values a payment history derives from several fields, and how cloud messages
 * compare and print.
 */
#include <gtest/gtest.h>

#include "zt_core/json/json_parse.h"
#include "zt_core/models/sale/cloud_payment_records.h"
#include "zt_core/models/sale/merchant_transaction_records.h"
#include "zt_core/models/session/merchant_data.h"
#include "zt_core/models/tavoro/tavoro_account_requests.h"
#include "zt_core/models/tavoro/tavoro_payment_requests.h"
#include "zt_core/models/tavoro/tavoro_payment_responses.h"

using namespace zt_core;

namespace {

// Lists the keys in the order the object yields them, for checks where the values do not matter.
// The body must be an object, as key() throws on the elements of an array.
std::vector<std::string> keysOf(const Json& body) {
    std::vector<std::string> keys;
    for (auto it = body.begin(); it != body.end(); ++it) keys.push_back(it.key());
    return keys;
}

}  // namespace

// The start bodies send their amount as text with ".0" after a whole amount;
// the status check sends it as a number.
TEST(TavoroRailRequests, WriteTheirKeysInOrderWithTheAmountAsTheServiceTakesIt) {
    // The requests are filled by position, so the order of their members matters as much as the
    // written order. Optional values left unset go out as null, as with the phone number and
    // position of the USSD request, whereas the merchant data request sends its position as 0.0.
    const struct {
        const char* name;
        Json body;
        const char* written;
    } cases[] = {
        {"bank transfer", TavoroBankTransferInitiateRequest{1500, "T-1", "11"}.toJson(),
         R"({"amount":"1500.0","terminalId":"T-1","storeId":"11"})"},
        {"fractional amount", TavoroBankTransferInitiateRequest{12.5, "", "11"}.toJson(),
         R"({"amount":"12.5","terminalId":"","storeId":"11"})"},
        {"status check", TavoroBankXferCheckPaymentRequest{"PR-1", 1500}.toJson(),
         R"({"paymentRequestId":"PR-1","amount":1500.0})"},
        {"USSD", InitiateBankUssdPaymentsRequest{40000, "T-1", ""}.toJson(),
         R"({"amount":"40000.0","terminalId":"T-1","bankPublicId":"","customerPhoneNumber":null,"latitude":null,)"
         R"("longitude":null,"accuracy":null,"appBuildVersion":null})"},
        {"Duro", InitiatePayWithDuroRequest{250, "0801", "11"}.toJson(),
         R"({"amount":"250.0","accountIdentifier":"0801","storeId":"11"})"},
        {"cancel", TavoroCancelPaymentRequest{"EXT-1"}.toJson(), R"({"externalReferenceNumber":"EXT-1"})"},
        {"USSD banks", GetUssdPaymentsBanksRequest{}.toJson(),
         R"({"businessName":"tavoro","latitude":null,"longitude":null,"accuracy":null,"appBuildVersion":null})"},
        {"merchant data", TavoroMerchantDataRequest{}.toJson(), R"({"latitude":0.0,"longitude":0.0,"accuracy":0.0})"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.body.dump(), c.written) << c.name;
}

// A renewal never carries the password, a sign-in never a refresh token; an
// unknown user id or refresh token still goes, as "".
TEST(TavoroRailRequests, TheTokenGrantLeavesOutWhatItsGrantDoesNotUse) {
    const Json signIn = TavoroTokenRequest::passwordGrant("demo", "secret", "D-1").toJson();
    // The sign-in is compared by key list, which would show both a refresh token slipping in and a
    // change of order.
    EXPECT_EQ(keysOf(signIn), (std::vector<std::string>{"grant_type", "username", "password", "deviceId"}));
    EXPECT_EQ(signIn["grant_type"], "password");
    const Json renewal = TavoroTokenRequest::refreshGrant("D-1", "", "").toJson();
    EXPECT_EQ(renewal.dump(), R"({"grant_type":"refresh_token","deviceId":"D-1","user_id":"","refresh_token":""})");
}

TEST(TavoroRailMessages, TheUssdStartNeedsItsAmountsAsNumbers) {
    const auto read = InitiateBankUssdPaymentsResponse::fromJson(
        Json::parse(R"({"responseCode":0,"amount":40000,"fee":0,"tax":0.0,"ussdString":"*737#"})"));
    EXPECT_EQ(read.amount, 40000.0);
    EXPECT_EQ(read.ussdString, "*737#");
    // The first body fails because the amount is text, the second because the fee is missing. A
    // fee of 0 written as a number is fine, as the reply above shows.
    for (const char* bad : {R"({"amount":"40000","fee":0,"tax":0})", R"({"amount":1,"tax":0})"}) {
        EXPECT_THROW(InitiateBankUssdPaymentsResponse::fromJson(Json::parse(bad)), JsonReadError) << bad;
    }
    // The status check is strict: an amount written as a whole number is not a money value.
    EXPECT_THROW(TavoroBankXferCheckPaymentResponse::fromJson(Json::parse(R"({"payedAmount":500})")), JsonReadError);
    EXPECT_EQ(TavoroBankXferCheckPaymentResponse::fromJson(Json::parse(R"({"payedAmount":500.0})")).payedAmount, 500.0);
}

TEST(TavoroRailMessages, ThePartPaymentResolvesWhatTheHistoryShows) {
    // Each resolver takes the first field that is not blank and trims it. The customer name is
    // only spaces, so the depositor " Ada " gives "Ada"; the empty bank name gives way to the
    // account number, and the empty short code to the transaction id.
    const auto part = PartPayment::fromJson(Json::parse(
        R"({"customerName":"   ","depositorName":" Ada ","bankName":"","bankAccountNumber":"0123",)"
        R"("transactionReference":" R-9 ","transactionShortCode":"","transactionId":"TX-1"})"));
    EXPECT_EQ(part.resolvedCustomerName(), std::optional<QString>("Ada"));
    EXPECT_EQ(part.resolvedBank(), std::optional<QString>("0123"));
    EXPECT_EQ(part.resolvedReferenceNumber(), std::optional<QString>("R-9"));
    EXPECT_EQ(part.resolvedShortCode(), std::optional<QString>("TX-1"));
    // With no candidate at all the result is an empty optional, not an empty text.
    EXPECT_FALSE(PartPayment::fromJson(Json::object()).resolvedCustomerName());

    // The same moment as 1796120100000 milliseconds since the epoch, so the first two cases below
    // must resolve to equal times.
    const QDateTime instant = QDateTime::fromString("2026-12-01T10:15:00Z", Qt::ISODate);
    // The millisecond value comes first and may be text, with its fraction cut off. A value of 0
    // counts as absent and hands over to the written date. When that is empty or cannot be parsed,
    // as with "yesterday", there is no date and no error.
    const struct {
        const char* body;
        std::optional<QDateTime> resolved;
    } dates[] = {
        {R"({"transactionDate":0,"transactionDateAndTime":"2026-12-01T10:15:00Z"})", instant.toLocalTime()},
        {R"({"transactionDate":"1796120100000.7"})", QDateTime::fromMSecsSinceEpoch(1796120100000).toLocalTime()},
        {R"({"transactionDate":0,"transactionDateAndTime":""})", std::nullopt},
        {R"({"transactionDateAndTime":"yesterday"})", std::nullopt},
    };
    for (const auto& d : dates) {
        EXPECT_EQ(PartPayment::fromJson(Json::parse(d.body)).resolvedTransactionDate(), d.resolved) << d.body;
    }
}

TEST(TavoroRailMessages, AHistoryEntryReadsItsCreditAndAmountsLeniently) {
    // The credit flag has three states: "1" and true give true, "0" gives false, and an unknown
    // word such as "yes" stays unset so that it is not taken for a debit. Amounts accept numeric
    // text, and "abc" or null leaves them unset.
    const struct {
        const char* body;
        std::optional<bool> credit;
        std::optional<double> payed;
    } cases[] = {
        {R"({"credit":"yes","payedAmount":"12.5"})", std::nullopt, 12.5},
        {R"({"credit":"0","payedAmount":"abc"})", false, std::nullopt},
        {R"({"credit":true,"payedAmount":7})", true, 7.0},
        {R"({"credit":"1","payedAmount":null})", true, std::nullopt},
        {R"({})", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto entry = TransactionHistories::fromJson(Json::parse(c.body));
        EXPECT_EQ(entry.credit, c.credit) << c.body;
        EXPECT_EQ(entry.payedAmount, c.payed) << c.body;
    }
    // Written back in the service's order.
    const auto keys = keysOf(TransactionHistories::fromJson(Json::object()).toJson());
    EXPECT_EQ(keys.front(), "accountNumber");
    EXPECT_EQ(keys[1], "actualAmount");
    EXPECT_EQ(keys.back(), "credit");
    const auto partKeys = keysOf(PartPayment::fromJson(Json::object()).toJson());
    EXPECT_EQ(partKeys[1], "bankName");
    EXPECT_EQ(partKeys.back(), "transactionId");
}

TEST(TavoroRailMessages, MerchantDataWithoutAccountsReadsAndAFlagAsTextDoesNot) {
    const auto bare = MerchantData::fromJson(Json::parse(R"({"userName":"duro.owner"})"));
    // A missing account list stays unset and the record still reads. The two bodies below fail on
    // type alone: a flag given as text and a progress given as an array.
    EXPECT_FALSE(bare.accounts);
    EXPECT_THROW(MerchantData::fromJson(Json::parse(R"({"configuredForDailyAutoWithdrawal":"true"})")), JsonReadError);
    EXPECT_THROW(MerchantData::fromJson(Json::parse(R"({"profileProgress":[1]})")), JsonReadError);
}

// No cloud value is refused for its type: flags are true for "1", integers
// are read from text only when the text is a whole number.
TEST(TavoroRailMessages, TheCloudStartReadsItsFallbackKeysAndLenientCodes) {
    // The order id arrives under "orderId" and the message under "msg", which fill orderIdentifier
    // and message. The missing response code reads as 0.
    const auto started = InitiateCloudPaymentResponse::fromJson(
        Json::parse(R"({"status":"1","data":{"orderId":"ORD-1","msg":"Sent"}})"));
    EXPECT_TRUE(started.status);
    ASSERT_TRUE(started.data);
    EXPECT_EQ(started.data->orderIdentifier, "ORD-1");
    EXPECT_EQ(started.data->message, "Sent");
    EXPECT_EQ(started.data->responseCode, 0);
    // A JSON number is cut to its whole part, so 12.9 gives 12, but the text "12.5" is not a whole
    // number and gives 0.
    const struct {
        const char* code;
        qint64 read;
    } codes[] = {{R"("12")", 12}, {R"("12.5")", 0}, {"12.9", 12}, {"null", 0}};
    for (const auto& c : codes) {
        const auto data = InitiateCloudPaymentData::fromJson(Json::parse(std::string(R"({"responseCode":)") + c.code + "}"));
        EXPECT_EQ(data.responseCode, c.read) << c.code;
    }
    // A null "ID" hands over to "id". This field is more lenient than the response code above: the
    // text "7.5" is cut to 7, while a word gives 0.
    const struct {
        const char* item;
        qint64 id;
    } ids[] = {{R"({"ID":null,"id":"7"})", 7}, {R"({"ID":7.9})", 7}, {R"({"ID":"seven"})", 0}, {R"({"ID":"7.5"})", 7}};
    for (const auto& c : ids) {
        EXPECT_EQ(CheckStatusCloudPaymentItem::fromJson(Json::parse(c.item)).id, c.id) << c.item;
    }
}

// The status item compares and shows only what tells payments apart.
TEST(TavoroRailMessages, TheCloudMessagesCompareAndShowThemselves) {
    const auto a = CheckStatusCloudPaymentItem::fromJson(
        Json::parse(R"({"ID":3,"orderID":"O-1","transactionID":"T-1","paymentStatus":"PENDING","remarks":"x"})"));
    // Remarks take no part in the comparison, so the changed copy is still equal. The payment mode
    // does, although toString() leaves it out.
    auto b = a;
    b.remarks = "y";
    EXPECT_EQ(a, b);
    b.paymentMode = "CARD";
    EXPECT_NE(a, b);
    EXPECT_EQ(a.toString(), "CheckStatusCloudPaymentItem(id: 3, orderID: O-1, transactionID: T-1, paymentStatus: PENDING)");

    // The request and its nested payment data each hold their own amount and transaction id.
    // Setting the outer id leaves the inner one empty, as the printed text below shows.
    InitiateCloudPaymentRequest request;
    request.amount = 250;
    request.transactionID = "1765950000000";
    request.paymentData.amount = 250;
    // The text opens with PaymentTransaction, not with the name of the class. Only the start is
    // compared, so fields printed later are not fixed here.
    EXPECT_TRUE(request.toString().startsWith("PaymentTransaction(amount: 250.0, deviceSerialNumber: , paymentData: {"));
    EXPECT_TRUE(request.paymentData.toString().startsWith("PaymentData(chainId: , transactionId: , isProcessed: false"));
    EXPECT_EQ(CancelCloudPaymentRequest{"O-1"}.toString(), "CancelCloudPaymentRequest(transactionID: O-1)");
    EXPECT_EQ(CancelCloudPaymentRequest{"O-1"}, CancelCloudPaymentRequest{"O-1"});
}
