/*
 * Runs payments through PaymentBloc against the simulator: a start event ends in
 * PaymentCheckStatus, whose ids go into a check or cancel event, and the state that follows is
 * compared with the ending chosen in office->state(). Each event gets a new bloc, so whatever a
 * step needs from an earlier one has to be copied into its event. The simulator's switches are set
 * before the start they are meant to affect. Two further tests follow a Nector redemption to its
 * stored form and search the logs of a sign-in and a payment for secrets.
 */
#include <gtest/gtest.h>

#include "zt_core/models/sale/nector_requests.h"
#include "zt_data_source/repository/loyalty_repository.h"
#include "zt_database/daos/pending_payment_dao.h"
#include "zt_logging/console/developer_console.h"
#include "zt_testing/log_capture.h"
#include "zt_payment/presentation/blocs/payment/payment_bloc.h"
#include "tavoro_rails_fixture.h"

using namespace zt_payment;
using namespace zt_payment::testing;
using zt_core::Json;
using zt_testing::await;

namespace {

// PaymentBloc driven as the pending-payment pages drive it, against the
// simulator's rails: a start, then status checks until the request ends.
class TavoroRailsBlocTest : public TavoroRailsFixture {
protected:
    // Everything except the session and the delay comes from the locator, so the bloc works on the
    // same registered services that the tests look up. Both replacements are new for each call and
    // carry nothing from one bloc to the next.
    PaymentBlocServices services() {
        PaymentBlocServices s = PaymentBlocServices::fromLocator();
        s.session = std::make_shared<StaticSession>();
        s.delay = std::make_shared<RecordedDelay>();
        return s;
    }

    // The last state of one event: loading, then one outcome.
    template <typename Event>
    PaymentState runToOutcome(const Event& event) {
        PaymentBloc bloc(services());
        std::vector<PaymentState> states;
        // The states are collected from the signal because the bloc itself keeps just the current
        // one, and a passing loading state could not be counted otherwise.
        QObject::connect(&bloc, &zt_core::StateNotifier::stateChanged, &bloc, [&] { states.push_back(bloc.state()); });
        bloc.add(event);
        // An event that emits a single state fails here after five seconds. EXPECT is used because
        // ASSERT cannot return from a function that has a result; the next line therefore has to
        // cope with an empty list.
        EXPECT_TRUE(zt_testing::spinUntil([&] { return states.size() >= 2; }, 5000));
        return states.empty() ? PaymentState{PaymentInitial{}} : states.back();
    }

    // Fills the fields the payment events share. Fields of one event type, such as referenceId or
    // bankPublicId, keep their defaults until the caller sets them, and a cloud event has to
    // replace the provider, which is the rail's here.
    template <typename Event>
    Event tender(const char* key, double amount) {
        Event event;
        event.paymentMode = modesByKey.at(QString::fromLatin1(key));
        event.acceptModel = zt_core::AcceptPaymentModel::ofAmount(amount);
        event.provider = rail();
        return event;
    }

    // Checks as the page does, every one a new holder, until the request ends.
    PaymentState pollUntilEnded(const PaymentCheckStatus& pending, const char* key, int limit = 5) {
        auto check = tender<TavoroCheckPaymentStatusEvent>(key, pending.amount);
        // The check names the request by its payment request id (PR-), although the field is
        // called referenceId. A cancel puts the external reference (EXT-) into the field of the
        // same name; the two must not be swapped.
        check.referenceId = pending.paymentRequestId;
        check.paymentType = pending.paymentType;
        check.provider = pending.provider;
        PaymentState last = PaymentInitial{};
        for (int i = 0; i < limit; ++i) {
            last = runToOutcome(check);
            ++checks;
            // A pending answer arrives as PaymentError, just as a refusal does, so the loop cannot
            // tell them apart and polls a refused request up to the limit. With one pending check
            // the first round gives PaymentError, the second PaymentSuccess, and checks ends at 2.
            if (!std::holds_alternative<PaymentError>(last)) break;  // still pending: the page polls again
        }
        return last;
    }

