/*
 * Checks the replies of the tavoro service for sign-in, transfers, cancellation, status, balance,
 * export and device validation. Each reply is read with fromJson, and many are written back and
 * compared as exact text. The readers differ on purpose-bearing points: numbers may come as text
 * in some replies but make others throw, and a missing response code is -1 in several of them but
 * unset in the status check. Equality, hashing and printing are covered where a record offers
 * them.
 */
#include <gtest/gtest.h>

#include "zt_core/models/tavoro/tavoro_account_responses.h"
#include "zt_core/models/tavoro/tavoro_device_validation_response.h"
#include "zt_core/models/tavoro/tavoro_payment_responses.h"
#include "zt_core/models/tavoro/tavoro_token_response.h"

using namespace zt_core;

// The grant is read from "access_token" and "refresh_token" and written back
// as "token" and "refreshToken", last; two grants of other tokens compare equal.
TEST(TavoroRecords, TheTokenGrantReadsAndWritesItsOwnKeysAndComparesWithoutTheTokens) {
    const auto grant = TavoroTokenResponse::fromJson(Json::parse(
        R"({"responseCode":0,"message":"ok","access_token":"A-1","serviceCode":"S","refresh_token":"R-1",
            "deviceValidation":{"type":"SMS","property":null}})"));
    EXPECT_EQ(grant.token, "A-1");
    EXPECT_EQ(grant.refreshToken, "R-1");
    EXPECT_EQ(grant.deviceValidation.type, QString("SMS"));
    // A null property is read as unset and written back as null, so the key does not disappear.
    EXPECT_FALSE(grant.deviceValidation.property);
    EXPECT_EQ(grant.toJson().dump(),
              R"({"responseCode":0,"message":"ok","serviceCode":"S","deviceValidation":{"type":"SMS","property":null},)"
              R"("token":"A-1","refreshToken":"R-1"})");
    // Both tokens change and the grants remain equal; only the service code makes them differ.
    // Code that must notice a renewed token therefore has to compare the tokens itself.
    auto other = grant;
    other.token = "A-2";
    other.refreshToken = "R-2";
    EXPECT_EQ(other, grant);
    other.serviceCode = "T";
    EXPECT_NE(other, grant);

    // A refused grant reads without error; its token is empty and its code -1 when absent.
    const auto refused = TavoroTokenResponse::fromJson(Json::parse(R"({"message":"Invalid","access_token":""})"));
    EXPECT_TRUE(refused.token.isEmpty());
    EXPECT_EQ(refused.responseCode, -1);
    // The reply has no "deviceValidation", which gives a default one instead of an error.
    EXPECT_EQ(refused.deviceValidation, DeviceValidation{});
}

TEST(TavoroRecords, TheStartRepliesReadTolerantlyAndTheExpiryOnlyAsAWholeNumber) {
    struct Case {
        const char* expiry;  // JSON
        qint64 read;
    };
    // The expiry is accepted as a whole number or as the text of one. Anything else gives -1 and
    // does not throw, even "1.7e12", whose value is whole.
    const Case cases[] = {
        {"1798761600000", 1798761600000}, {"\"1798761600000\"", 1798761600000},
        {"1.7e12", -1},  // an exponent is not a whole number
        {"1798761600000.5", -1}, {"null", -1},
    };
    for (const Case& c : cases) {
        // The other fields mix text and numbers on purpose: "0", "50" and "1" are read as a code,
        // a fee and a flag, so one odd expiry does not spoil the rest of the reply.
        const auto reply = TavoroBankTransferInitiateResponse::fromJson(
            Json::parse(std::string(R"({"responseCode":"0","fee":"50","tax":3.75,"success":"1","expiryDate":)") +
                        c.expiry + "}"));
        EXPECT_EQ(reply.expiryDate, c.read) << c.expiry;
        EXPECT_EQ(reply.responseCode, 0);
        EXPECT_EQ(reply.fee, 50.0);
        EXPECT_EQ(reply.tax, 3.75);
        EXPECT_TRUE(reply.success);
    }
    const auto bare = TavoroBankTransferInitiateResponse::fromJson(Json::object());
    // A missing code reads as -1 and not as 0, so an empty reply cannot be confused with one that
    // really carried the code 0.
    EXPECT_EQ(bare.responseCode, -1);
    EXPECT_EQ(bare.toJson().begin().key(), "requestId");

    const auto cancel = TavoroCancelPaymentResponse::fromJson(Json::parse(R"({"responseCode":0,"success":"1"})"));
    EXPECT_TRUE(cancel.success);
    // The flag "1" is written back as true, and the absent request id and message go out as empty
    // texts.
    EXPECT_EQ(cancel.toJson().dump(), R"({"requestId":"","responseCode":0,"message":"","success":true})");
}

