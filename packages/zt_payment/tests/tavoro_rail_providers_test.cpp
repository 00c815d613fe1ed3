/*
 * Drives the payment providers directly, with no bloc between, and compares the TxnResource they
 * return and the request bodies they send with expected values. A test scripts the reply of one
 * endpoint through serviceAnswers or cloudAnswers; that reply stays in force for later requests
 * until office->clearFaults(), after which the simulator answers by itself again. A result holds
 * either an outcome, which may itself be a TransactionError, or an Error, and the tests keep these
 * two apart. The last test stands alone: it steps GetBanksCubit through its states with a delay
 * that the test releases.
 */
#include <gtest/gtest.h>

#include <qcoro/qcorosignal.h>

#include <QTimer>

#include "zt_payment/infrastructure/bridge/terminals/cloud_payment_provider.h"
#include "zt_payment/infrastructure/bridge/terminals/tavoro_payment_providers.h"
#include "zt_payment/presentation/cubits/get_banks_cubit.h"
#include "tavoro_rails_fixture.h"

using namespace zt_payment;
using namespace zt_payment::testing;
using zt_core::Json;
using zt_core::Txn;
using zt_testing::await;

namespace {

// Turns the providers' coroutines into plain calls that return a finished TxnResource. Each helper
// call builds a new strategy, so no provider state carries over from one call to the next.
class TavoroRailProvidersTest : public TavoroRailsFixture {
protected:
    // The strategy is a temporary that lives to the end of the full expression, and await finishes
    // within it, so the pay coroutine does not outlive its provider.
    TxnResource start(PaymentType type, double amount, std::optional<PaymentMeta> meta = std::nullopt) {
        return await(PaymentFactory::create(type, rail())->pay(amount, std::move(meta)));
    }
    // The reference is fixed to PR-9, which the status test finds again as paymentRequestId in the
    // body. It names no request opened by a start, so the reply has to be scripted first.
    TxnResource check(PaymentType type, double amount = 10) {
        return await(PaymentFactory::create(type, rail())->checkStatus(QStringLiteral("PR-9"), amount));
    }
    // The strategy is a named local because the callback receives it by reference and its task is
    // still running inside await. The three provider values come back in the start body as
    // transactionId, deviceSerialNumber and chainId.
    TxnResource cloud(std::function<QCoro::Task<TxnResource>(PaymentStrategy&)> call) {
        const auto strategy = PaymentFactory::create(PaymentType::sendToPOS,
                                                     CloudPaymentProviderType{"1765950000000", "DS-1", "3"});
        return await(call(*strategy));
    }
    TxnResource cloudCheck() {
        return cloud([](PaymentStrategy& s) { return s.checkStatus(QStringLiteral("ORD-1"), 12); });
    }
};

// Builds a complete accepted reply and lays the given fields over it. A null removes its key and
// other values replace or add one: {"responseCode", nullptr} yields a reply without a code,
// {"fee", 50} one with an extra fee. The base has neither fee nor tax, so startReply({}) makes the
// provider look up the breakdown.
Json startReply(Json fields) {
    Json reply{{"requestId", "RQ-1"}, {"responseCode", 0},        {"message", "Created"},
               {"expiryDate", 1798761600000}, {"externalReferenceNumber", "EXT-1"}, {"paymentRequestId", "PR-1"},
               {"accountNumber", "9900001"}, {"ussdString", "*737*1#"}};
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        // Null serves as the mark for a missing key, so a reply with an explicit JSON null cannot
        // be made with this helper.
        if (it.value().is_null()) {
            reply.erase(it.key());
        } else {
            reply[it.key()] = it.value();
        }
    }
    return reply;
}

// Wraps one range in one breakdown entry of the given type. Json::array is spelled out because a
// braced list of key and value pairs would otherwise be taken for an object.
Json breakdownOf(const char* type, Json range) {
    return {{"responseCode", 0}, {"feeBreakdownData", Json::array({{{"type", type}, {"ranges", Json::array({range})}}})}};
}

}  // namespace

