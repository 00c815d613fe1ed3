// One sale kept on the terminal, written as the order repository writes it
// while its terminal payment is pending: the running order, its 30 lines
// through OrderItemDao and its 3 payment lines, in one transaction, with
// 1,000 lines of other running orders already stored. Each sale's time is
// taken on its own; the counter p99_ms is the 99th percentile (goal: 10 ms),
// jobs_per_sale the worker round trips one sale takes.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

#include "bench_smoke.h"
#include "bench_application.h"
#include "zt_database/daos/order_dao.h"
#include "zt_database/daos/order_item_dao.h"
#include "zt_database/daos/order_transaction_dao.h"
#include "zt_database/database/db_helper.h"
#include "zt_testing/database/test_database.h"
#include "zt_testing/test_support.h"

namespace {

using namespace zt_database;
using zt_testing::await;

zt_core::OrderDTO benchOrder(const QString& id, qint64 table) {
    zt_core::OrderDTO d;
    d.orderID = id;
    d.tableID = table;
    d.orderType = QStringLiteral("DINE_IN");
    d.orderStatus = QStringLiteral("ORDER_RUNNING");
    d.customerDetails = QStringLiteral("{\"name\":\"Guest\"}");
    d.billingUserId = 7;
    d.billingUserName = QStringLiteral("cashier");
    d.paymentStatus = QStringLiteral("PENDING");
    d.creationTimeLocal = QStringLiteral("2026-12-15 10:00:00");
    d.subTotal = 900;
    d.taxAmount = 100;
    d.totalAmount = 1000;
    return d;
}

zt_core::OrderItemDTO benchLine(const QString& orderId, qint64 index) {
    zt_core::OrderItemDTO d;
    d.orderID = orderId;
    d.kotNumber = 1;
    d.kotSubId = index;
    d.productID = 1000 + index;
    d.productName = QStringLiteral("Product %1").arg(index);
    d.qty = 1;
    d.price = 30;
    d.mrp = 35;
    d.soldIn = 1;
    d.soldInValue = QStringLiteral("Piece");
    d.taxIDs = QStringLiteral("1,2");
    d.itemStatus = QStringLiteral("PREPARING");
    return d;
}

zt_core::OrderTransactionDTO benchPayment(const QString& orderId, int index) {
    zt_core::OrderTransactionDTO d;
    d.orderID = orderId;
    d.accountId = index;
    d.accountName = QStringLiteral("Tender %1").arg(index);
    d.accountType = QStringLiteral("CARD");
    d.amount = 1000.0 / 3;
    d.referenceID = QStringLiteral("REF%1").arg(index);
    d.uniqueReferenceID = QStringLiteral("UREF%1").arg(index);
    d.transactionID = QStringLiteral("TXN%1").arg(index);
    d.paymentType = QStringLiteral("CARD");
    d.paymentName = QStringLiteral("Card");
    d.paymentStatus = QStringLiteral("PENDING");
    d.lastFourDigits = QStringLiteral("4242");
    return d;
}

struct BenchSale {
    zt_core::OrderDTO order;
    std::vector<zt_core::OrderItemDTO> lines;
    std::vector<zt_core::OrderTransactionDTO> payments;
};

BenchSale benchSale(const QString& orderId, qint64 table, int lines, int payments) {
    BenchSale sale{benchOrder(orderId, table), {}, {}};
    for (int i = 0; i < lines; ++i) sale.lines.push_back(benchLine(orderId, i));
    for (int i = 0; i < payments; ++i) sale.payments.push_back(benchPayment(orderId, i + 1));
    return sale;
}

// The transaction's work: the accessors write inside it.
QCoro::Task<qint64> writeBenchSale(std::shared_ptr<AppDatabase> db, BenchSale sale) {
    OrderDao orders(db);
    OrderItemDao items(db);
    OrderTransactionDao payments(db);
    auto order = orders.insertDto(sale.order);
    qint64 written = co_await std::move(order);
    // Each list is one worker job inside its own savepoint.
    auto lines = items.insertFromNetwork(std::move(sale.lines));
    written += co_await std::move(lines);
    auto tenders = payments.insertFromNetwork(std::move(sale.payments));
    written += co_await std::move(tenders);
    co_return written;
}

qint64 storeBenchSale(const std::shared_ptr<AppDatabase>& db, BenchSale sale) {
    return await(db->transaction<qint64>([db, sale = std::move(sale)]() { return writeBenchSale(db, sale); }));
}

QCoro::Task<int> deleteBenchSale(std::shared_ptr<AppDatabase> db, QString orderId) {
    OrderItemDao items(db);
    OrderTransactionDao payments(db);
    OrderDao orders(db);
    auto a = items.deleteByOrderId(orderId);
    int deleted = co_await std::move(a);
    auto b = payments.deleteByOrderId(orderId);
    deleted += co_await std::move(b);
    auto c = orders.deleteById(orderId);
    deleted += co_await std::move(c);
    co_return deleted;
}

void BM_RunningSaleWrite(benchmark::State& state) {
    benchApplication();
    QTemporaryDir docs;
    zt_testing::useTestDatabase(docs.path(), QStringLiteral("bench"));
    DbHelper::instance().init();
    auto db = DbHelper::instance().db();
    // 1,000 lines of other running orders: 50 tables of 20 lines.
    for (int t = 0; t < 50; ++t) storeBenchSale(db, benchSale(QStringLiteral("OTHER-%1").arg(t), 100 + t, 20, 1));

    std::vector<double> millis;
    long jobs = 0;
    int n = 0;
    for (auto _ : state) {
        const QString id = QStringLiteral("SALE-%1").arg(++n);
        BenchSale sale = benchSale(id, 1, 30, 3);
        QElapsedTimer timer;
        timer.start();
        const long before = db->connection().jobsRun();
        storeBenchSale(db, std::move(sale));
        jobs += db->connection().jobsRun() - before;
        const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        millis.push_back(seconds * 1000);
        // The stored lines stay at 1,000; one commit, so the WAL grows no faster than the sales make it.
        await(db->transaction<int>([db, id]() { return deleteBenchSale(db, id); }));
    }
    std::sort(millis.begin(), millis.end());
    if (!millis.empty()) {
        const std::size_t at = std::min(millis.size() - 1, static_cast<std::size_t>(0.99 * static_cast<double>(millis.size())));
        state.counters["p99_ms"] = millis[at];
        state.counters["median_ms"] = millis[millis.size() / 2];
        state.counters["jobs_per_sale"] = static_cast<double>(jobs) / static_cast<double>(millis.size());
    }
    await(DbHelper::instance().clearDatabase());
}

}  // namespace

BENCHMARK(BM_RunningSaleWrite)->Iterations(zt_bench::benchIterations(500))->UseManualTime()->Unit(benchmark::kMillisecond);
