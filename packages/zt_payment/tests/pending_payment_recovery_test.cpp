/*
 * Drives PendingPaymentRecovery through confirming, refunding, keeping offline and cleaning up,
 * then checks what remains in the local tables, the outbox and the simulated back office. A test
 * usually stores an interrupted sale, builds a recovery for its payment row, reports the payment
 * as verified and then calls an action. The order repository and the recovery share one sync
 * engine, so an order queued by the first is the task that the second patches, sends or withdraws.
 * Terminal answers come from a script and polling waits from a recorded delay, which also lets a
 * test act in the middle of a refund.
 */
#include <gtest/gtest.h>

#include <functional>

#include "payment_test_doubles.h"
#include "zt_core/json/json_parse.h"
#include "zt_core/models/order/answers/payment_config_response.h"
#include "zt_core/models/order/answers/order_response.h"
#include "zt_data_source/implementation/handlers/order_sync_handlers.h"
#include "zt_data_source/implementation/order_repository_impl.h"
#include "zt_database/daos/hold_order_dao.h"
#include "zt_data_source/repository/payment_repository.h"
#include "zt_data_source/tests/repository_fixture.h"
#include "zt_database/daos/order_dao.h"
#include "zt_database/daos/order_item_dao.h"
#include "zt_database/daos/order_transaction_dao.h"
#include "zt_database/daos/pending_payment_dao.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_database/entities/sql_types.h"
#include "zt_network/data/network/api_service.h"
#include "zt_payment/presentation/blocs/recovery/pending_payment_recovery.h"
#include "zt_sync/outbox/sync_engine.h"
#include "zt_testing/cart/sample_sale.h"
#include "zt_testing/manual_timers.h"

using namespace zt_payment;
using namespace zt_payment::testing;
using zt_core::Json;
using zt_core::Transaction;
using zt_core::TransactionCancelled;
using zt_core::Txn;
using zt_testing::await;
using State = RecoveryOrderState;

namespace {

// A pending terminal payment left by an interrupted sale, as the billing
// screen leaves it: the order saved locally as "Pending" through the real
// order repository (rows and an outbox task stored as synced), the payment
// row beside it, the simulator on loopback answering the upload.
class PendingPaymentRecoveryTest : public zt_data_source::testing::RepositoryFixture {
public:
    // The cases of a table reach the simulator and the script.
    using RepositoryFixture::office;

    // The order service refuses every post until the faults are cleared.
    void pauseOrderService() {
        // The fault stays until clearFaults, and refused posts are still logged by the simulator,
        // so orderPosts counts them as well.
        office->addFault(backoffice_sim::Fault::answer("POST", QStringLiteral("v1/merchant/*/order"), 503,
                                                       R"({"message":"Service paused"})"));
    }

protected:
    // The lookups and preferences come from the base fixture, so its set-up runs first. The engine
    // must exist before the repository that is handed it, and recovery() later passes on the same
    // engine.
    void SetUp() override {
        RepositoryFixture::SetUp();
        payments = lookUp<zt_data_source::PaymentAndAccountRepository>();
        pending = lookUp<zt_database::PendingPaymentDao>();
        outboxDao = lookUp<zt_database::SyncOutboxDao>();
        orderDao = lookUp<zt_database::OrderDao>();
        timers = std::make_shared<zt_testing::ManualTimers>(QDateTime::currentDateTime());
        engine = std::make_shared<zt_sync::SyncEngine>(outboxDao, timers->dateTimeClock(), timers);
        orders = std::make_shared<zt_data_source::OrderRepositoryImpl>(
            lookUp<zt_network::ApiService>(), lookUp<zt_database::HoldOrderDao>(), preferences, engine,
            []() -> QCoro::Task<bool> { co_return true; }, orderDao, lookUp<zt_database::OrderItemDao>(),
            lookUp<zt_database::OrderTransactionDao>());
    }
    // Releases the repository before the engine it was given, and both before the base fixture
    // takes down what they were built on.
    void TearDown() override {
        orders.reset();
        engine.reset();
        RepositoryFixture::TearDown();
    }

    // The interrupted sale: its order queued as pending, its payment row.
    zt_database::PendingPaymentEntityData interruptedSale(const QString& orderId, const char* type = "card",
                                                          double amount = 250) {
        // An empty id stands for a payment row with no order behind it: no order is saved or
        // queued, and the row stores a null order id instead of an empty string.
        if (!orderId.isEmpty()) {
            await(orders->createOrder(QStringLiteral("11"),
                                      zt_testing::sampleSale(orderId, 1, 1, QStringLiteral("Pending"))));
        }
        const std::optional<QString> id = orderId.isEmpty() ? std::optional<QString>() : orderId;
        await(pending->insertPendingPayment(zt_database::PendingPaymentEntityCompanion::insert(
            QStringLiteral("TXN-") + orderId, QString::fromLatin1(type), QStringLiteral("ExternalTerminalProviderType"),
            amount, id)));
        // Takes the last row listed as the new one. Table-driven tests call clearPending first, so
        // no earlier case's row can be mistaken for it.
        return await(pending->getAllPendingPayments()).back();
    }

