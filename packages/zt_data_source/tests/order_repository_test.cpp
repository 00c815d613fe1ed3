#include <gtest/gtest.h>

#include <QDate>

#include <functional>
#include <limits>

#include "order_test_fixture.h"
#include "simulator_database_fixture.h"
#include "zt_core/json/json_parse.h"
#include "zt_core/models/online_order/online_order_detail_response.h"
#include "zt_core/models/online_order/online_order_requests.h"
#include "zt_core/models/online_order/online_orders_response.h"
#include "zt_core/models/online_order/update_online_order_status_response.h"
#include "zt_core/models/order/answers/credit_history_response.h"
#include "zt_core/models/order/answers/view_invoice_response.h"
#include "zt_core/models/order/requests/credit_history_request.h"
#include "zt_core/models/sales_order/proforma_invoice_records.h"
#include "zt_core/models/order/answers/last_order_response.h"
#include "zt_core/models/order/answers/order_response.h"
#include "zt_core/models/order/answers/order_transaction_dto.h"
#include "zt_core/models/order/requests/order_detail_request.h"
#include "zt_core/models/order/requests/order_summary_request.h"
#include "zt_core/models/order/stored/hold_order.h"
#include "zt_core/models/order/stored/order_detail_mapper.h"
#include "zt_core/models/order/stored/order_dto.h"
#include "zt_core/models/order/stored/order_item_dto.h"
#include "zt_core/network/error_response.h"
#include "zt_data_source/implementation/handlers/order_sync_handlers.h"
#include "zt_data_source/implementation/order_number_text.h"
#include "zt_core/order_creation/id_generator.h"
#include "zt_core/order_creation/invoice_generator.h"
#include "zt_testing/log_capture.h"
#include "zt_testing/cart/sample_sale.h"

using namespace zt_data_source;
using namespace zt_data_source::testing;
using zt_core::Json;

namespace {

QString orderRepoSimInvoice(backoffice_sim::BackOffice& office, const QString& orderId) {
    const auto it = office.state().orders.find(orderId);
    if (it == office.state().orders.end()) return {};
    return QString::fromStdString(zt_core::parseJsonText(it->second.answer.toStdString()).value("invoiceNumber", ""));
}

}  // namespace

class OrderRepositoryTest : public OrderFixture {};

TEST_F(OrderRepositoryTest, APaidOrderOnlineIsPostedWithItsIdAsKeyAndNothingIsStored) {
    const zt_core::CreateOrder sale = zt_testing::sampleSale(QStringLiteral("O-11-1"), 2, 1);
    const zt_core::OrderResponse answer = zt_testing::await(repository->createOrder(QStringLiteral("11"), sale));

    EXPECT_EQ(answer.invoiceNumber, orderRepoSimInvoice(*office, QStringLiteral("O-11-1")));
    EXPECT_FALSE(answer.isOfflineSaved());
    const auto posts = office->requests("POST", QStringLiteral("v1/merchant/11/order"));
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].header("Idempotency-Key"), "O-11-1");
    for (const char* table : {"order_entity", "order_item_entity", "order_transaction_entity", "sync_outbox_entity"}) {
        EXPECT_EQ(count(table), 0) << table;
    }
}

TEST_F(OrderRepositoryTest, APaidOrderOfflineIsRefusedBeforeAnythingIsSentOrStored) {
    online = false;
    const zt_core::CreateOrder sale = zt_testing::sampleSale(QStringLiteral("O-11-2"), 2, 1, QStringLiteral("Paid"));
    try {
        zt_testing::await(repository->createOrder(QStringLiteral("11"), sale));
        FAIL() << "an offline paid order was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Online billing only: internet not available");
    }
    EXPECT_EQ(office->requests().size(), 0u);
    EXPECT_EQ(count("order_entity"), 0);
    EXPECT_EQ(count("sync_outbox_entity"), 0);
}

TEST_F(OrderRepositoryTest, ARejectedPaidOrderThrowsTheCallsErrorAndStoresNothing) {
    office->addFault(QStringLiteral("POST v1/merchant/*/order=status:503"));
    const zt_core::CreateOrder sale = zt_testing::sampleSale(QStringLiteral("O-11-3"), 1, 1);
    EXPECT_THROW(zt_testing::await(repository->createOrder(QStringLiteral("11"), sale)), zt_core::ErrorResponse);
    EXPECT_EQ(count("order_entity"), 0);
    EXPECT_EQ(count("sync_outbox_entity"), 0);
}