TEST(TavoroRecords, TheStatusCheckKeepsItsTransactionsAndLeavesOutAnAbsentList) {
    const auto paid = TavoroBankXferCheckPaymentResponse::fromJson(Json::parse(
        R"({"responseCode":413,"message":"Paid","payedAmount":500.0,"transactions":[
            {"transactionId":"T-1","shortCode":"S-1","customerName":"Ada","amount":500.0,"processedBy":{"id":4}},
            {"transactionId":"T-2"}]})"));
    EXPECT_EQ(paid.responseCode, 413);
    // The list is optional, so its presence is asserted before it is dereferenced, and its size
    // before its first element is read.
    ASSERT_TRUE(paid.transactions);
    ASSERT_EQ(paid.transactions->size(), 2u);
    EXPECT_EQ(paid.transactions->front().shortCode, QString("S-1"));
    // This part is kept as the JSON it came as, with no record of its own, so whatever it holds is
    // preserved.
    EXPECT_EQ(paid.transactions->front().processedBy, Json::parse(R"({"id":4})"));
    EXPECT_EQ(paid.toJson()["transactions"][0]["amount"], 500.0);

    // An absent list is left out of the written text altogether, not written as null or as an
    // empty array. The response code is optional here as well, so it stays unset where the
    // transfer reply would give -1.
    const auto pending = TavoroBankXferCheckPaymentResponse::fromJson(Json::parse(R"({"paymentStatus":"PENDING"})"));
    EXPECT_FALSE(pending.transactions);
    EXPECT_FALSE(pending.toJson().contains("transactions"));
    EXPECT_FALSE(pending.responseCode);
}

TEST(TavoroRecords, TheBalanceReadsANumberOrItsTextAndNamesItsFields) {
    struct Case {
        const char* available;  // JSON
        double read;
    };
    // Numbers, whole or fractional, and numeric text are accepted; text that is not a number gives
    // 0 without an error.
    for (const Case& c : {Case{"100.25", 100.25}, Case{"\"100.25\"", 100.25}, Case{"\"abc\"", 0}, Case{"7", 7}}) {
        const auto balance = GetAccountBalanceResponse::fromJson(
            Json::parse(std::string(R"({"accountId":"A-1","availableBalance":)") + c.available + "}"));
        EXPECT_EQ(balance.availableBalance, c.read) << c.available;
    }
    const auto a = GetAccountBalanceResponse::fromJson(Json::parse(R"({"accountId":"A-1","onHoldBalance":2})"));
    auto b = a;
    EXPECT_EQ(a, b);
    // Equal balances must have equal hashes, or Qt's hash containers would fail to find a stored
    // one. A field added to the hash must therefore also count in the comparison.
    EXPECT_EQ(qHash(a), qHash(b));
    b.onHoldBalance = 3;
    EXPECT_NE(a, b);
    // Amounts print with a ".0" even when whole, and the balance missing from this reply shows as
    // 0.0.
    EXPECT_EQ(a.toString(),
              "GetAccountBalanceResponse(accountId: A-1, externalAccountId: , availableBalance: 0.0, onHoldBalance: 2.0)");

    // An export that produced no file still reads normally: the path is empty, the message is kept
    // and the missing code becomes -1.
    const auto failed = ExportTransactionHistoryResponse::fromJson(Json::parse(R"({"path":"","message":"No data"})"));
    EXPECT_TRUE(failed.path.isEmpty());
    EXPECT_EQ(failed.toJson().dump(), R"({"requestId":"","path":"","responseCode":-1,"message":"No data"})");
}

// A confirmed device answers code 0, which may come as 0.0; a code written as
// text makes the answer unreadable rather than a guess.
TEST(TavoroRecords, TheDeviceValidationCodeIsAJsonNumberCutToAWholeOne) {
    struct Case {
        const char* body;
        qint64 code;  // ignored when the answer is unreadable
        bool readable;
    };
    // A fraction is cut off, so 7.9 gives 7, and 0.0 counts as 0. Null and a missing key both give
    // -1, while the text "0" makes the whole answer throw.
    const Case cases[] = {
        {R"({"responseCode":0,"message":"ok"})", 0, true},
        {R"({"responseCode":0.0})", 0, true},  // read as text it gave -1: a success taken for a failure
        {R"({"responseCode":7.9})", 7, true},
        {R"({"responseCode":null})", -1, true},
        {R"({})", -1, true},
        {R"({"responseCode":"0"})", 0, false},
    };
    for (const Case& c : cases) {
        // Unreadable cases end here, because there is no record whose code could be compared.
        if (!c.readable) {
            EXPECT_THROW(TavoroDeviceValidationResponse::fromJson(Json::parse(c.body)), JsonReadError) << c.body;
            continue;
        }
        EXPECT_EQ(TavoroDeviceValidationResponse::fromJson(Json::parse(c.body)).responseCode, c.code) << c.body;
    }
    // The message is absent from the reply but still written, between the code and the service
    // code.
    EXPECT_EQ(TavoroDeviceValidationResponse::fromJson(Json::parse(R"({"responseCode":0,"serviceCode":"S"})"))
                  .toJson()
                  .dump(),
              R"({"responseCode":0,"message":"","serviceCode":"S"})");
}
