#include <gtest/gtest.h>

#include "order_test_fixture.h"
#include "zt_core/json/json_parse.h"
#include "zt_core/models/order/answers/order_refund_response.h"
#include "zt_core/models/order/answers/order_response.h"
#include "zt_core/models/order/requests/void_order_request.h"
#include "zt_core/network/error_response.h"
#include "zt_data_source/implementation/handlers/order_sync_handlers.h"
#include "zt_testing/cart/sample_sale.h"

using namespace zt_data_source;
using namespace zt_data_source::testing;
using zt_core::Json;

namespace {

// The two ways a back office books an order: keyed by the "Idempotency-Key"
// header (a repeat gets the first answer), or as the order service itself
// does, with a known order id refused and no header read.
struct BookingMode {
    const char* name;
    bool rejectKnownOrderIds;
};
constexpr BookingMode kModes[] = {{"idempotency key", false}, {"known id refused", true}};

zt_core::CreateOrder saleOfChain(const QString& orderId, const QString& status = QStringLiteral("Paid")) {
    zt_core::CreateOrder sale = zt_testing::sampleSale(orderId, 2, 1, status);
    sale.merchant.chainID = 3;
    sale.merchant.storeID = 11;
    return sale;
}

}  // namespace

class ExactlyOncePostingTest : public OrderFixture {
protected:
    void SetUp() override {
        OrderFixture::SetUp();
        preferences->putInt(QStringLiteral("chain_id"), 3);
        // The terminal gives up on the answer of an order post or a refund
        // long before the simulator sends a held one: a commit-timeout
        // (booked, answered too late) shows within the test.
        api->client().addInterceptor(lostAnswerLimit(QStringLiteral("/order")));
        api->client().addInterceptor(lostAnswerLimit(QStringLiteral("/order/cancel")));
        registerOrderSyncHandlers(*outbox, api, orderDao, preferences);
    }
    void useMode(const BookingMode& mode) {
        office->state().rejectKnownOrderIds = mode.rejectKnownOrderIds;
        office->state().orders.clear();
        office->state().lastInvoiceNumber.clear();
        office->state().refunds.clear();
        office->state().refundAnswers.clear();
        office->clearRequests();
        office->clearFaults();
    }
    void loseTheNextAnswer(const char* method, const char* path) {
        office->addFault(QStringLiteral("%1 %2=commit-timeout:%3")
                             .arg(QLatin1String(method), QLatin1String(path))
                             .arg(kLostAnswerHoldMs));
    }
    std::optional<zt_database::SyncOutboxRecord> task(const QString& key) {
        return zt_testing::await(outboxDao->getByIdempotencyKey(key));
    }
};

// The sale the back office booked before its answer was lost is the
// cashier's saved sale, and the cashier's retry of it books nothing more.
TEST_F(ExactlyOncePostingTest, APaidSaleWhoseAnswerIsLostIsSavedAndBookedOnceInBothModes) {
    for (const BookingMode& mode : kModes) {
        SCOPED_TRACE(mode.name);
        useMode(mode);
        const zt_core::CreateOrder sale = saleOfChain(QStringLiteral("O-11-%1").arg(mode.rejectKnownOrderIds ? 2 : 1));
        loseTheNextAnswer("POST", "v1/merchant/*/order");
        const zt_core::OrderResponse saved = zt_testing::await(repository->createOrder(QStringLiteral("11"), sale));
        ASSERT_TRUE(saved.orderCreationReport);
        EXPECT_EQ(saved.orderCreationReport->status, "SUCCESS");
        EXPECT_EQ(saved.orderCreationReport->orderId, sale.orderID);
        EXPECT_EQ(saved.invoiceNumber, "S11-000001");
        EXPECT_EQ(office->state().orders.size(), 1u);

        // The same sale again (a cashier's retry): same id, same invoice number.
        office->clearFaults();
        const zt_core::OrderResponse again = zt_testing::await(repository->createOrder(QStringLiteral("11"), sale));
        EXPECT_EQ(again.invoiceNumber, "S11-000001");
        EXPECT_EQ(office->state().orders.size(), 1u);
        EXPECT_EQ(office->state().lastInvoiceNumber[11], 1) << "booked once";
        for (const auto& post : office->requests("POST", QStringLiteral("v1/merchant/11/order"))) {
            const Json body = zt_core::parseJsonText(post.body.toStdString());
            EXPECT_EQ(body.value("orderID", ""), sale.orderID.toStdString());
            EXPECT_EQ(body.value("invoiceNumber", ""), "INV-0042");
        }
    }
}

// A counter reset: the id is booked on the server as another sale. The
// cashier's sale is never reported saved; the refusal reaches the saving
// flow (which retries with a new id), and the outbox keeps the task as an
// error.
TEST_F(ExactlyOncePostingTest, ADifferentSaleUnderTheSameIdIsNeverASilentSuccess) {
    useMode(kModes[1]);
    const zt_core::CreateOrder first = saleOfChain(QStringLiteral("O-11-5"));
    zt_testing::await(repository->createOrder(QStringLiteral("11"), first));
    zt_core::CreateOrder other = saleOfChain(QStringLiteral("O-11-5"));
    other.productsList.pop_back();
    other.amountDetail = zt_testing::sampleSale(QStringLiteral("x"), 1, 1).amountDetail;
    try {
        zt_testing::await(repository->createOrder(QStringLiteral("11"), other));
        ADD_FAILURE() << "a different sale was reported saved";
    } catch (const zt_core::ErrorResponse& e) {
        EXPECT_EQ(e.message, "Order ID already exists in store-level table");
    }

    Json payload = other.toJson();
    payload["storeId"] = "11";
    zt_testing::await(outbox->enqueue(other.orderID, false, payload));
    zt_testing::await(outbox->flush());
    const auto kept = task(other.orderID);
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept->isSynced);
    ASSERT_TRUE(kept->lastError);
    EXPECT_TRUE(kept->lastError->contains("booked on the server as a different sale")) << kept->lastError->toStdString();
    EXPECT_EQ(office->state().orders.size(), 1u);
}