    // Store 11 matches the store of StaticSession. The refund table calls this repeatedly with the
    // same ID 1, and its Paytm and Razorpay cases count on no earlier, usable configuration being
    // left over.
    void configure(const char* mode, const char* aggregator) {
        await(payments->insertPaymentConfigs({zt_core::PaymentConfigDTO::fromJson(
            {{"ID", 1}, {"storeID", 11}, {"paymentMode", mode}, {"paymentAggregator", aggregator},
             {"aggregatorID", "MID-1"}, {"aggregatorID2", "POS-1"}, {"aggregatorID3", "token"},
             {"aggregatorID4", "IMEI-1"}, {"aggregatorID5", "SALE"}, {"aggregatorProvider", "X"},
             {"isActive", true}})}));
    }

    // Starts from the registered services and replaces the session, delay, strategy factory and
    // queue, so the recovery logic and the tables are real while the terminal is scripted.
    std::unique_ptr<PendingPaymentRecovery> recovery(const zt_database::PendingPaymentEntityData& row) {
        PendingPaymentRecoveryServices s = PendingPaymentRecoveryServices::fromLocator();
        s.payment.session = session;
        s.payment.delay = delay;
        // The factory keeps its own copy of this pointer. Assigning a new script to the fixture
        // afterwards does not reach a recovery already built, so a test must replace it before
        // calling recovery().
        auto strategy = scripted;
        s.payment.createStrategy = [this, strategy](PaymentType type, const std::optional<PaymentProviderType>& p) {
            strategyType = type;
            // Throws if the descriptor is of another provider type, so a refund that picked the
            // wrong kind of provider cannot pass unnoticed.
            if (p) terminal = std::get<ExternalTerminalProviderType>(*p);
            return strategy;
        };
        s.queue = engine;
        return std::make_unique<PendingPaymentRecovery>(row, s);
    }

    // Reports the payment as no longer being checked and as paid, the step that opens confirmation
    // and refund. Without it both leave the recovery in pendingCheck.
    static void verify(PendingPaymentRecovery& r) {
        r.paymentStateChanged(PendingPaymentFoundState{r.pendingPayment(), false, true, "Payment completed successfully."});
    }

    std::vector<zt_database::ResultRow> rows(const QString& text) {
        auto db = zt_database::DbHelper::instance().db();
        return await(db->run([text](SQLite::Database& d) { return zt_database::selectRows(d, text); }));
    }
    // The query must name its single number c. COUNT returns one row even when nothing matches, so
    // front() is valid.
    qint64 count(const QString& text) { return rows(text).front().value("c").toLongLong(); }
    qint64 orderRows(const QString& id) {
        return count(QStringLiteral("SELECT COUNT(*) AS c FROM order_entity WHERE order_i_d = '%1'").arg(id));
    }
    // The outbox task is found by order id, which serves as its idempotency key.
    std::optional<zt_database::SyncOutboxRecord> task(const QString& id) { return await(outboxDao->getByIdempotencyKey(id)); }
    void clearPending() {
        for (const auto& row : await(pending->getAllPendingPayments())) await(pending->deletePendingPayment(row.id));
    }
    bool pendingRowLeft() { return !await(pending->getAllPendingPayments()).empty(); }
    std::size_t orderPosts() const { return office->requests("POST", QStringLiteral("v1/merchant/*/order")).size(); }

    std::shared_ptr<zt_data_source::PaymentAndAccountRepository> payments;
    std::shared_ptr<zt_database::PendingPaymentDao> pending;
    std::shared_ptr<zt_database::SyncOutboxDao> outboxDao;
    std::shared_ptr<zt_database::OrderDao> orderDao;
    std::shared_ptr<zt_testing::ManualTimers> timers;
    std::shared_ptr<zt_sync::SyncEngine> engine;
    std::shared_ptr<zt_data_source::OrderRepositoryImpl> orders;

public:
    // Public because the table lambdas reach it through a reference to this fixture class, and C++
    // gives the derived test class no protected access through such a reference.
    std::shared_ptr<ScriptedStrategy> scripted = std::make_shared<ScriptedStrategy>();

protected:
    std::shared_ptr<StaticSession> session = std::make_shared<StaticSession>();
    std::shared_ptr<RecordedDelay> delay = std::make_shared<RecordedDelay>();
    // Filled by the strategy factory when it receives a descriptor. It stays empty when the refund
    // never got as far as creating a strategy.
    std::optional<ExternalTerminalProviderType> terminal;
    std::optional<PaymentType> strategyType;
};

TxnResource voidAnswer(Txn outcome) { return blocOutcome(std::move(outcome)); }
TxnResource failedAnswer(const char* message) { return zt_core::Error<Txn>{QString::fromLatin1(message), -1}; }

}  // namespace