// The start reply's fee and tax stand when both are positive; otherwise both
// come from the first range of the rail's breakdown (the simulator's own
// table: 1 % capped at 2000, tax 7.5 % on the fee). The cap of a range
// without one is no cap, and a cap below zero a fee of 0.
TEST_F(TavoroRailProvidersTest, TheBankTransferStartSettlesItsFeeAndTax) {
    // With the simulator's table, 10000 gives 1 % = 100 and a tax of 100 * 0.075 = 7.5, while
    // 500000 gives 5000, cut to 2000, and a tax of 150. A fee sent as the text "0" counts as not
    // positive, so its tax of "1" is dropped as well. A breakdown without an entry for this rail
    // gives 0 and 0 even though the reply had a fee of 50, but an empty list leaves the reply's 50
    // and 0 standing.
    const struct {
        const char* name;
        Json reply;
        std::optional<Json> breakdown;  // none: the simulator's table
        double amount;
        double fee;
        double tax;
        // Requests to getFeeBreakdown/v2 that this one start causes: 0 if the reply's own fee and
        // tax are taken, otherwise 1.
        std::size_t lookups;
    } cases[] = {
        {"fee and tax given", startReply({{"fee", 50}, {"tax", 3.75}}), std::nullopt, 10000, 50, 3.75, 0},
        {"no tax", startReply({{"fee", 50}}), std::nullopt, 10000, 100, 7.5, 1},
        {"capped", startReply({}), std::nullopt, 500000, 2000, 150, 1},
        {"fee text zero", startReply({{"fee", "0"}, {"tax", "1"}}), std::nullopt, 10000, 100, 7.5, 1},
        {"no bank-transfer breakdown", startReply({{"fee", 50}}),
         breakdownOf("FUNDING_USSD", {{"rate", 0.5}, {"cappedValue", 9}, {"taxRate", 1}}), 10000, 0, 0, 1},
        {"empty breakdown list", startReply({{"fee", 50}, {"tax", 0}}),
         Json{{"responseCode", 0}, {"feeBreakdownData", Json::array()}}, 10000, 50, 0, 1},
        {"range without a cap", startReply({}), breakdownOf("BANK_TRANSFER", {{"rate", 0.01}, {"taxRate", 0.075}}),
         10000, 100, 7.5, 1},
        {"cap below zero", startReply({}),
         breakdownOf("BANK_TRANSFER", {{"rate", 0.01}, {"cappedValue", -5}, {"taxRate", 0.075}}), 10000, 0, 0, 1},
    };
    for (const auto& c : cases) {
        // Drops the scripted replies of the previous case. Otherwise a case without its own
        // breakdown, placed after one that has it, would be answered from the earlier list and not
        // from the simulator's table.
        office->clearFaults();
        serviceAnswers("secured/initiateBankTransferPayment", c.reply);
        if (c.breakdown) serviceAnswers("getFeeBreakdown/v2", *c.breakdown);
        // The count covers earlier cases too, so the lookups of this start are measured as a
        // difference.
        const std::size_t before = requestsTo("getFeeBreakdown/v2");
        const auto result = start(PaymentType::bankXfer, c.amount);
        // A failed start holds no TransactionInitiated and std::get would throw on it, so the test
        // stops here and names the case.
        ASSERT_TRUE(std::holds_alternative<zt_core::TransactionInitiated>(outcomeOf(result))) << c.name;
        const auto& started = std::get<zt_core::TransactionInitiated>(outcomeOf(result));
        EXPECT_EQ(started.fee, c.fee) << c.name;
        EXPECT_EQ(started.feeTax, c.tax) << c.name;
        EXPECT_EQ(requestsTo("getFeeBreakdown/v2") - before, c.lookups) << c.name;
    }
    const auto& started = std::get<zt_core::TransactionInitiated>(outcomeOf(start(PaymentType::bankXfer, 10000)));
    EXPECT_EQ(started.referenceId, "EXT-1");
    EXPECT_EQ(started.paymentRequestId, "PR-1");
    EXPECT_EQ(started.requestId, "RQ-1");
    EXPECT_EQ(started.accountNumber, "9900001");
    EXPECT_EQ(started.expiry, "1798761600000");
    EXPECT_EQ(started.resultCode, 0);
    // The start sends its amount as text with a decimal, 10000 becoming "10000.0", whereas the
    // status check sends a number. Comparing the whole dump also catches added or missing keys.
    EXPECT_EQ(lastBodyTo("secured/initiateBankTransferPayment").dump(),
              R"({"amount":"10000.0","terminalId":"T-7001","storeId":"11"})");
}