TEST_F(OrderRepositoryTest, APendingOrderInAnyCaseIsQueuedAsSyncedWrittenLocallyAndAnsweredOfflineSaved) {
    online = false;  // a pending order needs no connection
    zt_core::CreateOrder sale = zt_testing::sampleSale(QStringLiteral("O-11-4"), 2, 3, QStringLiteral("pending"));
    sale.paymentList[1].posDate.reset();
    const zt_core::OrderResponse answer = zt_testing::await(repository->createOrder(QStringLiteral("11"), sale));

    EXPECT_EQ(office->requests().size(), 0u);
    ASSERT_TRUE(answer.orderCreationReport);
    EXPECT_EQ(answer.orderCreationReport->status, "OFFLINE_SAVED");
    EXPECT_EQ(answer.orderCreationReport->orderId, "O-11-4");
    EXPECT_EQ(answer.invoiceNumber, "INV-0042");
    ASSERT_TRUE(answer.orderSummary);
    EXPECT_EQ(answer.orderSummary->grossBill, 210);
    EXPECT_EQ(answer.orderSummary->payableAmount, 210);
    EXPECT_EQ(answer.orderSummary->taxes, 10);

    const auto task = zt_testing::await(outboxDao->getByIdempotencyKey(QStringLiteral("O-11-4")));
    ASSERT_TRUE(task);
    EXPECT_EQ(task->taskType, "order");
    EXPECT_TRUE(task->isSynced);
    EXPECT_EQ(task->priority, 100);
    const Json payload = zt_core::parseJsonText(task->payloadJson.toStdString());
    EXPECT_EQ(payload.value("storeId", ""), "11");
    EXPECT_EQ(payload.value("orderID", ""), "O-11-4");

    const auto order = rows(QStringLiteral("SELECT * FROM order_entity"));
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(order[0].value("order_status").toString(), "ORST_DELIVERED");
    EXPECT_EQ(order[0].value("payment_status").toString(), "pending");
    EXPECT_EQ(order[0].value("order_ref_i_d").toString(), "INV-0042");
    EXPECT_EQ(order[0].value("billing_user_i_d").toLongLong(), 17);
    EXPECT_EQ(order[0].value("table_i_d").toLongLong(), 4);

    // Two lines of one product, one with a modifier: two rows.
    const auto items = rows(QStringLiteral("SELECT * FROM order_item_entity ORDER BY kot_sub_id"));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].value("kot_sub_id").toLongLong(), 0);
    EXPECT_EQ(items[1].value("kot_sub_id").toLongLong(), 1);
    EXPECT_EQ(items[0].value("item_status").toString(), "NEW");
    EXPECT_EQ(items[0].value("sold_in").toLongLong(), 2);
    EXPECT_EQ(items[0].value("mrp").toDouble(), 120);

    const auto payments = rows(QStringLiteral("SELECT * FROM order_transaction_entity ORDER BY local_id"));
    ASSERT_EQ(payments.size(), 3u);
    for (const auto& p : payments) EXPECT_EQ(p.value("payment_status").toString(), "PENDING");
    EXPECT_EQ(payments[0].value("pos_date").toString(), "2026-12-15");
    EXPECT_EQ(payments[1].value("pos_date").toString(), "2026-12-16");  // the order's
}

TEST_F(OrderRepositoryTest, AFailingLocalWriteKeepsTheQueuedTaskAndRollsTheRowsBack) {
    sql(QStringLiteral("DROP TABLE order_transaction_entity"));
    const zt_core::CreateOrder sale = zt_testing::sampleSale(QStringLiteral("O-11-5"), 2, 1, QStringLiteral("PENDING"));
    EXPECT_ANY_THROW(zt_testing::await(repository->createOrder(QStringLiteral("11"), sale)));
    EXPECT_TRUE(zt_testing::await(outboxDao->getByIdempotencyKey(QStringLiteral("O-11-5"))));
    EXPECT_EQ(count("order_entity"), 0);
    EXPECT_EQ(count("order_item_entity"), 0);
}