// What each way out leaves in the local tables.
TEST_F(PendingPaymentRecoveryTest, EachEndingLeavesTheTablesAsTheCashierChose) {
    // The two refund endings below need a terminal configuration for the payment's mode; the other
    // endings do not refund.
    configure("PAYMENT_CARD", "NETWORK_CLOUD");
    struct Expect {
        State state;
        bool orderKept;
        const char* orderStatus;  // of the kept row
        const char* paymentStatus;
        // Synced means that nothing is left to send, either because the order was uploaded or
        // because it was withdrawn. It does not prove delivery: a refunded order is also marked
        // this way, with no post made.
        bool taskSynced;
        const char* taskPaymentStatus;
        bool pendingRowKept;
        int posts;
    };
    struct Case {
        const char* name;
        std::function<void(PendingPaymentRecoveryTest&, PendingPaymentRecovery&)> run;
        Expect expect;
    };
    const Case cases[] = {
        {"OK after the order was created",
         [](PendingPaymentRecoveryTest&, PendingPaymentRecovery& r) {
             verify(r);
             await(r.confirmPaymentAndCreateOrder());
         },
         {State::orderCreated, true, "ORST_DELIVERED", "Paid", true, "Paid", false, 1}},
        {"Keep Order Offline after a refused upload",
         [](PendingPaymentRecoveryTest& t, PendingPaymentRecovery& r) {
             t.pauseOrderService();
             verify(r);
             await(r.confirmPaymentAndCreateOrder());
             EXPECT_EQ(r.state().recoveryState, State::orderFailed);
             EXPECT_TRUE(r.state().errorMessage.startsWith("Exception: ")) << r.state().errorMessage.toStdString();
             // Keeping the order leaves its task unsynced with a paid payload, so it can still be
             // uploaded later, while the pending payment row goes.
             await(r.keepOrderOffline());
             t.office->clearFaults();
         },
         {State::orderFailed, true, "ORST_DELIVERED", "Paid", false, "Paid", false, 1}},
        {"Start New Order after a refund",
         [](PendingPaymentRecoveryTest& t, PendingPaymentRecovery& r) {
             // A void that succeeds at once needs a single answer. The order was never confirmed,
             // so its withdrawn task still reads "Pending".
             t.scripted->answers = {voidAnswer(TransactionCancelled{"TXN", "Payment voided on terminal", true})};
             verify(r);
             await(r.performRefund());
             EXPECT_EQ(r.state().recoveryState, State::refundSuccess);
             await(r.cleanupDatabase());
         },
         {State::refundSuccess, false, "", "", true, "Pending", false, 0}},
        {"Cancel without Refund after a failed upload: the paid copy is never sent",
         [](PendingPaymentRecoveryTest& t, PendingPaymentRecovery& r) {
             t.pauseOrderService();
             // Reporting the payment as paid comes first, as in the other endings, since the
             // confirmation that follows does nothing in pendingCheck.
             verify(r);
             await(r.confirmPaymentAndCreateOrder());
             t.office->clearFaults();
             // The void gets no answer and the sale reads still paid: the
             // void did not reach the terminal.
             t.scripted->answers = {failedAnswer("Terminal offline"), voidAnswer(Transaction::card("RRN", "T", 1))};
             // The failed void takes the first scripted answer and the status request the second.
             // Because the sale still reads as paid, the refund ends as failed and shows the
             // void's own message, not a timeout.
             await(r.performRefund());
             EXPECT_EQ(r.state().errorMessage, QString("Terminal offline"));
             await(r.cleanupDatabase());
         },
         {State::refundFailed, false, "", "", true, "Paid", false, 1}},
        {"Proceed to Make Payment after a failed verification",
         [](PendingPaymentRecoveryTest&, PendingPaymentRecovery& r) {
             // Paid is false here, so the recovery stays in pendingCheck and both actions below
             // must leave the order, the task and the payment row untouched.
             r.paymentStateChanged(PendingPaymentFoundState{r.pendingPayment(), false, false, "Payment failed"});
             // Nothing settles before a verified payment.
             await(r.confirmPaymentAndCreateOrder());
             await(r.performRefund());
         },
         {State::pendingCheck, true, "ORST_DELIVERED", "Pending", true, "Pending", true, 0}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearPending();
        // A fresh id per case keeps the orders and tasks of earlier cases, which stay in the
        // tables, out of these checks.
        const QString orderId = QStringLiteral("ORD-END-%1").arg(++n);
        // The simulator's request log grows over the whole test, so each case compares against its
        // own starting count.
        const std::size_t postsBefore = orderPosts();
        auto r = recovery(interruptedSale(orderId));
        c.run(*this, *r);
        const Expect& e = c.expect;
        EXPECT_EQ(r->state().recoveryState, e.state);
        // Fatal on a mismatch, because the branch below reads row[0].
        ASSERT_EQ(orderRows(orderId), e.orderKept ? 1 : 0);
        if (e.orderKept) {
            const auto row = rows(QStringLiteral("SELECT * FROM order_entity WHERE order_i_d = '%1'").arg(orderId));
            EXPECT_EQ(row[0].value("payment_status").toString(), QString::fromLatin1(e.paymentStatus));
            // The order status is compared only for a paid order, so the value given in the last
            // case is not checked.
            if (QString::fromLatin1(e.paymentStatus) == "Paid") {
                EXPECT_EQ(row[0].value("order_status").toString(), QString::fromLatin1(e.orderStatus));
            }
        } else {
            // Removing an order must take its items and transactions with it, or rows would remain
            // that belong to no order.
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) AS c FROM order_item_entity WHERE order_i_d = '%1'")
                                .arg(orderId)), 0);
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) AS c FROM order_transaction_entity WHERE order_i_d = '%1'")
                                .arg(orderId)), 0);
        }
        const auto queued = task(orderId);
        // The task is expected even where the order was deleted: clean-up removes the order rows
        // but leaves the synced task behind.
        ASSERT_TRUE(queued);
        EXPECT_EQ(queued->isSynced, e.taskSynced);
        EXPECT_EQ(zt_core::parseJsonText(queued->payloadJson.toStdString()).value("paymentStatus", ""),
                  e.taskPaymentStatus);
        EXPECT_EQ(pendingRowLeft(), e.pendingRowKept);
        EXPECT_EQ(orderPosts() - postsBefore, std::size_t(e.posts));
    }
}

