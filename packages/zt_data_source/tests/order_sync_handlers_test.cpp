/*
 * Runs the two order sync handlers against a simulated back office and a real local database, and
 * checks what they send, store and throw. A test builds a payload from a sample sale, passes it to
 * execute through run or failureOf, then reads the simulator's recorded requests, the preferences
 * or the order table. An answer must be planted in the simulator's state before the run, because
 * it decides the reply. Preferences are cleared before each test, so the invoice setting is absent
 * until a test writes it.
 */
#include <gtest/gtest.h>

#include "order_test_fixture.h"
#include "zt_core/json/json_parse.h"
#include "zt_core/models/order/answers/order_response.h"
#include "zt_core/models/order/requests/void_order_request.h"
#include "zt_data_source/implementation/handlers/order_sync_handlers.h"
#include "zt_testing/cart/sample_sale.h"

using namespace zt_data_source;
using namespace zt_data_source::testing;
using zt_core::Json;

// The handlers are called directly and not through the outbox engine, so nothing is retried and a
// thrown error reaches the test itself.
class OrderSyncHandlerTest : public OrderFixture {
protected:
    void SetUp() override {
        // Has to come first: api, orderDao and preferences are null until the base has built them.
        OrderFixture::SetUp();
        handler = std::make_shared<OrderSyncHandler>(api, orderDao, preferences);
        refund = std::make_shared<RefundOrderSyncHandler>(api);
    }
    // The back office's stored answer for the order id, so a post of that id
    // is answered with this invoice number.
    void answerWithInvoice(const QString& orderId, const QString& invoice) {
        zt_core::OrderResponse answer;
        answer.invoiceNumber = invoice;
        office->state().orders[orderId] = {Json::object(), QByteArray::fromStdString(answer.toJson().dump())};
    }
    // The sale's JSON already has a storeID of its own; storeId is the queue's extra key, added
    // here as text, which the handler reads for the path and leaves out of the body.
    QString payloadOf(const QString& orderId, const char* paymentStatus = "Paid") {
        Json payload = zt_testing::sampleSale(orderId, 1, 1, QString::fromLatin1(paymentStatus)).toJson();
        payload["storeId"] = "11";
        return QString::fromStdString(payload.dump());
    }
    bool run(SyncTaskHandler& h, const QString& payload) { return zt_testing::await(h.execute(payload)); }
    // Gives the text of a thrown std::exception. A normal return gives "no failure" even when
    // execute answered false, so a test comparing against it proves a throw and not just a false
    // result.
    std::string failureOf(SyncTaskHandler& h, const QString& payload) {
        try {
            run(h, payload);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "no failure";
    }

    std::shared_ptr<OrderSyncHandler> handler;
    std::shared_ptr<RefundOrderSyncHandler> refund;
};

TEST_F(OrderSyncHandlerTest, TheServersInvoiceNumberIsKeptLocallyWhenTheStoreAsksForIt) {
    preferences->putInt(QStringLiteral("generateInvoiceNumberFromServer"), 1);
    struct Case {
        const char* invoice;
        qint64 number;
    };
    // The counter comes from the digits and the text is kept as sent: "INV-0042" counts as 42,
    // "INV-A" has no digits and counts as 0. The case 1234 has to stay last, since the check after
    // the loop expects it to survive.
    const Case cases[] = {{"INV-0042", 42}, {"INV-A", 0}, {"1234", 1234}};
    int n = 0;
    for (const Case& c : cases) {
        const QString orderId = QStringLiteral("O-INV-%1").arg(++n);
        // The order must be in the local table before the handler runs, or there is no row to
        // receive the invoice number. A new id for each case keeps the rows and the planted
        // answers apart.
        zt_testing::await(repository->createOrder(QStringLiteral("11"),
                                                  zt_testing::sampleSale(orderId, 1, 1, QStringLiteral("PENDING"))));
        answerWithInvoice(orderId, QString::fromLatin1(c.invoice));
        EXPECT_TRUE(run(*handler, payloadOf(orderId)));
        EXPECT_EQ(preferences->getInt(QStringLiteral("lastInvoiceNumber")), c.number) << c.invoice;
        EXPECT_EQ(preferences->getString(QStringLiteral("lastInvoiceID")), QString::fromLatin1(c.invoice));
        const auto row = rows(QStringLiteral("SELECT invoice_number FROM order_entity WHERE order_i_d = '%1'").arg(orderId));
        ASSERT_EQ(row.size(), 1u);
        EXPECT_EQ(row[0].value("invoice_number").toString(), QString::fromLatin1(c.invoice));
    }

    // A server number past the largest counter would wrap the next invoice number: refused,
    // and the counter keeps the last sound number.
    const QString past = QStringLiteral("O-INV-PAST");
    zt_testing::await(repository->createOrder(QStringLiteral("11"),
                                              zt_testing::sampleSale(past, 1, 1, QStringLiteral("PENDING"))));
    // This number is 2^63 - 1, which still fits a qint64; only adding one for the next invoice
    // overflows. The run still returns true, as the order itself was accepted.
    answerWithInvoice(past, QStringLiteral("INV-9223372036854775807"));
    EXPECT_TRUE(run(*handler, payloadOf(past)));
    EXPECT_EQ(preferences->getInt(QStringLiteral("lastInvoiceNumber")), 1234);
    // The text is left alone along with the counter, so the two still describe the same invoice.
    EXPECT_EQ(preferences->getString(QStringLiteral("lastInvoiceID")), QStringLiteral("1234"));
}

TEST_F(OrderSyncHandlerTest, TheBodyIsThePayloadWithoutTheStoreId) {
    const QString payload = payloadOf(QStringLiteral("O-B-1"));
    EXPECT_TRUE(run(*handler, payload));
    const auto posts = office->requests("POST", QStringLiteral("v1/merchant/11/order"));
    ASSERT_EQ(posts.size(), 1u);
    Json expected = zt_core::parseJsonText(payload.toStdString());
    expected.erase("storeId");
    const Json sent = zt_core::parseJsonText(posts[0].body.toStdString());
    EXPECT_FALSE(sent.contains("storeId"));
    // Equal key counts show that nothing but storeId was dropped and nothing was added; apart from
    // the order id, the values are not compared.
    EXPECT_EQ(sent.size(), expected.size());
    EXPECT_EQ(sent.value("orderID", ""), "O-B-1");
    // The key is the order id, so sending the same order again carries the same key.
    EXPECT_EQ(posts[0].header("Idempotency-Key"), "O-B-1");
}

TEST_F(OrderSyncHandlerTest, ABookedOrderCompletesEvenWhenTheLocalUpdateFails) {
    preferences->putInt(QStringLiteral("generateInvoiceNumberFromServer"), 1);
    // Without the table the invoice update has to fail. The task must still count as done, because
    // the back office holds the order and a failed task would be sent again.
    sql(QStringLiteral("DROP TABLE order_entity"));
    answerWithInvoice(QStringLiteral("O-F-1"), QStringLiteral("INV-0077"));
    EXPECT_TRUE(run(*handler, payloadOf(QStringLiteral("O-F-1"))));
    EXPECT_EQ(preferences->getInt(QStringLiteral("lastInvoiceNumber")), 77);  // logged on its own
}

TEST_F(OrderSyncHandlerTest, NothingLocalChangesWithoutTheSettingOrWithoutAnInvoiceNumber) {
    answerWithInvoice(QStringLiteral("O-N-1"), QStringLiteral("INV-0042"));
    EXPECT_TRUE(run(*handler, payloadOf(QStringLiteral("O-N-1"))));
    // Looks for the key and not its value, since 0 is a number the handler can really store, as it
    // does for "INV-A".
    EXPECT_FALSE(preferences->containKey(QStringLiteral("lastInvoiceNumber")));

    // The setting stays on from here, so the case without it has to come first.
    preferences->putInt(QStringLiteral("generateInvoiceNumberFromServer"), 1);
    answerWithInvoice(QStringLiteral("O-N-2"), QString());
    EXPECT_TRUE(run(*handler, payloadOf(QStringLiteral("O-N-2"))));
    EXPECT_FALSE(preferences->containKey(QStringLiteral("lastInvoiceNumber")));

}

TEST_F(OrderSyncHandlerTest, PendingPayloadsAreDoneWithoutSendingAndFailuresThrowTheirTexts) {
    EXPECT_TRUE(run(*handler, payloadOf(QStringLiteral("O-P-1"), "pending")));
    EXPECT_TRUE(run(*handler, payloadOf(QStringLiteral("O-P-2"), "Pending")));
    // Counts requests of every kind, so it must stand before the failing post at the end of this
    // test.
    EXPECT_EQ(office->requests().size(), 0u);

    // Both spellings are removed, because the handler falls back to storeID when storeId is
    // absent.
    Json noStore = zt_core::parseJsonText(payloadOf(QStringLiteral("O-P-3")).toStdString());
    noStore.erase("storeId");
    noStore.erase("storeID");
    EXPECT_EQ(failureOf(*handler, QString::fromStdString(noStore.dump())), "Missing storeId for order sync");
    noStore["storeId"] = "";
    EXPECT_EQ(failureOf(*handler, QString::fromStdString(noStore.dump())), "Missing storeId for order sync");
    // An array is valid JSON but not an object, while the next text does not parse at all. Both
    // must throw; their wording is left open.
    EXPECT_NE(failureOf(*handler, QStringLiteral("[1, 2]")), "no failure");
    EXPECT_NE(failureOf(*handler, QStringLiteral("not json")), "no failure");

    office->addFault(QStringLiteral("POST v1/merchant/*/order=status:500"));
    EXPECT_NE(failureOf(*handler, payloadOf(QStringLiteral("O-P-4"))), "no failure");
}

TEST_F(OrderSyncHandlerTest, ATaskWithoutTheQueuedStoreIdIsPostedForTheOrdersOwnStore) {
    Json payload = zt_core::parseJsonText(payloadOf(QStringLiteral("O-S-1")).toStdString());
    payload.erase("storeId");
    // A number here, yet the path below has it as text. Unlike storeId, this key stays in the
    // posted body.
    payload["storeID"] = 11;
    EXPECT_TRUE(run(*handler, QString::fromStdString(payload.dump())));
    const auto posts = office->requests("POST", QStringLiteral("v1/merchant/11/order"));
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(zt_core::parseJsonText(posts[0].body.toStdString()).value("storeID", 0), 11);
    // The queued store id wins where both are present.
    payload = zt_core::parseJsonText(payloadOf(QStringLiteral("O-S-2")).toStdString());
    payload["storeID"] = 12;
    EXPECT_TRUE(run(*handler, QString::fromStdString(payload.dump())));
    // The count rises from 1 to 2 only if storeId 11 was used; had storeID 12 won, it would have
    // stayed at 1.
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/11/order")).size(), 2u);
}

TEST_F(OrderSyncHandlerTest, RefundTasksNeedAStoreAndARequest) {
    // The store is checked before the request, so an empty object reports the store. The next two
    // cases show that a numeric store id is accepted and that an array does not count as a
    // request.
    EXPECT_EQ(failureOf(*refund, QStringLiteral("{}")), "Missing storeId for refund_order sync");
    EXPECT_EQ(failureOf(*refund, QStringLiteral(R"({"storeId": 11})")), "Missing request payload for refund_order sync");
    EXPECT_EQ(failureOf(*refund, QStringLiteral(R"({"storeId": "11", "request": [1]})")),
              "Missing request payload for refund_order sync");
    EXPECT_EQ(office->requests().size(), 0u);

    // The simulator books a cancel only for an order it holds.
    zt_testing::await(repository->createOrder(QStringLiteral("11"),
                                              zt_testing::sampleSale(QStringLiteral("O-R-1"), 1, 1)));
    // The refund as the terminal writes it, under a store id of either kind.
    auto refundTask = [](zt_core::Json storeId, const char* orderId) {
        zt_core::VoidOrderRequest request;
        request.orderID = QString::fromLatin1(orderId);
        return QString::fromStdString(zt_core::Json{{"storeId", storeId}, {"request", request.toJson()}}.dump());
    };
    EXPECT_TRUE(run(*refund, refundTask(11, "O-R-1")));
    EXPECT_NE(failureOf(*refund, refundTask("11", "nobody")), "no failure");
    // Both cancels reached the simulator, so the second failure is its answer for an unknown order
    // and not a local check.
    EXPECT_EQ(office->requests("PUT", QStringLiteral("v1/merchant/11/order/cancel")).size(), 2u);
}

TEST_F(OrderSyncHandlerTest, TheRegistrationPutsOneHandlerPerType) {
    registerOrderSyncHandlers(*outbox, api, orderDao, preferences);
    // The engine keeps each handler under the type it names.
    EXPECT_EQ(outbox->handledTypes(), (QStringList{QStringLiteral("order"), QStringLiteral("refund_order")}));
}