TEST_F(OrderRepositoryTest, ARetryAfterACommitTimeoutIsAnsweredWithTheFirstBookingAndStoredOnce) {
    api->client().addInterceptor(lostAnswerLimit(QStringLiteral("/order")));
    office->addFault(QStringLiteral("POST v1/merchant/*/order=commit-timeout:%1").arg(kLostAnswerHoldMs));
    const zt_core::CreateOrder sale = zt_testing::sampleSale(QStringLiteral("O-11-6"), 1, 1);
    EXPECT_THROW(zt_testing::await(repository->createOrder(QStringLiteral("11"), sale)), zt_core::ErrorResponse);
    ASSERT_EQ(office->state().orders.size(), 1u);  // booked although the answer never came
    const QString booked = orderRepoSimInvoice(*office, QStringLiteral("O-11-6"));

    office->clearFaults();
    const zt_core::OrderResponse retry = zt_testing::await(repository->createOrder(QStringLiteral("11"), sale));
    EXPECT_EQ(retry.invoiceNumber, booked);
    EXPECT_EQ(office->state().orders.size(), 1u);
    EXPECT_EQ(orderPosts(), 2u);
}

TEST_F(OrderRepositoryTest, TheOrderHandlerRetriesACommitTimeoutIntoOneBooking) {
    registerOrderSyncHandlers(*outbox, api, orderDao, preferences);
    api->client().addInterceptor(lostAnswerLimit(QStringLiteral("/order")));
    office->addFault(QStringLiteral("POST v1/merchant/*/order=commit-timeout:%1").arg(kLostAnswerHoldMs));
    Json payload = zt_testing::sampleSale(QStringLiteral("O-11-7"), 1, 1).toJson();
    payload["storeId"] = "11";
    zt_testing::await(outbox->enqueue(QStringLiteral("O-11-7"), false, payload));  // starts the one flush
    zt_testing::await(outbox->flush());  // waits for it: the failed task is not due again yet
    auto task = zt_testing::await(outboxDao->getByIdempotencyKey(QStringLiteral("O-11-7")));
    ASSERT_TRUE(task);
    EXPECT_FALSE(task->isSynced);
    EXPECT_EQ(task->retryCount, 1);
    const QString booked = orderRepoSimInvoice(*office, QStringLiteral("O-11-7"));
    EXPECT_FALSE(booked.isEmpty());

    office->clearFaults();
    zt_testing::await(outboxDao->resetRetry(QStringLiteral("O-11-7")));
    zt_testing::await(outbox->flush());
    task = zt_testing::await(outboxDao->getByIdempotencyKey(QStringLiteral("O-11-7")));
    EXPECT_TRUE(task->isSynced);
    EXPECT_EQ(office->state().orders.size(), 1u);
    EXPECT_EQ(orderPosts(), 2u);
    for (const auto& post : office->requests("POST", QStringLiteral("v1/merchant/11/order"))) {
        EXPECT_EQ(post.header("Idempotency-Key"), "O-11-7");
        EXPECT_FALSE(zt_core::parseJsonText(post.body.toStdString()).contains("storeId"));
    }
}

TEST_F(OrderRepositoryTest, PrintCountsAndHeldOrdersGoThroughTheirTables) {
    zt_testing::await(repository->createOrder(QStringLiteral("11"),
                                              zt_testing::sampleSale(QStringLiteral("O-11-8"), 1, 1,
                                                                     QStringLiteral("PENDING"))));
    EXPECT_EQ(zt_testing::await(repository->getNumReceiptPrints(QStringLiteral("O-11-8"))), 1);
    zt_testing::await(repository->updateNumReceiptPrints(QStringLiteral("O-11-8"), 3));
    EXPECT_EQ(zt_testing::await(repository->getNumReceiptPrints(QStringLiteral("O-11-8"))), 3);
    EXPECT_EQ(zt_testing::await(repository->getNumReceiptPrints(QStringLiteral("nobody"))), 1);

    EXPECT_EQ(zt_testing::await(repository->holdOrderCount()), 0);
    const zt_core::HoldOrder held =
        zt_core::HoldOrder::order(zt_core::AmountDetail(), QStringLiteral("H-1"), {},
                                  QDateTime::fromSecsSinceEpoch(1'800'000'000), QStringLiteral("TAKE_AWAY"));
    zt_testing::await(repository->holdOrder(held));
    EXPECT_EQ(zt_testing::await(repository->holdOrderCount()), 1);
    const auto back = zt_testing::await(repository->getHoldOrders());
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].orderID, "H-1");
    EXPECT_EQ(zt_testing::await(repository->deleteHoldOrder(QStringLiteral("H-1"))), 1);
}