// Confirms one ordinary and one NC order, checking that each moves its own counter, and then
// repeats the first confirmation to show that the booking is not doubled.
TEST_F(PendingPaymentRecoveryTest, AConfirmedOrderIsPostedOnceAndMovesTheCounters) {
    // The counters start one below the orders to come: ORD-0042 moves 41 to 42, and NC-0007 moves
    // 6 to 7.
    preferences->putInt(QStringLiteral("lastOrderNumber"), 41);
    preferences->putInt(QStringLiteral("lastNCOrderID"), 6);
    const struct {
        const char* orderId;
        const char* counter;
        qint64 value;
    } cases[] = {{"ORD-0042", "lastOrderNumber", 42}, {"NC-0007", "lastNCOrderID", 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orderId);
        auto r = recovery(interruptedSale(QString::fromLatin1(c.orderId)));
        verify(*r);
        await(r->confirmPaymentAndCreateOrder());
        EXPECT_EQ(r->state().recoveryState, State::orderCreated);
        EXPECT_EQ(preferences->getInt(QString::fromLatin1(c.counter)), c.value);
        EXPECT_EQ(preferences->getString(QStringLiteral("lastOrderID")), QString::fromLatin1(c.orderId));
        // Fatal, since at() below would throw for an order that was never booked.
        ASSERT_EQ(office->state().orders.count(QString::fromLatin1(c.orderId)), 1u);
        const Json& booked = office->state().orders.at(QString::fromLatin1(c.orderId)).body;
        EXPECT_EQ(booked.value("paymentStatus", ""), "Paid");
        EXPECT_EQ(booked.value("status", ""), "ORST_DELIVERED");
        // The upload drops storeId from the body; the store is in the request path.
        EXPECT_FALSE(booked.contains("storeId"));
    }
    // Still 42 after the NC order, so one series does not disturb the other.
    EXPECT_EQ(preferences->getInt(QStringLiteral("lastOrderNumber")), 42);

    // The app stopped before the payment row went: the next start confirms
    // the same order again, and the back office still holds one booking.
    const auto again = interruptedSale(QString());
    // The sale was stored without an id to avoid creating the order a second time. Giving the copy
    // the earlier id points it at the order and task that already exist.
    auto copy = again;
    copy.orderId = QStringLiteral("ORD-0042");
    auto r = recovery(copy);
    verify(*r);
    await(r->confirmPaymentAndCreateOrder());
    EXPECT_EQ(r->state().recoveryState, State::orderCreated);
    // Two posts from the loop and one from the repeat make three, yet two orders are booked,
    // because the repeated post carries an id already known.
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/11/order")).size(), 3u);
    EXPECT_EQ(office->state().orders.size(), 2u);
}