TEST_F(TavoroRailProvidersTest, TheBankTransferStartPassesItsExpiryOnAndFailsARefusal) {
    // A whole number passes on as its digits, whether it came as a number or as text. A fraction,
    // or a missing expiryDate (null removes the key), becomes "-1" and does not fail the start.
    const struct {
        Json expiry;
        const char* passed;
    } expiries[] = {{1798761600000, "1798761600000"}, {"1798761600000", "1798761600000"}, {12.5, "-1"}, {nullptr, "-1"}};
    for (const auto& e : expiries) {
        office->clearFaults();
        // A positive fee and tax keep the breakdown lookup out of these cases.
        serviceAnswers("secured/initiateBankTransferPayment", startReply({{"fee", 1}, {"tax", 1}, {"expiryDate", e.expiry}}));
        const auto result = start(PaymentType::bankXfer, 10);
        EXPECT_EQ(std::get<zt_core::TransactionInitiated>(outcomeOf(result)).expiry, e.passed) << e.expiry.dump();
    }
    office->clearFaults();
    // A bank transfer start without a code is a failure with prefixed words; the Duro start below
    // turns the same gap into a TransactionError outcome. The reply has no fee either, which is
    // what makes the lookup counted below necessary.
    serviceAnswers("secured/initiateBankTransferPayment",
                   startReply({{"responseCode", nullptr}, {"message", "Terminal blocked"}}));
    const std::size_t before = requestsTo("getFeeBreakdown/v2");
    EXPECT_EQ(failureOf(start(PaymentType::bankXfer, 10)), "Payment failed with message Terminal blocked");
    EXPECT_EQ(requestsTo("getFeeBreakdown/v2"), before + 1);  // the fee is settled before the code is read
}

// One rule for the three rails' checks: 413 is paid with the first
// transaction; 410, 411 and 415 carry the service's words; anything else is
// prefixed. A money value written as a whole number makes the reply unreadable.
TEST_F(TavoroRailProvidersTest, TheStatusChecksFollowTheServicesCode) {
    // The second transaction has other ids, so an outcome built from TX-2 would not match. The
    // amount is written 500.0 on purpose: as 500 it would be sent as a whole number and the reply
    // would be unreadable.
    const Json paid = {{"responseCode", 413},
                       {"message", "Paid"},
                       {"payedAmount", 500.0},
                       {"transactions", Json::array({{{"transactionId", "TX-1"}, {"shortCode", "SC-1"}, {"customerName", "Ada"}},
                                                     {{"transactionId", "TX-2"}, {"shortCode", "SC-2"}}})}};
    // The same reply is read differently by two rails: USSD accepts a transaction without
    // customerName, a bank transfer fails on it.
    const Json nameless = {{"responseCode", 413},
                           {"transactions", Json::array({{{"transactionId", "TX-1"}, {"shortCode", "SC-1"}}})}};
    // A refusal the service explains is still an outcome: 410 with "Refused" gives
    // TransactionError{410, "Refused"}. The Error alternative is left for replies that cannot be
    // used, such as 411 without a message or 413 with an empty transaction list. A missing code is
    // reported as -1.
    const struct {
        const char* name;
        PaymentType type;
        const char* path;
        Json reply;
        std::optional<zt_core::Txn> outcome;  // none: the check fails
    } cases[] = {
        {"paid", PaymentType::bankXfer, "secured/checkDynamicBankTransferPayment", paid,
         Txn{zt_core::Transaction::bankTransfer("TX-1", "SC-1")}},
        {"refused", PaymentType::bankXfer, "secured/checkDynamicBankTransferPayment",
         Json{{"responseCode", 410}, {"message", "Refused"}}, Txn{zt_core::TransactionError{410, "Refused"}}},
        {"expired", PaymentType::bankUSSD, "secured/checkBankUSSDPayment",
         Json{{"responseCode", 415}, {"message", "Expired"}}, Txn{zt_core::TransactionError{415, "Expired"}}},
        {"another code", PaymentType::bankXfer, "secured/checkDynamicBankTransferPayment",
         Json{{"responseCode", 500}, {"message", "Busy"}},
         Txn{zt_core::TransactionError{500, "Payment failed with message Busy"}}},
        {"no code", PaymentType::payWithDuro, "secured/checkPaymentRequestStatus", Json{{"message", "Busy"}},
         Txn{zt_core::TransactionError{-1, "Payment failed with message Busy"}}},
        {"paid without a customer name on USSD", PaymentType::bankUSSD, "secured/checkBankUSSDPayment", nameless,
         Txn{zt_core::Transaction::bankTransfer("TX-1", "SC-1")}},
        {"paid without a customer name on a bank transfer", PaymentType::bankXfer,
         "secured/checkDynamicBankTransferPayment", nameless, std::nullopt},
        {"paid without transactions", PaymentType::payWithDuro, "secured/checkPaymentRequestStatus",
         Json{{"responseCode", 413}, {"transactions", Json::array()}}, std::nullopt},
        {"a refusal without its words", PaymentType::bankXfer, "secured/checkDynamicBankTransferPayment",
         Json{{"responseCode", 411}}, std::nullopt},
        {"a whole paid amount", PaymentType::bankXfer, "secured/checkDynamicBankTransferPayment",
         Json{{"responseCode", 413}, {"payedAmount", 500}}, std::nullopt},
    };
    for (const auto& c : cases) {
        office->clearFaults();
        serviceAnswers(c.path, c.reply);
        const auto result = check(c.type, 500);
        if (c.outcome) {
            EXPECT_EQ(outcomeOf(result), *c.outcome) << c.name << ": " << failureOf(result).toStdString();
        } else {
            EXPECT_TRUE(std::holds_alternative<zt_core::Error<Txn>>(result)) << c.name;
        }
    }
    // Here the amount is a JSON number and not text as in the start. The body names the request by
    // its payment request id.
    EXPECT_EQ(lastBodyTo("secured/checkDynamicBankTransferPayment").dump(), R"({"paymentRequestId":"PR-9","amount":500.0})");
}