// An order saved before its terminal payment settled, marked paid by the
// recovery and uploaded: its first post is booked and its answer lost.
TEST_F(ExactlyOncePostingTest, AQueuedOrderWhoseAnswerIsLostEndsDoneWithOneBookingInBothModes) {
    for (const BookingMode& mode : kModes) {
        SCOPED_TRACE(mode.name);
        useMode(mode);
        const QString id = QStringLiteral("O-11-%1").arg(mode.rejectKnownOrderIds ? 21 : 20);
        const zt_core::OrderResponse kept =
            zt_testing::await(repository->createOrder(QStringLiteral("11"), saleOfChain(id, QStringLiteral("PENDING"))));
        EXPECT_EQ(kept.orderCreationReport->status, "OFFLINE_SAVED");
        Json paid = saleOfChain(id).toJson();
        paid["storeId"] = "11";
        loseTheNextAnswer("POST", "v1/merchant/*/order");
        EXPECT_EQ(zt_testing::await(outboxDao->forceReenqueueTask(id, paid)), 1);
        zt_testing::await(outbox->flush());
        const auto done = task(id);
        ASSERT_TRUE(done);
        EXPECT_TRUE(done->isSynced) << done->lastError.value_or(QString()).toStdString();
        EXPECT_EQ(done->retryCount, 0);
        EXPECT_EQ(office->state().orders.size(), 1u);
        EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/11/order")).size(), 1u);
    }
}

// A refund whose answer was lost is looked up before it is reported failed:
// the cashier's retry, or the outbox's replay, books nothing twice. The back
// office keeps each order's refunds and refuses one past the order's total.
TEST_F(ExactlyOncePostingTest, ARefundRetriedAfterALostAnswerIsBookedOnceInBothModes) {
    for (const BookingMode& mode : kModes) {
        SCOPED_TRACE(mode.name);
        useMode(mode);
        const zt_core::CreateOrder sale = saleOfChain(QStringLiteral("O-11-%1").arg(mode.rejectKnownOrderIds ? 31 : 30));
        zt_testing::await(repository->createOrder(QStringLiteral("11"), sale));
        zt_core::VoidOrderRequest refund;
        refund.orderID = sale.orderID;
        refund.refundOrderID = sale.orderID + QStringLiteral("-R1");
        refund.voidAmount = 105;
        refund.refundStoreID = 11;
        refund.status = QStringLiteral("ORST_PARTIAL_CANCELLED");

        loseTheNextAnswer("PUT", "v1/merchant/*/order/cancel");
        const zt_core::OrderRefundResponse answer = zt_testing::await(repository->refundOrder(QStringLiteral("11"), refund));
        EXPECT_EQ(answer.orderUpdationReport.status, "SUCCESS");
        EXPECT_EQ(office->state().refunds[sale.orderID].size(), 1u);

        // The outbox's replay of a refund whose answer is lost.
        office->clearFaults();
        loseTheNextAnswer("PUT", "v1/merchant/*/order/cancel");
        RefundOrderSyncHandler replay(OrderSyncSources::fixed(api, orderDao, preferences));
        zt_core::VoidOrderRequest second = refund;
        second.refundOrderID = sale.orderID + QStringLiteral("-R2");
        second.voidAmount = 100;
        const Json payload{{"storeId", "11"}, {"request", second.toJson()}};
        EXPECT_TRUE(zt_testing::await(replay.execute(QString::fromStdString(payload.dump()))));
        EXPECT_EQ(office->state().refunds[sale.orderID].size(), 2u);

        // A refund past what is left of the order is refused.
        office->clearFaults();
        zt_core::VoidOrderRequest tooMuch = refund;
        tooMuch.refundOrderID = sale.orderID + QStringLiteral("-R3");
        tooMuch.voidAmount = 50;
        EXPECT_THROW(zt_testing::await(repository->refundOrder(QStringLiteral("11"), tooMuch)), zt_core::ErrorResponse);
        EXPECT_EQ(office->state().refunds[sale.orderID].size(), 2u);
    }
}

// The order row is replaced and its lines upserted on a re-save; its payment
// rows are replaced with them, not added again.
TEST_F(ExactlyOncePostingTest, SavingOnePendingOrderTwiceLeavesOneSetOfPaymentRows) {
    const zt_core::CreateOrder sale = zt_testing::sampleSale(QStringLiteral("O-11-40"), 2, 3, QStringLiteral("PENDING"));
    zt_testing::await(repository->createOrder(QStringLiteral("11"), sale));
    zt_testing::await(repository->createOrder(QStringLiteral("11"), sale));
    EXPECT_EQ(count("order_entity"), 1);
    EXPECT_EQ(count("order_item_entity"), 2);
    const auto payments = rows(QStringLiteral("SELECT pos_date FROM order_transaction_entity ORDER BY local_id"));
    ASSERT_EQ(payments.size(), 3u);
    EXPECT_EQ(payments[0].value("pos_date").toString(), "2026-12-15");  // the first payment's own
    EXPECT_EQ(payments[1].value("pos_date").toString(), "2026-12-16");
}