TEST_F(PendingPaymentRecoveryTest, ConfirmationFailuresNameTheirCause) {
    // No order id: nothing is touched.
    {
        const auto row = interruptedSale(QString());
        auto r = recovery(row);
        verify(*r);
        await(r->confirmPaymentAndCreateOrder());
        EXPECT_EQ(r->state().recoveryState, State::orderFailed);
        EXPECT_EQ(r->state().errorMessage, QString("Missing Order ID in pending payment record."));
        EXPECT_TRUE(pendingRowLeft());
        // The clean-up has nothing to delete and leaves the row to the caller.
        await(r->cleanupDatabase());
        EXPECT_TRUE(pendingRowLeft());
        EXPECT_EQ(orderPosts(), 0u);
        // Empties the table so that the next block's pendingRowLeft speaks of its own row.
        clearPending();
    }
    // An order without its queued task: the row keeps the status changes.
    {
        auto row = interruptedSale(QStringLiteral("ORD-NOTASK"));
        // Saving the sale queued a task, so it has to be removed to reach this failure.
        await(outboxDao->deleteByIdempotencyKey(QStringLiteral("ORD-NOTASK")));
        auto r = recovery(row);
        verify(*r);
        await(r->confirmPaymentAndCreateOrder());
        EXPECT_EQ(r->state().errorMessage, QString("No pending order sync task found in local DB."));
        // The local order is marked as paid before the task is looked up, so the missing task does
        // not undo that change.
        const auto order = rows(QStringLiteral("SELECT payment_status FROM order_entity WHERE order_i_d = 'ORD-NOTASK'"));
        EXPECT_EQ(order[0].value("payment_status").toString(), QString("Paid"));
        EXPECT_TRUE(pendingRowLeft());
        // Retry is offered from the failure.
        await(r->confirmPaymentAndCreateOrder());
        // Confirmation runs again from orderFailed and fails for the same reason, as the task is
        // still missing.
        EXPECT_EQ(r->state().recoveryState, State::orderFailed);
    }
    EXPECT_EQ(orderPosts(), 0u);
}

// "Keep Order Offline" moves the counters as an upload would: the next sale
// must not take the queued order's id.
TEST_F(PendingPaymentRecoveryTest, KeepingTheOrderOfflineStillMovesTheCounters) {
    preferences->putInt(QStringLiteral("lastOrderNumber"), 9);
    pauseOrderService();
    auto r = recovery(interruptedSale(QStringLiteral("ORD-0010")));
    verify(*r);
    await(r->confirmPaymentAndCreateOrder());
    ASSERT_EQ(r->state().recoveryState, State::orderFailed);
    // A refused upload alone leaves the counter at 9. Choosing to keep the order moves it to 10,
    // taken from ORD-0010.
    EXPECT_EQ(preferences->getInt(QStringLiteral("lastOrderNumber")), 9);
    await(r->keepOrderOffline());
    EXPECT_EQ(preferences->getInt(QStringLiteral("lastOrderNumber")), 10);
    EXPECT_EQ(preferences->getString(QStringLiteral("lastOrderID")), QString("ORD-0010"));
    office->clearFaults();
}

// A failed confirmation queued the order as paid; its refund withdraws it
// before the void goes out, so neither a background flush while the refund
// is polled nor Escape (the dialog closed) nor the next start books it.
TEST_F(PendingPaymentRecoveryTest, ARefundWithdrawsTheReQueuedOrderBeforeItsVoid) {
    configure("PAYMENT_CARD", "NETWORK_CLOUD");
    // Gives the engine handlers for order tasks, so a flush could really send this one. Without
    // them an unchanged post count would prove nothing.
    zt_data_source::registerOrderSyncHandlers(*engine, zt_data_source::OrderSyncSources::fromLocator());
    pauseOrderService();
    auto r = recovery(interruptedSale(QStringLiteral("ORD-WD")));
    verify(*r);
    await(r->confirmPaymentAndCreateOrder());
    ASSERT_EQ(r->state().recoveryState, State::orderFailed);
    // The failed upload left a paid task in the outbox, and that is what makes the order keepable.
    EXPECT_TRUE(r->state().keepable);
    ASSERT_FALSE(task(QStringLiteral("ORD-WD"))->isSynced);
    // The service accepts orders again, so from here a task that was not withdrawn would be
    // booked.
    office->clearFaults();
    const std::size_t posts = orderPosts();
    // One answer serves every call: the void and each later poll report the original payment,
    // which keeps the refund polling until it is closed.
    scripted->answers = {voidAnswer(Transaction::card("RRN", "T", 1))};
    bool flushedWhilePolled = false;
    delay->afterWait = [&] {
        // The first wait comes after the void and before the first poll. Flushing here imitates a
        // background upload at the moment when the money may already be going back.
        if (delay->waits.size() == 1) {
            EXPECT_TRUE(task(QStringLiteral("ORD-WD"))->isSynced) << "withdrawn before the void";
            await(engine->flush());
            flushedWhilePolled = true;
        }
        if (delay->waits.size() == 2) r->close();  // Escape
    };
    await(r->performRefund());
    EXPECT_TRUE(flushedWhilePolled);
    EXPECT_EQ(orderPosts(), posts);
    // The next start: a new outbox over the same file.
    zt_sync::SyncEngine nextStart(outboxDao, timers->dateTimeClock(), timers);
    zt_data_source::registerOrderSyncHandlers(nextStart, zt_data_source::OrderSyncSources::fromLocator());
    await(nextStart.flush());
    EXPECT_EQ(orderPosts(), posts);
    // Closing settled nothing, so the payment row has to survive.
    EXPECT_TRUE(pendingRowLeft()) << "the terminal is asked again at the next recovery";
}