TEST_F(TavoroRailProvidersTest, TheUssdAndDuroStartsSendTheirBodiesAndReadTheirCodes) {
    // USSD: no bank meta sends an empty bank id; the simulator answers fee 0,
    // so its own "FUNDING_USSD" range (0.5 %, capped at 100) settles the fee.
    const auto ussd = start(PaymentType::bankUSSD, 40000);
    ASSERT_TRUE(std::holds_alternative<zt_core::Error<Txn>>(ussd));  // the simulator wants a bank
    // The refused request was still recorded, so its body can be checked. Phone number, position
    // and build version stay in the body as nulls.
    EXPECT_EQ(lastBodyTo("secured/initiateBankUSSDPayment").dump(),
              R"({"amount":"40000.0","terminalId":"T-7001","bankPublicId":"","customerPhoneNumber":null,)"
              R"("latitude":null,"longitude":null,"accuracy":null,"appBuildVersion":null})");
    const auto dialled = start(PaymentType::bankUSSD, 40000, PaymentMeta{UssdBanksPaymentMeta{"B2"}});
    const auto& opened = std::get<zt_core::TransactionInitiated>(outcomeOf(dialled));
    // 0.5 % of 40000 is 200, which the cap cuts to 100; the tax is 7.5 % of the capped fee, not of
    // the 200.
    EXPECT_EQ(opened.fee, 100.0);
    EXPECT_EQ(opened.feeTax, 7.5);
    EXPECT_TRUE(opened.accountNumber.startsWith("*737*")) << opened.accountNumber.toStdString();
    EXPECT_EQ(lastBodyTo("secured/initiateBankUSSDPayment")["bankPublicId"], "B2");
    // A USSD reply with the amount as the text "10" and zero fee and tax ends as an Error although
    // its responseCode is 0.
    serviceAnswers("secured/initiateBankUSSDPayment", startReply({{"amount", "10"}, {"fee", 0}, {"tax", 0}}));
    EXPECT_TRUE(std::holds_alternative<zt_core::Error<Txn>>(start(PaymentType::bankUSSD, 10, PaymentMeta{UssdBanksPaymentMeta{"B2"}})));
    office->clearFaults();

    // The Duro start treats a missing code and a foreign one differently: without a code the
    // service's words become a TransactionError with -1, unprefixed, while code 7 fails the call
    // with the prefix. The failure text is null where an outcome is expected, as it is read just
    // in the other branch.
    const struct {
        const char* name;
        Json reply;
        std::optional<Txn> outcome;
        const char* failure;
    } duro[] = {
        {"no code", startReply({{"responseCode", nullptr}, {"message", "Unknown payer"}, {"fee", 1}, {"tax", 1}}),
         Txn{zt_core::TransactionError{-1, "Unknown payer"}}, nullptr},
        {"code 7", startReply({{"responseCode", 7}, {"message", "Limit reached"}, {"fee", 1}, {"tax", 1}}), std::nullopt,
         "Payment failed with message Limit reached"},
    };
    for (const auto& c : duro) {
        office->clearFaults();
        serviceAnswers("secured/initiatePayWithDuroPayment", c.reply);
        const auto result = start(PaymentType::payWithDuro, 250, PaymentMeta{PayWithDuroPaymentMeta{"0801"}});
        if (c.outcome) {
            EXPECT_EQ(outcomeOf(result), *c.outcome) << c.name;
        } else {
            EXPECT_EQ(failureOf(result), c.failure) << c.name;
        }
    }
    office->clearFaults();
    // With the scripted refusals cleared, the simulator answers this start itself. The "0801" of
    // the meta is what the body carries as accountIdentifier.
    const auto requested = start(PaymentType::payWithDuro, 250, PaymentMeta{PayWithDuroPaymentMeta{"0801"}});
    const auto& asked = std::get<zt_core::TransactionInitiated>(outcomeOf(requested));
    EXPECT_EQ(asked.accountNumber, "DURO-0801");  // the reply's USSD string, in the payment-text slot
    EXPECT_EQ(asked.fee, 2.5);                    // "REQUEST_MONEY": 1 % of 250
    EXPECT_EQ(lastBodyTo("secured/initiatePayWithDuroPayment").dump(),
              R"({"amount":"250.0","accountIdentifier":"0801","storeId":"11"})");

    // Both start only through the meta; pay on the provider itself is refused.
    EXPECT_THROW(await(TavoroUssdPaymentProvider(rail()).pay(1)), UnimplementedOperationError);
    // The refusal shows as an exception and not as an Error result, so a caller that only inspects
    // the TxnResource would not see it.
    EXPECT_THROW(await(TavoroPayWithDuroProvider(rail()).pay(1)), UnimplementedOperationError);
}