    // Counts the rounds of pollUntilEnded, which adds to it without resetting it, so a test sets
    // it to 0 before each request.
    int checks = 0;
};

}  // namespace

TEST_F(TavoroRailsBlocTest, EachRailIsPolledFromItsStartToAPaidLine) {
    // The expected fees follow from the amounts: 1 % of 10000 is 100; 0.5 % of 40000 is 200,
    // capped at 100; 1 % of 250 is 2.5, with a tax of 2.5 * 0.075 = 0.1875.
    const struct {
        const char* name;
        PaymentEvent event;
        const char* mode;
        PaymentType type;
        double fee;
        double tax;
    } rails[] = {
        {"bank transfer", tender<BankTransferEvent>("PAYMENT_BANK_TRANSFER", 10000), "PAYMENT_BANK_TRANSFER",
         PaymentType::bankXfer, 100, 7.5},
        {"USSD",
         [&] {
             // The lambda is called on the spot, to set the one field tender does not know before
             // the event goes into the table.
             auto e = tender<UssdPaymentEvent>("PAYMENT_USSD", 40000);
             e.bankPublicId = "B2";
             return PaymentEvent{e};
         }(),
         "PAYMENT_USSD", PaymentType::bankUSSD, 100, 7.5},
        {"pay with Duro",
         [&] {
             auto e = tender<PayWithDuroEvent>("PAYMENT_PAY_WITH_DURO", 250);
             e.payerAccountIdentifier = "0801";
             return PaymentEvent{e};
         }(),
         "PAYMENT_PAY_WITH_DURO", PaymentType::payWithDuro, 2.5, 0.1875},
    };
    // Set once for the three rails, yet each of them sees one pending answer: the count applies to
    // each request and is not used up by the first.
    office->state().tavoroPendingChecks = 1;
    for (const auto& r : rails) {
        // The table holds the events as a variant, while runToOutcome is a template on the
        // concrete type, so visit unpacks them.
        const PaymentState started = std::visit([&](const auto& e) { return runToOutcome(e); }, r.event);
        ASSERT_TRUE(std::holds_alternative<PaymentCheckStatus>(started)) << r.name;
        const auto& pending = std::get<PaymentCheckStatus>(started);
        EXPECT_EQ(pending.paymentType, r.type) << r.name;
        EXPECT_TRUE(pending.paymentRequestId.startsWith("PR-")) << r.name;
        EXPECT_TRUE(pending.referenceId.startsWith("EXT-")) << r.name;
        EXPECT_FALSE(pending.paymentText.isEmpty()) << r.name;
        // The expiry is text in milliseconds since the epoch. The "-1" that stands for an
        // unreadable expiry would fail this check.
        EXPECT_GT(pending.expiry.toLongLong(), QDateTime::currentMSecsSinceEpoch()) << r.name;
        EXPECT_EQ(pending.fee, r.fee) << r.name;
        EXPECT_EQ(pending.tax, r.tax) << r.name;

        checks = 0;
        const PaymentState ended = pollUntilEnded(pending, r.mode);
        ASSERT_TRUE(std::holds_alternative<PaymentSuccess>(ended)) << r.name;
        EXPECT_EQ(checks, 2) << r.name;  // one pending answer, then paid
        const auto& line = std::get<PaymentSuccess>(ended).orderPayment;
        // Cuts off "PR-", so that PR-12 gives 12 and the paid line must carry TX-12 and SC12. This
        // ties the payment to the request that was started.
        const QString n = pending.paymentRequestId.mid(3);
        EXPECT_EQ(line.paymentType, QString::fromLatin1(r.mode)) << r.name;
        EXPECT_EQ(line.referenceId, "TX-" + n) << r.name;
        EXPECT_EQ(line.transactionID, "SC" + n) << r.name;
        EXPECT_DOUBLE_EQ(line.amount, pending.amount) << r.name;
    }
    // The sibling rails keep no recovery row.
    EXPECT_TRUE(await(lookUp<zt_database::PendingPaymentDao>()->getPendingRevertPayments()).empty());
}