// "Keep Order Offline" needs a paid task to keep: without an order id nothing
// is queued, so the pending row (the only trace of the money) stays and no
// counter moves.
TEST_F(PendingPaymentRecoveryTest, NothingToKeepOfflineWithoutAQueuedOrder) {
    preferences->putInt(QStringLiteral("lastOrderNumber"), 9);
    auto r = recovery(interruptedSale(QString()));
    verify(*r);
    await(r->confirmPaymentAndCreateOrder());
    ASSERT_EQ(r->state().recoveryState, State::orderFailed);
    // Confirmation failed for lack of an order id, so no paid task exists. The state is the same
    // orderFailed as after a refused upload, and only keepable tells the two apart.
    EXPECT_FALSE(r->state().keepable);
    await(r->keepOrderOffline());
    EXPECT_TRUE(pendingRowLeft());
    EXPECT_EQ(preferences->getInt(QStringLiteral("lastOrderNumber")), 9);
}

TEST_F(PendingPaymentRecoveryTest, TheQueuedOrderIsPatchedAsPaid) {
    // Covers the forms a sub id can take: "12" becomes 12, 5 stays, and "x", null or a missing key
    // become 0. The entry "text" is not an object and is passed through unchanged.
    const Json queued = zt_core::parseJsonText(R"({"orderID":"O-1","paymentStatus":"Pending","Status":"ORST_DELIVERED",
        "storeId":"11","orderPayment":[{"paymentSubID":"12","accountName":"Pending","accountType":"Pending"},
        {"paymentSubID":"x"},{"paymentSubID":null},{},{"paymentSubID":5},"text"]})");
    // Comparing the dumped text also fixes the key order: existing keys keep their place and new
    // ones are appended. The capitalised "Status" stays, and a separate lower-case "status" is
    // added at the end.
    EXPECT_EQ(paidOrderPayload(queued).dump(),
              R"({"orderID":"O-1","paymentStatus":"Paid","Status":"ORST_DELIVERED","storeId":"11","orderPayment":[)"
              R"({"paymentSubID":12,"accountName":"Paid","accountType":"Paid","paymentStatus":"Paid"},)"
              R"({"paymentSubID":0,"paymentStatus":"Paid","accountName":"Paid","accountType":"Paid"},)"
              R"({"paymentSubID":0,"paymentStatus":"Paid","accountName":"Paid","accountType":"Paid"},)"
              R"({"paymentStatus":"Paid","accountName":"Paid","accountType":"Paid","paymentSubID":0},)"
              R"({"paymentSubID":5,"paymentStatus":"Paid","accountName":"Paid","accountType":"Paid"},"text"],)"
              R"("status":"ORST_DELIVERED"})");
    // "paymentList" wins over "orderPayment"; a value that is no list stays.
    const Json both = zt_core::parseJsonText(R"({"paymentList":[{}],"orderPayment":[{}]})");
    EXPECT_EQ(paidOrderPayload(both).dump(),
              R"({"paymentList":[{"paymentStatus":"Paid","accountName":"Paid","accountType":"Paid","paymentSubID":0}],)"
              R"("orderPayment":[{}],"paymentStatus":"Paid","status":"ORST_DELIVERED"})");
    // Without a usable list the order itself is still marked as paid.
    EXPECT_EQ(paidOrderPayload(zt_core::parseJsonText(R"({"paymentList":"none"})")).dump(),
              R"({"paymentList":"none","paymentStatus":"Paid","status":"ORST_DELIVERED"})");
}