TEST_F(OrderRepositoryTest, ThePrintCountOnTheServerNeverFails) {
    zt_testing::await(repository->createOrder(QStringLiteral("11"),
                                              zt_testing::sampleSale(QStringLiteral("O-11-9"), 1, 1)));
    zt_testing::await(repository->updatePrintCountOnServer(QStringLiteral("11"), QStringLiteral("O-11-9"), 2));
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/11/order/update")).size(), 1u);
    office->addFault(QStringLiteral("POST v1/merchant/*/order/update=status:500"));
    zt_testing::await(repository->updatePrintCountOnServer(QStringLiteral("11"), QStringLiteral("O-11-9"), 3));
    zt_testing::await(repository->updatePrintCountOnServer(QStringLiteral("not a store"), QStringLiteral("O"), 3));
    SUCCEED();
}

TEST(OrderNumberText, NumbersInOrderInvoiceAndQueueIds) {
    struct Case {
        const char* text;
        bool afterFirstDash;
        qint64 number;
    };
    const Case cases[] = {
        {"A-12-0045", false, 45}, {"INV-0042", false, 42}, {"INV-A", false, 0}, {"1234", false, 1234},
        {"", false, 0},           {"null", false, 0},      {"Q-7-3", true, 7},  {"Q-7", true, 7},
        {"abc", false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(orderNumberFromText(QString::fromLatin1(c.text), c.afterFirstDash), c.number) << c.text;
    }
}

TEST_F(OrderRepositoryTest, TheLastOrderSeedsTheDeviceCounters) {
    struct Case {
        const char* orderId;
        const char* queue;
        const char* refund;
        qint64 device;
        qint64 lastOrder;
        qint64 lastQueue;
        qint64 lastRefund;
        qint64 lastNcRefund;
    };
    const Case cases[] = {
        {"A-12-0045", "Q-7-3", "R-12-0009", 12, 45, 7, 9, 4},
        {"null", "", "NC12005", 12, 0, 0, 5, 4},      // the number after the device id
        {"", "", "NCREF12007", 12, 0, 0, 7, 7},       // an NC refund sets both
        {"77", "", "X99", 12, 77, 0, 0, 4},           // no device id inside
    };
    for (const Case& c : cases) {
        zt_core::LastOrderResponse last;
        last.orderID = QString::fromLatin1(c.orderId);
        last.queueNumber = QString::fromLatin1(c.queue);
        last.refundOrderID = QString::fromLatin1(c.refund);
        last.deviceId = c.device;
        last.NCRefundOrderID = 4;
        last.invoiceNo = QStringLiteral("INV-0042");
        last.transactionID = 31;
        last.customOrderPrefix = QStringLiteral("CO");
        last.NCCustomStoreOrderPrefix = QStringLiteral("NC");
        repository->saveLastOrder(last);
        EXPECT_EQ(preferences->getInt(QStringLiteral("lastOrderNumber")), c.lastOrder) << c.orderId;
        EXPECT_EQ(preferences->getInt(QStringLiteral("lastQueueNumber")), c.lastQueue) << c.queue;
        EXPECT_EQ(preferences->getInt(QStringLiteral("lastRefundOrderID")), c.lastRefund) << c.refund;
        EXPECT_EQ(preferences->getInt(QStringLiteral("lastNCRefundOrderID")), c.lastNcRefund) << c.refund;
        EXPECT_EQ(preferences->getInt(QStringLiteral("lastInvoiceNumber")), 42);
        EXPECT_EQ(preferences->getString(QStringLiteral("lastInvoiceID")), "INV-0042");
        EXPECT_EQ(preferences->getInt(QStringLiteral("lastTransactionID")), 31);
        EXPECT_EQ(preferences->getString(QStringLiteral("customOrderPrefix")), "CO");
        EXPECT_EQ(preferences->getString(QStringLiteral("ncCustomStoreOrderPrefix")), "NC");
        EXPECT_EQ(preferences->getInt(QStringLiteral("deviceId")), c.device);
    }
    zt_core::LastOrderResponse noInvoice;
    repository->saveLastOrder(noInvoice);
    EXPECT_EQ(preferences->getInt(QStringLiteral("lastInvoiceNumber")), 0);
}

// A number the terminal could never advance from is refused where it arrives:
// the counter keeps what it held, the refusal names it, and the next sale is
// numbered from the kept counter.
TEST_F(OrderRepositoryTest, ALastOrderNumberPastTheLargestCounterIsRefused) {
    zt_testing::LogCapture capture;
    const struct {
        const char* key;
        std::function<void(zt_core::LastOrderResponse&)> answer;
    } cases[] = {
        {"lastOrderNumber", [](auto& l) { l.orderID = QStringLiteral("A-12-9223372036854775807"); }},
        {"lastOrderNumber", [](auto& l) { l.orderID = QStringLiteral("A-12-99999999999999999999"); }},
        {"lastInvoiceNumber", [](auto& l) { l.invoiceNo = QStringLiteral("INV-9223372036854775807"); }},
        {"lastNCOrderID", [](auto& l) { l.NCorderID = QStringLiteral("NC-12-9223372036854775807"); }},
        {"lastQueueNumber", [](auto& l) { l.queueNumber = QStringLiteral("Q-9223372036854775807-1"); }},
        {"lastRefundOrderID", [](auto& l) { l.refundOrderID = QStringLiteral("R-12-9223372036854775807"); }},
        {"lastRefundOrderID", [](auto& l) { l.refundOrderID = QStringLiteral("NC1299999999999999999999"); }},
        {"lastNCRefundOrderID", [](auto& l) { l.NCRefundOrderID = std::numeric_limits<qint64>::max(); }},
        {"lastTransactionID", [](auto& l) { l.transactionID = std::numeric_limits<qint64>::max(); }},
    };
    for (const auto& c : cases) {
        zt_core::LastOrderResponse last;
        last.orderID = QStringLiteral("A-12-0044");
        last.invoiceNo = QStringLiteral("INV-0041");
        last.NCorderID = QStringLiteral("NC-12-3");
        last.queueNumber = QStringLiteral("Q-6-1");
        last.refundOrderID = QStringLiteral("R-12-0008");
        last.NCRefundOrderID = 2;
        last.transactionID = 30;
        last.deviceId = 12;
        repository->saveLastOrder(last);
        const qint64 kept = preferences->getInt(QString::fromLatin1(c.key)).value_or(-1);
        capture.logs().events.clear();

        c.answer(last);
        repository->saveLastOrder(last);
        EXPECT_EQ(preferences->getInt(QString::fromLatin1(c.key)), kept) << c.key;
        const auto errors = capture.logs().atLevel(zt_logging::LogLevel::error);
        ASSERT_EQ(errors.size(), 1u) << c.key;
        EXPECT_TRUE(errors[0].message.contains(QString::fromLatin1(c.key))) << errors[0].message.toStdString();
        EXPECT_TRUE(errors[0].message.contains(QStringLiteral("past the largest counter")));
    }

    // The next sale's numbers come from the kept counters.
    zt_core::LastOrderResponse huge;
    huge.orderID = QStringLiteral("9223372036854775807");
    huge.invoiceNo = QStringLiteral("INV-9223372036854775807");
    repository->saveLastOrder(huge);
    zt_core::IDGenerator ids(preferences, [] { return QStringLiteral("12"); });
    EXPECT_TRUE(ids.generateOrderID().endsWith(QStringLiteral("-45")));
    EXPECT_EQ(zt_testing::await(zt_core::InvoiceGenerator(preferences).generateInvoiceNumber(false)), "42");
}

TEST_F(OrderRepositoryTest, TheRegistrationBuildsTheRepositoryFromTheLocator) {
    zt_core::ServiceLocator locator;
    registerOrderRepository(locator);
    locator.registerSingleton<zt_network::ApiService>(api);
    locator.registerSingleton<zt_database::HoldOrderDao>(holdDao);
    locator.registerSingleton<zt_core::AppPreference>(preferences);
    locator.registerSingleton<OutboxQueue>(outbox);
    locator.registerSingleton<zt_database::OrderDao>(orderDao);
    locator.registerSingleton<zt_database::OrderItemDao>(itemDao);
    locator.registerSingleton<zt_database::OrderTransactionDao>(transactionDao);
    const auto built = locator.get<OrderRepository>();
    ASSERT_NE(built, nullptr);
    EXPECT_NE(built, locator.get<OrderRepository>());  // a factory
    EXPECT_FALSE(outbox->hasHandler(QStringLiteral("order")));  // building registers no handler
}

TEST(PendingOrderRows, MissingTableServerAndReportingDataTakeTheirDefaults) {
    zt_core::CreateOrder sale = zt_testing::sampleSale(QStringLiteral("O-D-1"), 2, 1, QStringLiteral("PENDING"));
    sale.tableID.reset();
    sale.serverID = QStringLiteral("waiter-7");
    sale.productsList[1].reportingData.reset();
    sale.productsList[1].kotNumber.reset();
    const QString now = QStringLiteral("2026-12-16 11:00:00");

    const zt_core::OrderDTO order = OrderRepositoryImpl::pendingOrderRow(sale, now);
    EXPECT_EQ(order.tableID, -1);
    EXPECT_EQ(order.billingUserId, -1);
    EXPECT_EQ(order.subTotal, sale.amountDetail.netBill());
    EXPECT_EQ(order.updatedAt, now);
    EXPECT_EQ(order.numReceiptPrints, 1);
    EXPECT_EQ(order.customerDetails, "");  // no customer list

    const auto items = OrderRepositoryImpl::pendingItemRows(sale, now);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].mrp, 120);
    EXPECT_EQ(items[0].unit, "Piece");
    EXPECT_EQ(items[0].categoryID, 8);
    EXPECT_EQ(items[1].mrp, 0);
    EXPECT_EQ(items[1].soldIn, 0);
    EXPECT_EQ(items[1].unit, "");
    EXPECT_FALSE(items[1].baseUnit);
    EXPECT_FALSE(items[1].categoryID);
    EXPECT_FALSE(items[1].brandID);
    EXPECT_EQ(items[1].kotNumber, -1);
    EXPECT_EQ(items[1].kotSubId, 1);
    EXPECT_EQ(items[1].price, items[1].actualPrice.value_or(-1));

    const auto payments = OrderRepositoryImpl::pendingPaymentRows(sale, now);
    ASSERT_EQ(payments.size(), 1u);
    EXPECT_EQ(payments[0].paymentStatus, "PENDING");
    EXPECT_FALSE(payments[0].pinVerified);
    EXPECT_EQ(payments[0].creationDateLocal, now);
}