TEST_F(TavoroRailsBlocTest, ARequestThatEndsUnpaidBecomesItsState) {
    const struct {
        const char* outcome;
        bool expired;
        const char* message;
    } cases[] = {{"expired", true, "Payment request expired"},
                 {"refused", false, "Payment refused"},
                 {"declined", false, "Payment declined by the bank"}};
    // With no pending answers the first check already brings the ending, so one check for each
    // case is enough.
    office->state().tavoroPendingChecks = 0;
    for (const auto& c : cases) {
        // The ending is chosen before the start, and anew for each case, since it is meant for the
        // next request.
        office->state().tavoroNextOutcome = QString::fromLatin1(c.outcome);
        const auto started = runToOutcome(tender<BankTransferEvent>("PAYMENT_BANK_TRANSFER", 500));
        ASSERT_TRUE(std::holds_alternative<PaymentCheckStatus>(started)) << c.outcome;
        auto check = tender<TavoroCheckPaymentStatusEvent>("PAYMENT_BANK_TRANSFER", 500);
        check.referenceId = std::get<PaymentCheckStatus>(started).paymentRequestId;
        check.paymentType = PaymentType::bankXfer;
        const auto ended = runToOutcome(check);
        if (c.expired) {
            ASSERT_TRUE(std::holds_alternative<PaymentExpired>(ended)) << c.outcome;
            EXPECT_EQ(std::get<PaymentExpired>(ended).message, c.message);
        } else {
            ASSERT_TRUE(std::holds_alternative<PaymentError>(ended)) << c.outcome;
            EXPECT_EQ(std::get<PaymentError>(ended).message, c.message);  // the service's words, unprefixed
        }
    }
    // A pending request cancelled from the page.
    office->state().tavoroPendingChecks = 3;
    const auto started = runToOutcome(tender<BankTransferEvent>("PAYMENT_BANK_TRANSFER", 500));
    auto cancel = tender<CancelPaymentEvent>("PAYMENT_BANK_TRANSFER", 500);
    // The cancel takes the start's referenceId, the external reference, where the checks above
    // take paymentRequestId.
    cancel.referenceId = std::get<PaymentCheckStatus>(started).referenceId;
    cancel.paymentType = PaymentType::bankXfer;
    const auto cancelled = runToOutcome(cancel);
    ASSERT_TRUE(std::holds_alternative<PaymentCancelled>(cancelled));
    EXPECT_EQ(std::get<PaymentCancelled>(cancelled).message, "Payment request cancelled");
}

// The cloud terminal reports the tender it took: the line is booked under
// that mode.
TEST_F(TavoroRailsBlocTest, ACloudPaymentApprovedAsUpiIsAnUpiLine) {
    // The terminal approves at the first check, so no polling loop is needed.
    office->state().terminalPendingPolls = 0;
    auto start = tender<CloudPaymentEvent>("PAYMENT_SEND_TO_POS", 12);
    // Replaces the rail that tender put in; without this the event would not address the cloud
    // terminal.
    start.provider = CloudPaymentProviderType{"1765950000000", "machine-0001", "3"};
    const auto started = runToOutcome(start);
    ASSERT_TRUE(std::holds_alternative<PaymentCheckStatus>(started));
    const auto& pending = std::get<PaymentCheckStatus>(started);
    EXPECT_EQ(pending.referenceId, "1765950000000");
    EXPECT_EQ(pending.message, "Sent to terminal");

    auto check = tender<CheckStatusCloudPaymentEvent>("PAYMENT_SEND_TO_POS", 12);
    check.referenceId = pending.referenceId;
    // The payment is named by check.referenceId, so the check needs neither the transaction id nor
    // the serial number of the start.
    check.provider = CloudPaymentProviderType{QString(), QString(), "3"};
    const auto ended = runToOutcome(check);
    ASSERT_TRUE(std::holds_alternative<PaymentSuccess>(ended));
    const auto& line = std::get<PaymentSuccess>(ended).orderPayment;
    // The event was tendered as PAYMENT_SEND_TO_POS, but the line takes the type the terminal
    // reported. Its two ids are likewise the terminal's, built on the start's reference.
    EXPECT_EQ(line.paymentType, "PAYMENT_UPI");
    EXPECT_EQ(line.accountId, 55);
    EXPECT_EQ(line.referenceId, "RRN-1765950000000");
    EXPECT_EQ(line.transactionID, "TXN-1765950000000");
}