// The three rails cancel alike; the cancelled outcome names the
// cancellation's own request id, not the reference that was sent.
TEST_F(TavoroRailProvidersTest, ACancelNamesTheCancellationsOwnRequest) {
    // This request is really opened in the simulator. The scripted cancels in the loop do not
    // reach it, so it is still pending when the unscripted cancel below ends it.
    const auto opened = std::get<zt_core::TransactionInitiated>(outcomeOf(start(PaymentType::bankXfer, 100)));
    for (PaymentType type : {PaymentType::bankXfer, PaymentType::bankUSSD, PaymentType::payWithDuro}) {
        office->clearFaults();
        // The success flag comes as the text "1" and must be read as true. The reply has no
        // message, which gives the outcome an empty one.
        serviceAnswers("secured/cancelPaymentRequest", Json{{"responseCode", 0}, {"requestId", "CX-77"}, {"success", "1"}});
        const auto cancelled = await(PaymentFactory::create(type, rail())->cancelPayment(opened.referenceId, 100, std::nullopt));
        EXPECT_EQ(outcomeOf(cancelled), Txn(zt_core::TransactionCancelled{"CX-77", "", true})) << toString(type).toStdString();
    }
    office->clearFaults();
    const auto real = await(PaymentFactory::create(PaymentType::bankXfer, rail())->cancelPayment(opened.referenceId, 100, std::nullopt));
    const auto& ended = std::get<zt_core::TransactionCancelled>(outcomeOf(real));
    EXPECT_TRUE(ended.success);
    EXPECT_NE(ended.referenceId, opened.referenceId);
    // The cancel sends the start's external reference alone; the amount of 100 passed to
    // cancelPayment does not appear in the body.
    EXPECT_EQ(lastBodyTo("secured/cancelPaymentRequest").dump(),
              "{\"externalReferenceNumber\":\"" + opened.referenceId.toStdString() + "\"}");
    // The request was ended by the cancel above, so repeating it fails: a cancel is not
    // idempotent, and the service's reason is joined to the prefix.
    const auto again = await(PaymentFactory::create(PaymentType::bankXfer, rail())->cancelPayment(opened.referenceId, 100, std::nullopt));
    EXPECT_EQ(failureOf(again), "Payment cancellation failed The payment request is no longer pending");
    // A cancel reply without a responseCode counts as a failure, even though nothing in it says
    // that the cancel was refused.
    serviceAnswers("secured/cancelPaymentRequest", Json{{"message", "Unknown"}});
    EXPECT_EQ(failureOf(await(PaymentFactory::create(PaymentType::bankUSSD, rail())->cancelPayment("X", 1, std::nullopt))),
              "Payment cancellation failed Unknown");
}

