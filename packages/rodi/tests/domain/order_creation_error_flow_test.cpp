// The failure dialog's state machine with a scripted terminal and timers the
// test moves by hand.

#include <gtest/gtest.h>

#include <deque>

#include "rodi/domain/billing/page/order_creation_error_flow.h"
#include "zt_testing/manual_timers.h"
#include "zt_testing/test_support.h"

namespace rodi::order_creation_error_flow_test {

namespace {

using zt_payment::TxnResource;

// An approved transaction, without a status code unless one is given. The code matters after a
// void: settled(1) completes the refund on the default terminal, while settled() keeps the network
// device's verification polling until it times out.
TxnResource settled(std::optional<qint64> status = std::nullopt) {
    zt_core::Transaction t;
    t.referenceId = QStringLiteral("R1");
    t.status = status;
    return zt_core::Result<zt_core::Txn>{zt_core::Txn{t}};
}
// The call itself succeeds and carries a transaction error, so the flow takes it as a definite
// answer. With unreachable() the result is an error, and nothing is known about the payment.
TxnResource refusedOutcome(const char* message) {
    return zt_core::Result<zt_core::Txn>{zt_core::Txn{zt_core::TransactionError{-1, QString::fromLatin1(message)}}};
}
// A void that went through and a cancellation that was turned down both arrive as
// TransactionCancelled; success tells them apart.
TxnResource cancelledOutcome(const char* message, bool success) {
    return zt_core::Result<zt_core::Txn>{
        zt_core::Txn{zt_core::TransactionCancelled{QStringLiteral("R1"), QString::fromLatin1(message), success}}};
}
// Also what next() gives for an empty script, so a test that scripts no answer sees a failed call
// and not a payment.
TxnResource unreachable() { return zt_core::Error<zt_core::Txn>{QStringLiteral("timeout")}; }

// Answers each call from its script; the last answer repeats.
class ScriptedTerminal : public zt_payment::PaymentStrategy {
public:
    QCoro::Task<TxnResource> pay(double, std::optional<zt_payment::PaymentMeta>) override { co_return unreachable(); }
    QCoro::Task<TxnResource> checkStatus(QString referenceId, double amount) override {
        // Stamped with the manual clock, so a test can check the gap between attempts without
        // really waiting. The stamp is 0 while no timers are set.
        checks.push_back({referenceId, amount, timers ? timers->nowMs() : 0});
        co_return next(statusAnswers);
    }
    QCoro::Task<TxnResource> cancelPayment(QString, std::optional<double>, std::optional<QString>) override {
        co_return unreachable();
    }
    QCoro::Task<TxnResource> voidPayment(QString transactionId, std::optional<QString> number, double) override {
        voids.push_back({transactionId, number.value_or(QString())});
        co_return next(voidAnswers);
    }
    QString className() const override { return QStringLiteral("ScriptedTerminal"); }