TEST_F(OrderRepositoryTest, ABookedOrderComesBackInTheDetailAndTheHistory) {
    zt_testing::await(repository->createOrder(QStringLiteral("11"),
                                              zt_testing::sampleSale(QStringLiteral("O-11-10"), 1, 1)));
    zt_core::OrderDetailRequest request;
    request.orderID = QStringLiteral("O-11-10");
    request.storeID = QStringLiteral("11");
    const zt_core::OrderDetail detail = zt_testing::await(repository->fetchOrderDetail(3, request));
    EXPECT_EQ(detail.summary.orderID, "O-11-10");
    ASSERT_TRUE(detail.customer);  // none in the answer: a customer of empty texts
    EXPECT_EQ(detail.customer->customerName, "");

    const zt_core::OrderSummary history = zt_testing::await(repository->fetchOrderSummary(3, zt_core::OrderSummaryRequest{}));
    ASSERT_EQ(history.items.size(), 1u);
    EXPECT_EQ(history.items[0].orderID, "O-11-10");
    EXPECT_EQ(history.items[0].voidAmount, 0);

    request.orderID = QStringLiteral("nobody");
    EXPECT_THROW(zt_testing::await(repository->fetchOrderDetail(3, request)), zt_core::ErrorResponse);
}

TEST_F(OrderRepositoryTest, AnOnlineOrdersStatusChangeIsListedBackAndAnUnknownChainIsRefused) {
    zt_core::FetchOnlineOrdersRequest list;
    list.piType = QStringLiteral("ONLINE_ORDER");
    // The aggregator's demo orders of today and yesterday.
    list.fromDate = QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
    list.toDate = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    auto orders = zt_testing::await(repository->fetchOnlineOrders(3, list));
    ASSERT_TRUE(orders.data);
    ASSERT_EQ(orders.data->size(), 2u);
    EXPECT_EQ((*orders.data)[0].status, "PLACED");
    EXPECT_EQ((*orders.data)[1].status, "ACKNOWLEDGED");

    zt_core::OnlineOrderStatusRequest accept;
    accept.storeID = QStringLiteral("11");
    accept.proformaInvoiceID = QStringLiteral("OPI-1");
    accept.orderStatus = QStringLiteral("ACCEPTED");
    const auto changed = zt_testing::await(repository->updateOnlineOrderStatus(3, accept));
    ASSERT_TRUE(changed.response);
    EXPECT_EQ(changed.response->message, "Status updated");
    EXPECT_FALSE(changed.response->isError());
    orders = zt_testing::await(repository->fetchOnlineOrders(3, list));
    EXPECT_EQ((*orders.data)[0].status, "ACCEPTED");
    EXPECT_EQ((*orders.data)[1].status, "ACKNOWLEDGED");

    accept.proformaInvoiceID.clear();
    try {
        zt_testing::await(repository->updateOnlineOrderStatus(3, accept));
        FAIL() << "a change without an order must fail";
    } catch (const zt_core::ErrorResponse& error) {
        EXPECT_EQ(error.message, "No order given");
    }

    zt_core::FetchOnlineOrderDetailRequest detail;
    detail.proformaInvoiceID = QStringLiteral("OPI-1");
    EXPECT_NO_THROW(zt_testing::await(repository->fetchOnlineOrderDetail(3, detail)));

    // Every chain-keyed call of the family fails with the server's error for a chain it does not know.
    accept.proformaInvoiceID = QStringLiteral("OPI-2");
    zt_core::CreditHistoryRequest byPhone;  // the unpaid lists are asked by a customer's phone
    byPhone.mobile = QStringLiteral("9811122233");
    sim_testing::expectChainKeyedFamily(
        {
            {"list", [&](qint64 c) { zt_testing::await(repository->fetchOnlineOrders(c, list)); }},
            {"detail", [&](qint64 c) { zt_testing::await(repository->fetchOnlineOrderDetail(c, detail)); }},
            {"status", [&](qint64 c) { zt_testing::await(repository->updateOnlineOrderStatus(c, accept)); }},
            {"unpaid orders", [&](qint64 c) { zt_testing::await(repository->getUnpaidOrderHistory(c, byPhone)); }},
            {"unpaid sales orders", [&](qint64 c) { zt_testing::await(repository->getUnpaidSalesOrders(c, byPhone)); }},
        },
        3);
}

TEST_F(OrderRepositoryTest, TheProformaViewAndTheUnpaidListsComeFromTheirEndpoints) {
    zt_core::ViewProformaInvoiceRequest view;
    view.proformaInvoiceID = QStringLiteral("PI-9");
    view.chainID = 3;
    // The simulator serves the document itself, on loopback.
    EXPECT_EQ(zt_testing::await(repository->getProformaOrderInvoice(view)).url,
              office->baseUrl().resolved(QUrl(QStringLiteral("/__sim/documents/pi/PI-9"))).toString());
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/viewPI")).size(), 1u);

    zt_core::CreditHistoryRequest unpaid;
    unpaid.storeID = QStringLiteral("11");
    unpaid.mobile = QStringLiteral("9811122233");
    const auto orders = zt_testing::await(repository->getUnpaidOrderHistory(3, unpaid));
    EXPECT_TRUE(orders.status);
    EXPECT_TRUE(orders.data.empty());
    const auto salesOrders = zt_testing::await(repository->getUnpaidSalesOrders(3, unpaid));
    EXPECT_TRUE(salesOrders.status);
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/*/unpaidOrders")).size(), 1u);
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/*/salesOrder/fetchUnpaidSalesOrders")).size(), 1u);
}