TEST_F(TavoroRailProvidersTest, TheCloudStartReadsItsReferenceAndFailsARefusal) {
    // The reference of the outcome is the reply's orderId, not the transaction id the provider was
    // built with. The status is text, "1" for accepted and "false" below for refused; the words
    // come from data.msg on success and from data.message on a refusal.
    cloudAnswers("initiateCloudPayment", Json{{"status", "1"}, {"data", {{"orderId", "ORD-1"}, {"msg", "Sent"}}}});
    const auto started = cloud([](PaymentStrategy& s) { return s.pay(12, std::nullopt); });
    EXPECT_EQ(outcomeOf(started), Txn(zt_core::TransactionInitiated{"ORD-1", "Sent", 0}));
    // The amount and the serial number go out twice, at the top level and in paymentData. The id
    // is spelled transactionID outside and transactionId inside, so the two keys must not be
    // unified.
    const Json sent = Json::parse(office->requests("POST", "v1/merchant/3/initiateCloudPayment").back().body.toStdString());
    EXPECT_EQ(sent.dump(),
              R"({"amount":12.0,"deviceSerialNumber":"DS-1","paymentData":{"chainId":"3","transactionId":"1765950000000",)"
              R"("isProcessed":false,"isCancelled":false,"amount":12.0,"deviceSerialNumber":"DS-1"},)"
              R"("transactionID":"1765950000000"})");
    office->clearFaults();
    cloudAnswers("initiateCloudPayment", Json{{"status", "false"}, {"data", {{"message", "Terminal offline"}}}});
    EXPECT_EQ(failureOf(cloud([](PaymentStrategy& s) { return s.pay(12, std::nullopt); })),
              "Payment failed with message Terminal offline");
    EXPECT_THROW(await(CloudPaymentProvider(CloudPaymentProviderType{}).pay(1)), UnimplementedOperationError);
}

