/*
 * Pins down the JSON bodies sent to two kinds of payment terminal, the conversion of a due amount
 * to minor units, and the masking of credentials in log output. The cases for the first terminal
 * build on one helper, whose default merchant, token and device values reappear in the expected
 * JSON and in the secrets searched for. The logging case goes through the shared log engine, so it
 * resets the engine before installing its collecting strategy and again once its two lines are
 * written.
 */
#include <gtest/gtest.h>

#include "zt_core/models/sale/payment_configurations.h"
#include "zt_core/models/sale/pine_labs_transaction_request.h"
#include "zt_core/models/sale/world_line_transaction_request.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_testing/log_capture.h"
#include "zt_testing/test_support.h"

using namespace zt_core;

namespace {

PineLabsTransactionRequest sale(double amountDue, const QString& merchantID = "M-4471",
                                const QString& token = "tok-9f8e7d6c") {
    PineLabsTransactionRequest r;
    r.transactionNumber = "1765780000000";
    r.allowedPaymentMode = "1";
    // The product can miss the whole number in binary floating point: 19.99 * 100 gives
    // 1998.9999999999998, which toJson must turn into 1999.
    r.amount = amountDue * 100;  // as the adapters pass it
    r.userID = "cashier1";
    r.merchantID = merchantID;
    r.securityToken = token;
    r.imei = "IMEI-55";
    r.merchantStorePosCode = "POS-2";
    return r;
}

// Every event as one line of message, tag and context.
QString logText(const zt_testing::CollectingStrategy& logs) {
    QString text;
    for (const auto& e : logs.events) {
        text += e.message + " " + e.tag + " " + QString::fromStdString(e.context.dump()) + "\n";
    }
    return text;
}

}  // namespace

TEST(SalePineLabsRequest, WritesTheTenKeysInOrder) {
    EXPECT_EQ(sale(123.45).toJson().dump(),
              R"({"TransactionNumber":"1765780000000","SequenceNumber":99,"AllowedPaymentMode":"1",)"
              R"("Amount":12345.0,"UserID":"cashier1","MerchantID":"M-4471","SecurityToken":"tok-9f8e7d6c",)"
              R"("IMEI":"IMEI-55","MerchantStorePosCode":"POS-2","autoCancelDurationInMinutes":1})");
    // An empty merchant ID is still written as an empty string; a dropped key would read back as
    // null and fail here.
    EXPECT_EQ(sale(10, "", "").toJson()["MerchantID"], "");
}

TEST(SalePineLabsRequest, AmountGoesAsWholeMinorUnits) {
    struct Case {
        double due;
        double sent;
    };
    // The products err on both sides: 0.29 * 100 falls just below 29 and 0.07 * 100 just above 7,
    // so neither truncating nor rounding up would satisfy every row.
    for (const Case& c : {Case{19.99, 1999}, Case{0.29, 29}, Case{1.15, 115}, Case{123.45, 12345}, Case{0.07, 7}}) {
        const Json body = sale(c.due).toJson();
        EXPECT_EQ(body["Amount"].get<double>(), c.sent) << c.due;
        // minorUnits takes the due amount before scaling, while the request's amount field already
        // holds the scaled product.
        EXPECT_EQ(PineLabsTransactionRequest::minorUnits(c.due), c.sent) << c.due;
    }
    // The amount stays a floating-point JSON number, so the body text carries ".0".
    EXPECT_EQ(sale(19.99).toJson()["Amount"].dump(), "1999.0");
}

TEST(SalePineLabsRequest, VoidRequestIsASaleRequestOfTheGivenValues) {
    // The amount argument is already in minor units: 1999 goes in and 1999.0 comes out, with no
    // second scaling.
    const auto v = PineLabsTransactionRequest::pineLabsVoidPaymentRequest("10", "IMEI-55", "M-4471", "POS-2",
                                                                         "tok-9f8e7d6c", 1999, "17657", "cashier1");
    EXPECT_EQ(v.sequenceNumber, 99);
    EXPECT_EQ(v.autoCancelDurationInMinutes, 1);
    EXPECT_EQ(v.allowedPaymentMode, "10");
    EXPECT_EQ(v.toJson()["Amount"], 1999.0);
}

TEST(SalePineLabsRequest, CredentialsNeverReachALogLine) {
    auto& engine = zt_logging::LogEngine::instance();
    engine.resetForTesting();
    auto collect = std::make_shared<zt_testing::CollectingStrategy>();
    zt_testing::await(engine.initialize("rodi", "test", zt_logging::LogContext::object(), {collect}));

    const PineLabsTransactionRequest request = sale(19.99);
    PaymentConfigurations config;
    config.paymentAggregator = "PINELABS";
    config.aggregatorID = "M-4471";
    config.aggregatorID2 = "tok-9f8e7d6c";
    config.aggregatorID3 = "agg-three-secret";
    config.aggregatorID4 = "agg-four-secret";
    config.aggregatorID5 = "agg-five-secret";

    // The request reaches the log by two routes, its text form in the message and its log JSON in
    // the context, and both must mask.
    zt_testing::await(engine.log(zt_logging::LogLevel::info, "Sending " + request.toString(), "PineLabs",
                                 zt_logging::LogContext{{"body", request.toLogJson()}}));
    zt_testing::await(engine.log(zt_logging::LogLevel::info, "Using " + config.toString(), "PineLabs"));
    engine.resetForTesting();
    // The events can still be read after the reset because the test holds its own shared pointer
    // to the strategy.
    const QString text = logText(*collect);

    EXPECT_TRUE(text.contains("Sending PineLabsTransactionRequest"));
    // Proves that a masked context was captured; without it the absence checks below would also
    // pass on an empty log.
    EXPECT_TRUE(text.contains("\"MerchantID\":\"***\""));
    for (const char* secret : {"M-4471", "tok-9f8e7d6c", "agg-three-secret", "agg-four-secret", "agg-five-secret"}) {
        EXPECT_FALSE(text.contains(secret)) << secret << " reached the log:\n" << text.toStdString();
    }
}

TEST(SaleWorldLineRequest, WritesTheFiveKeysWithTheAmountAsText) {
    // A whole amount keeps one decimal as text, so 250 becomes "250.0".
    WorldLineTransactionRequest r{"", 8, 31, WorldLineTransactionRequest::amountText(250), ""};
    EXPECT_EQ(r.toJson().dump(), R"({"orderID":"","storeID":8,"deviceID":31,"amount":"250.0","paymentType":""})");
    EXPECT_EQ(WorldLineTransactionRequest::amountText(19.99), "19.99");
}