    struct Check {
        QString referenceId;
        double amount;
        qint64 atMs;
    };
    // Statuses and voids have separate scripts because one refund can use both: the void's own
    // answer, then the status checks that verify it.
    std::deque<TxnResource> statusAnswers;
    std::deque<TxnResource> voidAnswers;
    std::vector<Check> checks;
    // Each void as its transaction id and number; an absent number is kept as an empty string.
    std::vector<std::pair<QString, QString>> voids;
    // Borrowed, not owned: the fixture holds the timers and sets this pointer in make().
    zt_testing::ManualTimers* timers = nullptr;

private:
    static TxnResource next(std::deque<TxnResource>& script) {
        if (script.empty()) return unreachable();
        // Copied before the pop, since front() refers to the element that pop_front destroys. The
        // last answer stays in the script, so a single entry serves any number of calls.
        TxnResource answer = script.front();
        if (script.size() > 1) script.pop_front();
        return answer;
    }
};

zt_core::OrderPayment payment(const char* type, const char* reference, double amount) {
    zt_core::OrderPayment p;
    p.paymentType = QString::fromLatin1(type);
    p.referenceId = QString::fromLatin1(reference);
    p.amount = amount;
    return p;
}

// Builds an active configuration. aggregatorID3 is the value that must come back as the
// descriptor's securityToken, which lets a test check that toString() leaves it out.
zt_core::PaymentConfigurations config(const char* mode, const char* aggregator) {
    zt_core::PaymentConfigurations c;
    c.paymentMode = QString::fromLatin1(mode);
    c.paymentAggregator = QString::fromLatin1(aggregator);
    c.aggregatorID = QStringLiteral("MID-1");
    c.aggregatorID3 = QStringLiteral("secret-token");
    c.isActive = true;
    return c;
}

// Records what a flow does to the outside: order ids in cleaned and kept, terminal requests in
// descriptors, callbacks in the counters. The lambdas capture this, so a flow must not outlive the
// fixture; tests hold theirs in a local unique_ptr, which is gone before the fixture is.
class OrderCreationErrorFlowTest : public ::testing::Test {
protected:
    std::unique_ptr<OrderCreationErrorFlow> make(std::vector<zt_core::OrderPayment> payments) {
        zt_core::CreateOrder order;
        order.orderID = QStringLiteral("ORD-9");
        order.currency = QStringLiteral("INR");
        order.paymentList = std::move(payments);
        OrderCreationErrorServices s;
        s.paymentConfigs = [this]() -> QCoro::Task<std::vector<zt_core::PaymentConfigurations>> {
            std::vector<zt_core::PaymentConfigurations> copy = configs;
            co_return copy;
        };
        s.strategy = [this](zt_payment::PaymentType, zt_payment::PaymentProviderType descriptor) {
            // Kept in request order, so back() is the descriptor of the terminal asked for last.
            // Whatever the descriptor, the same scripted terminal is returned, so one script
            // answers for all payments of an order.
            descriptors.push_back(descriptor);
            return std::static_pointer_cast<zt_payment::PaymentStrategy>(terminal);
        };
        s.cleanup = [this](QString orderId, std::optional<zt_core::HoldOrder>) -> QCoro::Task<bool> {
            cleaned.push_back(orderId);
            co_return true;
        };
        s.keep = [this](QString orderId) { kept.push_back(orderId); };
        // Without a lookUp the service stays unset and the flow has no back office to ask. The
        // value is tested here but read when the call runs, so set it before make() and leave it
        // set for as long as the flow may ask.
        if (lookUp) {
            s.lookUpBooked = [this](zt_core::CreateOrder) -> QCoro::Task<zt_data_source::BookedOrder> {
                zt_data_source::BookedOrder answer;
                answer.match = *lookUp;
                co_return answer;
            };
        }
        s.timers = timers;
        s.storeId = [] { return std::optional<qint64>(11); };
        s.chainId = [] { return std::optional<qint64>(3); };
        s.deviceId = [] { return std::optional<QString>(QStringLiteral("7")); };
        auto flow = std::make_unique<OrderCreationErrorFlow>(QStringLiteral("Server said no"), order,
                                                             [this] { ++retries; }, s);
        flow->closeDialog = [this] { ++closes; };
        flow->clearCart = [this] { ++cartClears; };
        flow->sold = [this] { ++solds; };
        terminal->timers = timers.get();
        return flow;
    }
    // Runs a task to its end, stepping the timers while it waits.
    void drive(QCoro::Task<void> task) {
        // At most 200 steps of 500 ms give 100 s of manual time, enough for the longest wait here,
        // fifteen checks 3 s apart. A task that does not finish fails the assertion below instead
        // of looping forever. That ASSERT leaves drive alone: the calling test goes on after it.
        for (int i = 0; i < 200 && !task.isReady(); ++i) timers->advance(std::chrono::milliseconds(500));
        ASSERT_TRUE(task.isReady());
    }