// Only the first payment of the list counts, compared exactly.
TEST_F(TavoroRailProvidersTest, TheCloudCheckReadsTheFirstPayment) {
    const Json payload = Json{{"referenceId", "RRN-1"}, {"paymentType", "PAYMENT_UPI"}};
    // The responsePayload is JSON held in a string, which is why the cases pass payload.dump() and
    // not the object.
    auto item = [](const char* status, std::string responsePayload = "") {
        return Json{{"ID", 1}, {"transactionID", "TXN-ORD-1"}, {"paymentStatus", status}, {"responsePayload", responsePayload}};
    };
    // If the payload is empty or not an object, both ids fall back to the payment's own TXN-ORD-1;
    // a readable payload that lacks a transaction id leaves that id empty. PENDING gives -1 and
    // EXPIRED -11 with the plain message, while "approved" in lower case is an unknown status and
    // gets the prefix. The leading 5 is skipped, so the first payment means the first object in
    // the list.
    const struct {
        const char* name;
        Json data;
        std::optional<Txn> outcome;
    } cases[] = {
        {"approved, empty payload", Json::array({item("APPROVED")}),
         Txn{zt_core::Transaction::cloudPayment("", "TXN-ORD-1", "TXN-ORD-1")}},
        {"approved, payload without its transaction id", Json::array({item("APPROVED", payload.dump())}),
         Txn{zt_core::Transaction::cloudPayment("PAYMENT_UPI", "RRN-1", "")}},
        {"approved, payload not an object", Json::array({item("APPROVED", "[1]")}),
         Txn{zt_core::Transaction::cloudPayment("", "TXN-ORD-1", "TXN-ORD-1")}},
        {"pending first", Json::array({item("PENDING"), item("APPROVED")}), Txn{zt_core::TransactionError{-1, "Waiting"}}},
        {"lower case", Json::array({item("approved")}),
         Txn{zt_core::TransactionError{-1, "Payment failed with message Waiting"}}},
        {"expired after a number", Json::array({5, item("EXPIRED")}), Txn{zt_core::TransactionError{-11, "Waiting"}}},
        {"no payment", Json::array(), std::nullopt},
    };
    for (const auto& c : cases) {
        office->clearFaults();
        // The message belongs to the whole reply and not to a payment, so the error outcomes all
        // carry "Waiting".
        cloudAnswers("getCloudPaymentStatus", Json{{"status", true}, {"message", "Waiting"}, {"data", c.data}});
        const auto result = cloudCheck();
        if (c.outcome) {
            EXPECT_EQ(outcomeOf(result), *c.outcome) << c.name << ": " << failureOf(result).toStdString();
        } else {
            EXPECT_TRUE(std::holds_alternative<zt_core::Error<Txn>>(result)) << c.name;
        }
    }
    // A numeric 0 is a refusal and the text "true" a success. The reply names no reference, so the
    // cancelled outcome has an empty one.
    const struct {
        Json status;
        std::optional<Txn> outcome;
    } cancels[] = {{0, std::nullopt}, {"true", Txn{zt_core::TransactionCancelled{"", "Done", true}}}};
    for (const auto& c : cancels) {
        office->clearFaults();
        cloudAnswers("cancelCloudPayment", Json{{"status", c.status}, {"message", "Done"}});
        const auto result = cloud([](PaymentStrategy& s) { return s.cancelPayment("ORD-1", std::nullopt, std::nullopt); });
        if (c.outcome) {
            EXPECT_EQ(outcomeOf(result), *c.outcome);
        } else {
            EXPECT_EQ(failureOf(result), "Payment cancellation failed Done");
        }
    }
    // The cancel is sent for the reference passed in, ORD-1, not for the transaction id in the
    // provider's own values.
    EXPECT_EQ(office->requests("POST", "v1/merchant/3/cancelCloudPayment").back().body.toStdString(),
              R"({"transactionID":"ORD-1"})");
}

namespace {

// A wait the test ends when it chooses.
class HeldDelay : public zt_core::DelayTimer {
public:
    std::vector<std::chrono::milliseconds> waits;
    QTimer release;
    // The duration is recorded before the coroutine suspends, so a test can read it while the wait
    // is still held. The wait ends at the next timeout after it began; one that fired earlier
    // would not count, so the timer is started after the call that waits.
    QCoro::Task<void> wait(std::chrono::milliseconds duration) override {
        waits.push_back(duration);
        co_await qCoro(&release, &QTimer::timeout);
    }
};

}  // namespace

TEST(GetBanksCubitTest, LoadsAtOnceAndOffersTheNamesASecondLater) {
    auto delay = std::make_shared<HeldDelay>();
    // A repeating timer with an interval of 0 would fire on every pass of the event loop.
    delay->release.setSingleShot(true);
    GetBanksCubit banks(delay);
    EXPECT_TRUE(std::holds_alternative<GetBanksInitial>(banks.state()));
    // The call runs up to the delay before it returns, which is why the loading state and the
    // one-second wait can be checked without running the event loop.
    banks.getPosDevices();
    EXPECT_TRUE(std::holds_alternative<GetBanksLoading>(banks.state()));
    EXPECT_EQ(delay->waits, (std::vector<std::chrono::milliseconds>{std::chrono::seconds(1)}));
    // The timeout needs a pass of the event loop, which spinUntil provides; until then the state
    // stays loading.
    delay->release.start(0);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<GetBanksSuccess>(banks.state()); }));
    const QStringList names = std::get<GetBanksSuccess>(banks.state()).banks;
    // The size is asserted first because front and back are undefined on an empty list.
    ASSERT_EQ(names.size(), 22);
    EXPECT_EQ(names.front(), "Duro");
    EXPECT_EQ(names.back(), "Zenith Bank Plc");
}