// Preview, password, redemption and the kept reversal, on the back office's
// Nector endpoints. The reversal is kept without the one-time password and
// reads back with its other five values.
TEST_F(TavoroRailsBlocTest, ANectorRedemptionRoundTripKeepsItsRevertWithoutThePassword) {
    const auto nector = lookUp<zt_data_source::NectorRepository>();
    zt_core::NectorRedemptionRequest preview;
    preview.action = "list";
    preview.mobile = "9811122233";
    preview.amount = 150;
    preview.walletType = QStringLiteral("coins");
    preview.referenceOrderId = "11-7";
    const auto offered = await(nector->fetchLoyaltyPreview(3, preview));
    EXPECT_TRUE(offered.isAvailable);
    EXPECT_EQ(offered.pointsBalance, QString("120"));
    EXPECT_EQ(offered.deltaRedeemable, 40);
    await(nector->sendOtp(3, zt_core::NectorSendOtpRequest{"9811122233", 150, "11-7"}));

    // The copy keeps mobile, amount and order reference equal to the preview's, so the three
    // requests concern the same order. Resetting walletType must remove the key from the body, not
    // send a null.
    zt_core::NectorRedemptionRequest redeem = preview;
    redeem.action = "perform";
    redeem.walletType.reset();
    redeem.otp = QStringLiteral("4821");
    EXPECT_TRUE(await(nector->performRedemption(3, redeem)).isRedeemed);
    const zt_core::NectorRedemptionRequest revert = redeem.toRevert();
    await(nector->revertRedemption(3, revert));

    // Returns the bodies sent to one operation in the order they were sent, which the indexes
    // below rely on.
    const auto sent = [&](const char* operation) {
        std::vector<Json> bodies;
        for (const auto& r : office->requests("POST", QStringLiteral("v1/merchant/3/") + QLatin1String(operation))) {
            bodies.push_back(Json::parse(r.body.toStdString()));
        }
        return bodies;
    };
    const auto redemptions = sent("nector-redemption");
    // Preview, redemption and reversal share one endpoint and differ by their action, hence three
    // bodies. The assertion also guards the indexing that follows.
    ASSERT_EQ(redemptions.size(), 3u);
    EXPECT_EQ(redemptions[0].dump(),
              R"({"mobile":"9811122233","wallet_type":"coins","amount":150.0,"action":"list","reference_order_id":"11-7"})");
    EXPECT_FALSE(redemptions[1].contains("wallet_type"));
    EXPECT_EQ(redemptions[2]["action"], "revert");
    EXPECT_FALSE(redemptions[2].contains("wallet_type"));
    ASSERT_EQ(sent("nector-send-otp").size(), 1u);
    EXPECT_EQ(sent("nector-send-otp")[0]["country"], "");

    // The pending reversal as the queue keeps it, read back.
    const auto dao = lookUp<zt_database::PendingPaymentDao>();
    // What counts is the text that would be stored: it is searched for the password itself, so a
    // password under another key would be found too.
    const QString kept = zt_database::PendingPaymentDao::storedRequestPayload(QString::fromStdString(revert.toJson().dump()));
    EXPECT_FALSE(kept.contains("4821"));
    const auto back = zt_core::NectorRedemptionRequest::fromJson(Json::parse(kept.toStdString()));
    EXPECT_EQ(back.action, revert.action);
    EXPECT_EQ(back.mobile, revert.mobile);
    EXPECT_EQ(back.amount, revert.amount);
    EXPECT_EQ(back.referenceOrderId, revert.referenceOrderId);
    EXPECT_EQ(back.walletType, revert.walletType);
    EXPECT_FALSE(back.otp);
}