// Runs each scripted conversation to its end. The void takes the first answer and each poll the
// next, so the number of polls shows when the refund stopped asking.
TEST_F(PendingPaymentRecoveryTest, TheRefundEndsWithTheTerminalsVerdict) {
    const TxnResource paidBack = voidAnswer(TransactionCancelled{"T", "Payment was voided on terminal.", true});
    // The sale as it was before the void. Seen again it means "not refunded yet", unlike a payment
    // found under the refund's own reference, which ends the refund as successful.
    const TxnResource original = voidAnswer(Transaction::card("RRN", "T", 1));
    struct Case {
        const char* name;
        const char* paymentType;
        const char* mode;
        const char* aggregator;
        std::vector<TxnResource> answers;  // the void's, then the polls'
        State state;
        const char* error;
        int polls;
    };
    // In the settled Pine Labs upload, the void returns reference 880012, the first poll still
    // reports an upload with code 1001, and the second returns a payment, hence two polls and
    // refundSuccess. When the original payment keeps coming back, the refund gives up after 15
    // polls, which is 45 seconds at 3000 ms each.
    const Case cases[] = {
        {"network device card: voided after polling", "card", "PAYMENT_CARD", "NETWORK_CLOUD",
         {original, original, paidBack}, State::refundSuccess, "", 2},
        {"network device: a cancellation that is no void", "card", "PAYMENT_CARD", "NETWORK_CLOUD",
         {original, voidAnswer(TransactionCancelled{"T", "Declined", true})}, State::refundFailed, "Declined", 1},
        {"voided at once", "card", "PAYMENT_CARD", "PINELABS-CLOUD", {paidBack}, State::refundSuccess, "", 0},
        {"void refused", "card", "PAYMENT_CARD", "PINELABS-CLOUD",
         {voidAnswer(TransactionCancelled{"T", "Not allowed", false})}, State::refundFailed, "Not allowed", 0},
        // A start without a reference has nothing to follow.
        {"Worldline void only started", "card", "PAYMENT_CARD", "WORLDLINE_CLOUD",
         {voidAnswer(zt_core::TransactionInitiated{"", "Started", 0})}, State::refundFailed,
         "Refund transaction not completed.", 0},
        {"Pine Labs void only started", "card", "PAYMENT_CARD", "PINELABS-CLOUD",
         {voidAnswer(zt_core::TransactionInitiated{"", "Started", 0})}, State::refundFailed,
         "Refund transaction not completed.", 0},
        // The refund's own upload, followed under its reference to its end.
        {"Pine Labs refund upload settles", "card", "PAYMENT_CARD", "PINELABS-CLOUD",
         {voidAnswer(zt_core::TransactionInitiated{"880012", "APPROVED", 0}),
          voidAnswer(zt_core::TransactionInitiated{"880012", "TXN UPLOADED", 1001}),
          voidAnswer(Transaction::card("880012", "880012", 0))},
         State::refundSuccess, "", 2},
        {"Pine Labs refund upload declined", "card", "PAYMENT_CARD", "PINELABS-CLOUD",
         {voidAnswer(zt_core::TransactionInitiated{"880012", "APPROVED", 0}),
          voidAnswer(zt_core::TransactionInitiated{"880012", "TXN DECLINED", 1})},
         State::refundFailed, "TXN DECLINED", 1},
        {"void error", "card", "PAYMENT_CARD", "PINELABS-CLOUD", {failedAnswer("No route to terminal")},
         State::refundFailed, "No route to terminal", 0},
        {"terminal error", "card", "PAYMENT_CARD", "PINELABS-CLOUD",
         {voidAnswer(zt_core::TransactionError{-1, "Card removed"})}, State::refundFailed, "Card removed", 0},
        // A poll that did not reach the terminal says nothing of the void:
        // asked again, never taken for a refusal.
        {"a poll that does not reach the terminal is asked again", "card", "PAYMENT_CARD", "PINELABS-CLOUD",
         {original, failedAnswer("Gateway down"), paidBack}, State::refundSuccess, "", 2},
        // The original payment reported again is never a refund.
        {"UPI: the paid transaction again and again", "upi", "PAYMENT_UPI", "WORLDLINE_CLOUD", {original},
         State::refundFailed, "Refund verification timed out. Please check status on terminal.", 15},
        {"only Paytm", "card", "PAYMENT_CARD", "PAYTM", {original}, State::refundFailed,
         "Could not resolve payment configuration for refund.", 0},
        {"only Razorpay", "upi", "PAYMENT_UPI", "RAZORPAY", {original}, State::refundFailed,
         "Could not resolve payment configuration for refund.", 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearPending();
        configure(c.mode, c.aggregator);
        // Replaced before recovery() is called, since the recovery takes the script that is
        // current at that time.
        scripted = std::make_shared<ScriptedStrategy>();
        scripted->answers.assign(c.answers.begin(), c.answers.end());
        // The delay and the captured terminal are shared by all cases, so leftovers would spoil
        // the counts and the descriptor check below.
        delay->waits.clear();
        terminal.reset();
        auto r = recovery(interruptedSale(QStringLiteral("ORD-R-%1").arg(++n), c.paymentType));
        verify(*r);
        await(r->performRefund());
        EXPECT_EQ(r->state().recoveryState, c.state);
        EXPECT_EQ(r->state().errorMessage, QString::fromLatin1(c.error));
        EXPECT_EQ(scripted->referencesAsked.size(), std::size_t(c.polls));
        // As many waits as status requests: each poll waits first, and no wait follows the final
        // answer.
        EXPECT_EQ(delay->waits.size(), std::size_t(c.polls));
        for (const auto w : delay->waits) EXPECT_EQ(w, std::chrono::milliseconds(3000));
        // performRefund removes the payment row itself, and only on success. After a failure the
        // row must stay so that the payment can be recovered again.
        EXPECT_EQ(pendingRowLeft(), c.state != State::refundSuccess);
        // Skipped where no configuration could be resolved, since no descriptor was made then.
        if (terminal) {
            // The refund builds its descriptor with just status and void, whatever else the
            // terminal could do.
            EXPECT_EQ(terminal->supportedOperations,
                      (std::set<ExternalTerminalOperation>{ExternalTerminalOperation::status,
                                                           ExternalTerminalOperation::voidPayment}));
            EXPECT_EQ(strategyType, QString(c.paymentType) == "upi" ? PaymentType::upi : PaymentType::card);
        }
    }
}

TEST_F(PendingPaymentRecoveryTest, ClosingTheDialogStopsThePolling) {
    configure("PAYMENT_CARD", "NETWORK_CLOUD");
    scripted->answers = {voidAnswer(Transaction::card("RRN", "T", 1))};
    auto r = recovery(interruptedSale(QStringLiteral("ORD-CLOSE")));
    verify(*r);
    delay->afterWait = [&] {
        // The third wait closes the dialog before its status request is sent, so two references
        // were asked and not three.
        if (delay->waits.size() == 3) r->close();
    };
    await(r->performRefund());
    EXPECT_EQ(scripted->referencesAsked.size(), 2u);
    // Closing emits no further state, so the last one remains, neither success nor failure.
    EXPECT_EQ(r->state().recoveryState, State::refunding);
    EXPECT_TRUE(pendingRowLeft());
    // A retry is only offered from a failed refund.
    delay->afterWait = {};
    // Confirming from the refunding state must not book the order, because the void may still go
    // through.
    await(r->confirmPaymentAndCreateOrder());
    EXPECT_EQ(orderPosts(), 0u);
}

TEST_F(PendingPaymentRecoveryTest, TheVerificationViewFollowsThePaymentHoldersState) {
    // One default row serves all cases, so the differences in view come from the other fields.
    zt_database::PendingPaymentEntityData row;
    using V = RecoveryVerificationView;
    // While checking, the view is loading; a paid answer gives success. For an unpaid one the
    // message decides: text naming a void or refund gives alreadyRefunded, while a plain
    // cancellation gives failed. An unknown result after checking has ended is also failed.
    const struct {
        const char* name;
        PaymentState state;
        V view;
    } cases[] = {
        {"another state", PaymentState{PaymentLoading{}}, V::loading},
        {"checking", PaymentState{PendingPaymentFoundState{row, true, std::nullopt, "Checking"}}, V::loading},
        {"paid", PaymentState{PendingPaymentFoundState{row, false, true, "Payment completed successfully."}}, V::success},
        {"voided", PaymentState{PendingPaymentFoundState{row, false, false, "Payment was voided/cancelled on terminal."}},
         V::alreadyRefunded},
        {"refunded", PaymentState{PendingPaymentFoundState{row, false, false, "Amount REFUNDED"}}, V::alreadyRefunded},
        {"not known yet", PaymentState{PendingPaymentFoundState{row, false, std::nullopt, "Timed out"}}, V::failed},
        {"cancelled", PaymentState{PendingPaymentFoundState{row, false, false, "Payment was cancelled on terminal."}},
         V::failed},
    };
    for (const auto& c : cases) EXPECT_EQ(recoveryVerificationView(c.state), c.view) << c.name;

    // Whole amounts keep one decimal, so 250 reads "250.0" and 0 reads "0.0". Others show just the
    // digits they need, such as "25.5".
    const struct {
        double amount;
        const char* text;
    } amounts[] = {{250, "250.0"}, {25.5, "25.5"}, {0.1, "0.1"}, {1234.25, "1234.25"}, {0, "0.0"}};
    for (const auto& a : amounts) EXPECT_EQ(recoveryAmountText(a.amount), QString::fromLatin1(a.text)) << a.text;

    // A payment verified once stays where the cashier took it.
    auto r = recovery(interruptedSale(QStringLiteral("ORD-V")));
    // A report that is still checking does not open the actions.
    r->paymentStateChanged(PendingPaymentFoundState{r->pendingPayment(), true, std::nullopt, "Checking"});
    EXPECT_EQ(r->state().recoveryState, State::pendingCheck);
    verify(*r);
    EXPECT_EQ(r->state().recoveryState, State::paymentVerified);
    await(r->confirmPaymentAndCreateOrder());
    // A second report of the same payment must not move a created order back to paymentVerified,
    // where it could be confirmed or refunded again.
    verify(*r);
    EXPECT_EQ(r->state().recoveryState, State::orderCreated);
}