    std::shared_ptr<zt_testing::ManualTimers> timers = std::make_shared<zt_testing::ManualTimers>();
    std::shared_ptr<ScriptedTerminal> terminal = std::make_shared<ScriptedTerminal>();
    // One configuration for each tender, so card and UPI payments both find a terminal. Tests that
    // need another aggregator replace the whole list before calling make().
    std::vector<zt_core::PaymentConfigurations> configs = {config("PAYMENT_CARD", "PINELABS-CLOUD"),
                                                           config("PAYMENT_UPI", "PINELABS-CLOUD")};
    std::vector<zt_payment::PaymentProviderType> descriptors;
    std::vector<QString> cleaned;
    std::vector<QString> kept;
    // What the back office is found to hold; none: it is not asked.
    std::optional<zt_data_source::BookedOrder::Match> lookUp;
    int retries = 0;
    int closes = 0;
    int cartClears = 0;
    int solds = 0;  // the sale was taken as sold (kept or found booked)
};

}  // namespace

TEST(OrderCreationErrorTexts, StatesAndTheAmountLine) {
    EXPECT_EQ(toString(DialogState::initial), QStringLiteral("DialogState.initial"));
    EXPECT_EQ(toString(DialogState::refundFailed), QStringLiteral("DialogState.refundFailed"));
    // Seven payments go in and three come out, in list order. Cash, wallet and PAYMENT_CASH drop
    // out by type and the CARD line by its blank reference, while Card, upi and PAYMENT_CARD stay.
    const std::vector<zt_core::OrderPayment> candidates = OrderCreationErrorFlow::candidatesOf([] {
        zt_core::CreateOrder order;
        order.paymentList = {payment("cash", "C1", 10), payment("CARD", "   ", 10), payment("Card", "A1", 10),
                             payment("upi", "U1", 5), payment("wallet", "W1", 5),
                             payment("PAYMENT_CARD", "K1", 20), payment("PAYMENT_CASH", "K2", 20)};
        return order;
    }());
    // The payment page's lines carry the tender's key: a terminal card is
    // asked about under either form.
    ASSERT_EQ(candidates.size(), 3u);
    EXPECT_EQ(candidates[0].referenceId, QStringLiteral("A1"));
    EXPECT_EQ(candidates[1].referenceId, QStringLiteral("U1"));
    EXPECT_EQ(candidates[2].referenceId, QStringLiteral("K1"));
}

TEST_F(OrderCreationErrorFlowTest, RetryClosesFirstAndSendsAgain) {
    auto flow = make({payment("card", "R1", 150)});
    flow->tapRetry();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(retries, 1);
    // A retry sends the same sale again, so its records must not be cleaned up.
    EXPECT_TRUE(cleaned.empty());
}

TEST_F(OrderCreationErrorFlowTest, WithoutATerminalPaymentCancelCleansUpAndClosesWithoutAsking) {
    struct Case {
        const char* name;
        std::vector<zt_core::OrderPayment> payments;
    };
    const std::vector<Case> cases = {
        {"cash only", {payment("cash", "C1", 150)}},
        {"blank reference", {payment("card", "  ", 150)}},
        {"no payments", {}},
    };
    for (const Case& c : cases) {
        // The fixture's records outlive a loop turn, so each case clears them before it builds its
        // own flow.
        cleaned.clear();
        closes = 0;
        auto flow = make(c.payments);
        // No payment here could be looked up on a terminal, so there is nothing to verify and the
        // cancel withdraws the sale at once.
        drive(flow->handleCancelTap());
        EXPECT_EQ(cleaned, (std::vector<QString>{"ORD-9"})) << c.name;
        EXPECT_EQ(closes, 1) << c.name;
        EXPECT_TRUE(terminal->checks.empty()) << c.name;
    }
}

TEST_F(OrderCreationErrorFlowTest, AnUnknownStatusOrAnUnaskableTerminalKeepsTheRecords) {
    struct Case {
        const char* name;
        const char* aggregator;
        std::deque<TxnResource> answers;
        // Status calls the terminal must have seen: 3 when it was asked and gave no answer, 0 for
        // an aggregator the flow does not ask at all, even though the script holds an approved
        // payment.
        size_t checks;
    };
    const std::vector<Case> cases = {
        {"terminal unreachable", "PINELABS-CLOUD", {unreachable()}, 3},
        {"razorpay", "RAZORPAY-CLOUD", {settled()}, 0},
        {"paytm", "PAYTM-CLOUD", {settled()}, 0},
    };
    for (const Case& c : cases) {
        configs = {config("PAYMENT_CARD", c.aggregator)};
        terminal->checks.clear();
        terminal->statusAnswers = c.answers;
        cleaned.clear();
        closes = 0;
        auto flow = make({payment("card", "R1", 150)});
        drive(flow->handleCancelTap());
        EXPECT_EQ(flow->state(), DialogState::unverified) << c.name;
        // An unverified payment may have been collected, so the order's records have to stay.
        EXPECT_TRUE(cleaned.empty()) << c.name;
        EXPECT_EQ(closes, 0) << c.name;
        EXPECT_EQ(terminal->checks.size(), c.checks) << c.name;
        // Closing must not turn into a give-up: the dialog goes, but the records are still there
        // afterwards.
        flow->tapClose();
        EXPECT_EQ(closes, 1) << c.name;
        EXPECT_TRUE(cleaned.empty()) << c.name;
    }
}

TEST_F(OrderCreationErrorFlowTest, ThreeChecksTwoSecondsApartThenADefiniteNoCleansUp) {
    terminal->statusAnswers = {refusedOutcome("declined")};
    auto flow = make({payment("card", "R1", 150)});
    // The coroutine runs up to its first wait before this call returns, so the state and text of
    // attempt 1 can be read before the clock moves. drive then takes the task over and finishes
    // it.
    auto task = flow->handleCancelTap();
    EXPECT_EQ(flow->state(), DialogState::checkingPayment);
    EXPECT_FALSE(flow->canGoBack());
    EXPECT_EQ(flow->body(), QStringLiteral("Checking status of card payment (Attempt 1/3)..."));
    drive(std::move(task));
    ASSERT_EQ(terminal->checks.size(), 3u);
    // Three checks have two gaps, so the last check comes 4000 ms after the first.
    EXPECT_EQ(terminal->checks[1].atMs - terminal->checks[0].atMs, 2000);
    EXPECT_EQ(terminal->checks[2].atMs - terminal->checks[1].atMs, 2000);
    // A refusal on each attempt is an answer, so it allows the cleanup that an unreachable
    // terminal prevents.
    EXPECT_EQ(cleaned, (std::vector<QString>{"ORD-9"}));
    EXPECT_EQ(closes, 1);
}

TEST_F(OrderCreationErrorFlowTest, AConfirmedPaymentIsOfferedForRefund) {
    // The UPI payment is the one the terminal confirms.
    terminal->statusAnswers = {refusedOutcome("no"), refusedOutcome("no"), refusedOutcome("no"), settled()};
    auto flow = make({payment("card", "R0", 50), payment("upi", "R1", 150)});
    drive(flow->handleCancelTap());
    ASSERT_EQ(flow->state(), DialogState::refundOption);
    EXPECT_TRUE(flow->canGoBack());
    EXPECT_EQ(flow->collectedPayment()->referenceId, QStringLiteral("R1"));
    // The currency comes from the order, and the amount 150 is written with one decimal, as 150.0.
    EXPECT_EQ(flow->amountLine(), QStringLiteral("Amount: INR 150.0"));
    EXPECT_TRUE(flow->body().endsWith(QStringLiteral("Amount: INR 150.0\nRef: R1")));
    EXPECT_TRUE(cleaned.empty());
    // The terminal's credentials went into its descriptor, never into its text form.
    const auto* pine = std::get_if<zt_payment::ExternalTerminalProviderType>(&descriptors.back());
    // get_if gives null when the descriptor holds another kind of provider. ASSERT stops the test
    // here, where EXPECT would go on and dereference the null pointer below.
    ASSERT_NE(pine, nullptr);
    EXPECT_EQ(pine->securityToken, QStringLiteral("secret-token"));
    EXPECT_FALSE(pine->toString().contains(QStringLiteral("secret-token")));
    // The UPI payment was asked about last, so back() is its descriptor and not the card's.
    EXPECT_EQ(pine->paymentMode, zt_payment::ExternalTerminalPaymentMode::upi);
}

TEST_F(OrderCreationErrorFlowTest, ANetworkDeviceVoidIsVerifiedFifteenTimesThenRetriedToSuccess) {
    configs = {config("PAYMENT_CARD", "NETWORK_CLOUD")};
    // As the last answer repeats, this one entry serves the cancel's check and each verification
    // after the void.
    terminal->statusAnswers = {settled()};
    terminal->voidAnswers = {settled()};
    auto flow = make({payment("card", "R1", 150)});
    drive(flow->handleCancelTap());
    ASSERT_EQ(flow->state(), DialogState::refundOption);
    const auto* network = std::get_if<zt_payment::ExternalTerminalProviderType>(&descriptors.back());
    ASSERT_NE(network, nullptr);
    // The device id service gives the text "7"; the descriptor has to hold it as the number 7.
    EXPECT_EQ(network->deviceId, 7);
    EXPECT_EQ(network->orderID, QStringLiteral("ORD-9"));
    // Drops the check made by the cancel, so the count and the gap below cover the refund alone.
    terminal->checks.clear();
    // The status keeps showing the approved sale.
    auto refund = flow->performRefund();
    // Read before the clock moves: the refund has started and waits for its verification, and the
    // dialog cannot be left in the meantime.
    EXPECT_EQ(flow->state(), DialogState::refunding);
    EXPECT_FALSE(flow->canGoBack());
    drive(std::move(refund));
    // One void for fifteen checks: while it verifies, the flow asks for the status and does not
    // send the void again.
    ASSERT_EQ(terminal->voids.size(), 1u);
    EXPECT_EQ(terminal->voids[0].second, QStringLiteral("recovery_flow"));
    EXPECT_EQ(terminal->checks.size(), 15u);
    EXPECT_EQ(terminal->checks[1].atMs - terminal->checks[0].atMs, 3000);
    EXPECT_EQ(flow->state(), DialogState::refundFailed);
    EXPECT_EQ(flow->body(), QStringLiteral("Refund verification timed out. Please check status on terminal."));
    // The void was accepted but not confirmed, so a timeout must leave the records in place.
    EXPECT_TRUE(cleaned.empty());

    // "Retry Refund": a cancellation that is not a void fails, a void succeeds.
    terminal->statusAnswers = {cancelledOutcome("Voided on terminal", true)};
    // A second refund can start from refundFailed. The void script still repeats settled(), so it
    // is the changed status answer that brings the success.
    drive(flow->performRefund());
    EXPECT_EQ(flow->state(), DialogState::refundSuccess);
    EXPECT_EQ(cleaned, (std::vector<QString>{"ORD-9"}));
    EXPECT_EQ(cartClears, 1);
    EXPECT_EQ(solds, 0) << "a refunded sale is withdrawn, not sold: its table stays billable";
}

TEST_F(OrderCreationErrorFlowTest, VoidAnswersDecideTheRefund) {
    struct Case {
        const char* name;
        TxnResource voidAnswer;
        DialogState state;
        // Compared for refundFailed alone, so the success row leaves it empty.
        const char* message;
    };
    const std::vector<Case> cases = {
        {"cancelled with success", cancelledOutcome("done", true), DialogState::refundSuccess, ""},
        {"cancelled without success", cancelledOutcome("not allowed", false), DialogState::refundFailed, "not allowed"},
        {"terminal error", refusedOutcome("card removed"), DialogState::refundFailed, "card removed"},
        {"error", unreachable(), DialogState::refundFailed, "timeout"},
        {"other outcome", zt_core::Result<zt_core::Txn>{zt_core::Txn{zt_core::TransactionEmpty{}}},
         DialogState::refundFailed, "Refund transaction not completed."},
    };
    for (const Case& c : cases) {
        // The cancel has to confirm the payment first: this answer brings the flow to
        // refundOption, from where performRefund is called.
        terminal->statusAnswers = {settled(1)};
        terminal->voidAnswers = {c.voidAnswer};
        auto flow = make({payment("card", "R1", 150)});
        drive(flow->handleCancelTap());
        ASSERT_EQ(flow->state(), DialogState::refundOption) << c.name;
        drive(flow->performRefund());
        EXPECT_EQ(flow->state(), c.state) << c.name;
        if (c.state == DialogState::refundFailed) {
            // The text comes from the outcome where it has one: the message of the cancellation or
            // terminal error, or "timeout" from the failed call. TransactionEmpty carries none, so
            // a fixed sentence takes its place.
            EXPECT_EQ(flow->body(), QString::fromLatin1(c.message)) << c.name;
        }
    }
    // Another terminal's accepted void is complete once its status is 1.
    terminal->statusAnswers = {settled(1)};
    terminal->voidAnswers = {settled()};
    // Kept out of the table because an accepted void is settled by the status check that follows
    // it, not by the void's answer.
    auto flow = make({payment("card", "R1", 150)});
    drive(flow->handleCancelTap());
    drive(flow->performRefund());
    EXPECT_EQ(flow->state(), DialogState::refundSuccess);
}

// Every ending that keeps the sale lets the outbox send it, so it also
// empties the cart: a cart still holding the sale would be charged and
// booked a second time. Retry and a give-up leave the cart to the save and
// to the cashier.
TEST_F(OrderCreationErrorFlowTest, EveryEndingThatKeepsTheSaleEmptiesTheCartOnce) {
    using Match = zt_data_source::BookedOrder::Match;
    struct Case {
        const char* name;
        // None leaves the look-up service out of the flow. With unknown the cancel ends at
        // bookingUnknown, so those rows need no terminal answer.
        std::optional<Match> lookUp;
        std::deque<TxnResource> status;
        // Brings the flow to the state of its ending (none: it stays initial).
        bool cancelFirst;
        // Asserted before the ending runs, so a row that did not reach its state fails there and
        // cannot pass for the wrong reason.
        DialogState before;
        // Empty for the row in which the flow is destroyed instead of ended by a tap.
        std::function<void(OrderCreationErrorFlow&)> end;
        // When true, kept, cartClears and solds must each show the sale exactly once; retry must
        // leave them untouched.
        bool keeps;
    };
    const auto back = [](OrderCreationErrorFlow& f) { f.goBack(); };
    const auto close = [](OrderCreationErrorFlow& f) { f.tapClose(); };
    const std::vector<Case> cases = {
        {"back on the first card", std::nullopt, {}, false, DialogState::initial, back, true},
        {"back on the refund offer", std::nullopt, {settled()}, true, DialogState::refundOption, back, true},
        {"back on an unverified payment", std::nullopt, {unreachable()}, true, DialogState::unverified, back, true},
        {"close on an unverified payment", std::nullopt, {unreachable()}, true, DialogState::unverified, close, true},
        {"keep when the booking is unknown", Match::unknown, {}, true, DialogState::bookingUnknown,
         [](OrderCreationErrorFlow& f) { f.tapKeep(); }, true},
        {"back when the booking is unknown", Match::unknown, {}, true, DialogState::bookingUnknown, back, true},
        {"the dialog gone with its page", std::nullopt, {}, false, DialogState::initial, {}, true},
        {"retry", std::nullopt, {}, false, DialogState::initial, [](OrderCreationErrorFlow& f) { f.tapRetry(); }, false},
    };
    for (const Case& c : cases) {
        lookUp = c.lookUp;
        terminal->statusAnswers = c.status;
        kept.clear();
        cleaned.clear();
        cartClears = 0;
        solds = 0;
        auto flow = make({payment("card", "R1", 150)});
        if (c.cancelFirst) drive(flow->handleCancelTap());
        ASSERT_EQ(flow->state(), c.before) << c.name;
        EXPECT_EQ(cartClears, 0) << c.name << ": nothing decided yet";
        if (c.end) {
            c.end(*flow);
        } else {
            // Destroying a flow that has not ended counts as keeping the sale, so the callbacks
            // run during destruction and what they capture must still be alive.
            flow.reset();
        }
        EXPECT_EQ(kept, c.keeps ? std::vector<QString>{"ORD-9"} : std::vector<QString>{}) << c.name;
        EXPECT_EQ(cartClears, c.keeps ? 1 : 0) << c.name;
        EXPECT_EQ(solds, c.keeps ? 1 : 0) << c.name << ": a kept sale leaves its table as its booking does";
        EXPECT_TRUE(cleaned.empty()) << c.name;
        // A second ending (a double tap, the dialog then deleted) changes nothing.
        if (flow) {
            // goBack and then the destructor each try to end the sale again. The counts stay at 1
            // for a kept sale and at 0 after a retry, so the flow has to remember that it has
            // ended.
            flow->goBack();
            flow.reset();
        }
        EXPECT_EQ(cartClears, c.keeps ? 1 : 0) << c.name;
        EXPECT_EQ(solds, c.keeps ? 1 : 0) << c.name;
        EXPECT_LE(kept.size(), 1u) << c.name;
    }
    // A give-up withdraws the sale: the cart is the cashier's again, as it was.
    lookUp.reset();
    // solds is not reset here: it is 0 because the table's last row, retry, leaves it so. A row
    // that keeps the sale, added after it, would upset the counts checked below.
    cartClears = 0;
    kept.clear();
    auto cash = make({payment("cash", "C1", 150)});
    drive(cash->handleCancelTap());
    EXPECT_EQ(cleaned, (std::vector<QString>{"ORD-9"}));
    // The cancel has already withdrawn the sale, so destroying the flow must not keep it as the
    // destructor does for an open one.
    cash.reset();
    EXPECT_EQ(cartClears, 0);
    EXPECT_EQ(solds, 0);
    EXPECT_TRUE(kept.empty()) << "a withdrawn sale is never let go to the outbox";
    // A sale the back office is found to hold is sold: once, as a kept one.
    lookUp = Match::sameSale;
    auto booked = make({payment("card", "R1", 150)});
    drive(booked->handleCancelTap());
    ASSERT_EQ(booked->state(), DialogState::booked);
    // The look-up settles the sale during the cancel itself, so the callbacks have run before any
    // tap; goBack and the destructor below must add nothing.
    EXPECT_EQ(solds, 1);
    EXPECT_EQ(cartClears, 1);
    booked->goBack();
    booked.reset();
    EXPECT_EQ(solds, 1) << "a booked sale is not kept as well";
}

}  // namespace rodi::order_creation_error_flow_test