// What is logged of the rails and the sibling sign-in: the bodies under
// "PaymentRequest", never the bearer or refresh token or the password, in
// any of the outputs (the log engine, the console, the developer log).
TEST_F(TavoroRailsBlocTest, TheLogsNameTheRequestsButNoSecret) {
    // Capturing starts before the first sign-in, so the requests that carry the password and
    // receive the tokens are covered by the search.
    zt_testing::LogCapture capture;
    QStringList console;
    zt_logging::setDebugConsoleSink([&](const QString& line) { console << line; });
    zt_logging::setDeveloperLogSink([&](const zt_logging::DeveloperLogEntry& e) {
        console << e.name + ": " + e.message + " " + e.error.value_or(QString());
    });
    auto auth = lookUp<zt_data_source::TavoroAuthRepo>();
    const QString password = office->state().data.tavoroPassword();
    const auto grant = await(auth->getTavoroToken(
        zt_core::TavoroTokenRequest::passwordGrant(office->state().data.tavoroUserName(), password, "machine-0001")));
    // The refresh uses up grant.refreshToken, which is what makes the repeated use below a refused
    // grant.
    const auto renewed = await(auth->getTavoroToken(
        zt_core::TavoroTokenRequest::refreshGrant("machine-0001", office->state().data.tavoroUserId(), grant.refreshToken)));
    ASSERT_FALSE(renewed.token.isEmpty());
    // A refused grant (the spent refresh token again) is logged as a failure, still without it.
    EXPECT_ANY_THROW(await(auth->getTavoroToken(
        zt_core::TavoroTokenRequest::refreshGrant("machine-0001", office->state().data.tavoroUserId(), grant.refreshToken))));
    // Stored before the payment, so the renewed token is the one kept under this key while the
    // rail's calls are logged.
    preferences->putString(QStringLiteral("tavoro_token"), renewed.token);

    office->state().tavoroPendingChecks = 0;
    const auto started = runToOutcome(tender<BankTransferEvent>("PAYMENT_BANK_TRANSFER", 100));
    ASSERT_TRUE(std::holds_alternative<PaymentCheckStatus>(started));
    auto check = tender<TavoroCheckPaymentStatusEvent>("PAYMENT_BANK_TRANSFER", 100);
    check.referenceId = std::get<PaymentCheckStatus>(started).paymentRequestId;
    check.paymentType = PaymentType::bankXfer;
    // The resulting state is not looked at; the check is run for what it logs.
    runToOutcome(check);
    zt_logging::setDebugConsoleSink({});
    zt_logging::setDeveloperLogSink({});

    const QString dev = devLog.join('\n');
    EXPECT_TRUE(dev.contains(R"(PaymentRequest: {"amount":"100.0","terminalId":"T-7001","storeId":"11"})"))
        << dev.toStdString();
    // The body is matched up to the request id and the amount after it is left open.
    EXPECT_TRUE(dev.contains(QStringLiteral("PaymentRequest: {\"paymentRequestId\":\"%1\"").arg(check.referenceId)));
    QStringList everything = devLog + console;
    for (const auto& event : capture.logs().events) everything << event.toLine();
    const QString all = everything.join('\n');
    // An empty capture would let the search for secrets pass without having searched anything.
    EXPECT_FALSE(capture.logs().events.empty());  // the calls were logged
    // Both generations of tokens are searched for, since the first pair was used and logged around
    // before the renewal replaced it.
    for (const QString& secret : {tavoroToken, grant.token, grant.refreshToken, renewed.token, renewed.refreshToken, password}) {
        // An empty string is contained in every text, so a missing secret is reported here and not
        // as a leak.
        ASSERT_FALSE(secret.isEmpty());
        EXPECT_FALSE(all.contains(secret)) << secret.toStdString();
    }
}
