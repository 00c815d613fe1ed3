// The manager's back-office pages over a large store, offscreen at 1280 x
// 800: one database file holds 100,000 products and 100,000 orders spread
// over the year up to today (two lines each), the terminal signed in at the
// simulator program.
// - BM_ManagerTodaysSummaryShown: the summary report asked for today, from
//   the request to the local figures' cards painted (the figures the till
//   computes from its own orders; the kept server copy removed first, as at
//   the day's first opening).
// - BM_ManagerInventoryGridFirstPage: the stock page of a new stock-in, from
//   the page made to its first grid page's tiles painted; the database work
//   the page leaves after that (its search texts read) ends between samples.
// - BM_ManagerInventoryGridSearch: three letters in the page's search field
//   (each matching every product's name), from the end of the typing pause
//   to the suggestion rows painted.
// Goal: p99 at most 100 ms each. p50_ms, p99_ms and max_ms are over the
// iterations; anchor_ms is one raw indexed SQLite read of the same rows
// (today's orders and their lines; the first 50 products; the name search)
// on a connection of its own. Run:
//   TMPDIR=/dev/shm build/release/bench/rodi_ui_manager_pages_bench

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <chrono>
#include <memory>
#include <vector>

#include "../database/product_samples.h"
#include "bench_smoke.h"
#include "rodi/app/ui/billing/billing_scaffold_page.h"
#include "rodi/app/ui/inventory/operation/inventory_operation_page.h"
#include "rodi/app/ui/report/sales_summary/sales_summary_page.h"
#include "rodi/domain/report/sales_summary/sales_summary_cubit.h"
#include "rodi/domain/report/sales_summary/sales_summary_filter_cubits.h"
#include "simulated_page_rig.h"
#include "zt_core/json/record_text_read.h"
#include "zt_core/models/catalogue/product_response.h"
#include "zt_data_source/implementation/sales_summary_repository_impl.h"
#include "zt_database/daos/order_dao.h"
#include "zt_database/daos/order_item_dao.h"
#include "zt_database/daos/product_dao.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/textfields/search_field.h"

namespace {

using zt_testing::await;

const int kProducts = zt_bench::benchSize(100000, 300);
const int kOrders = zt_bench::benchSize(100000, 300);
constexpr int kDaysBack = 365;
constexpr int kPage = 5000;

QString dayOf(int i) { return QDate::currentDate().addDays(-(i % kDaysBack)).toString(QStringLiteral("yyyy-MM-dd")); }

// The year's orders, today's among them (one in 365), as the order download keeps them.
QCoro::Task<qint64> writeYear(std::shared_ptr<zt_database::AppDatabase> db) {
    zt_database::ProductDao products(db);
    qint64 written = 0;
    for (int first = 1; first <= kProducts; first += kPage) {
        auto page = zt_core::pageFromText<zt_core::ProductResponse>(
                        zt_bench::sampleProductPage(first, std::min(first + kPage - 1, kProducts)))
                        .productList;
        auto stored = products.insertFromNetwork(std::move(page));
        written += co_await std::move(stored);
    }
    std::vector<zt_core::OrderDTO> orders;
    std::vector<zt_core::OrderItemDTO> lines;
    for (int i = 0; i < kOrders; ++i) {
        zt_core::OrderDTO o;
        o.orderID = QStringLiteral("Y7-%1").arg(i, 6, 10, QLatin1Char('0'));
        o.orderType = QStringLiteral("TAKE_AWAY");
        o.orderStatus = i % 50 == 0 ? QStringLiteral("CANCELLED") : QStringLiteral("ORST_DELIVERED");
        o.paymentStatus = QStringLiteral("PAID");
        o.customerDetails = QStringLiteral("{}");
        o.creationTimeLocal = dayOf(i) + QStringLiteral(" %1:15:00").arg(9 + i % 10, 2, 10, QLatin1Char('0'));
        o.subTotal = 80.0 + i % 300;
        o.taxAmount = 8;
        o.discountAmount = i % 7;
        o.totalAmount = 88.0 + i % 300 - i % 7;
        for (int line = 0; line < 2; ++line) {
            zt_core::OrderItemDTO l;
            l.orderID = o.orderID;
            l.kotSubId = line + 1;
            l.productID = 100001 + (i * 2 + line) % kProducts;
            l.productName = QStringLiteral("Sample product %1").arg(l.productID);
            l.qty = 1 + line;
            l.price = 40;
            lines.push_back(std::move(l));
        }
        orders.push_back(std::move(o));
    }
    zt_database::OrderDao orderDao(db);
    zt_database::OrderItemDao lineDao(db);
    auto keptOrders = orderDao.insertFromNetwork(std::move(orders));
    written += co_await std::move(keptOrders);
    auto keptLines = lineDao.insertFromNetwork(std::move(lines));
    written += co_await std::move(keptLines);
    co_return written;
}

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct ManagerRig : zt_bench::SimulatedPageRig {
    std::unique_ptr<SQLite::Database> anchor;
    double writeS = 0;

    ManagerRig() : SimulatedPageRig("rodi_ui_manager_pages_bench", {}, QStringLiteral("manager_pages"), {}) {
        if (!error.isEmpty()) return;
        auto db = zt_database::DbHelper::instance().db();
        const auto start = std::chrono::steady_clock::now();
        await(db->transaction<qint64>([db]() { return writeYear(db); }));
        writeS = msSince(start) / 1000;
        const std::string file = await(db->run([](SQLite::Database& d) { return d.getFilename(); }));
        anchor = std::make_unique<SQLite::Database>(file, SQLite::OPEN_READONLY);
    }
    // One raw read of every cell of the statement's rows, in milliseconds.
    double anchorRead(const std::string& sql, const std::vector<std::string>& binds = {}) {
        const auto start = std::chrono::steady_clock::now();
        SQLite::Statement statement(*anchor, sql);
        for (std::size_t i = 0; i < binds.size(); ++i) statement.bind(static_cast<int>(i) + 1, binds[i]);
        std::size_t cells = 0;
        while (statement.executeStep()) {
            for (int c = 0; c < statement.getColumnCount(); ++c) cells += statement.getColumn(c).getString().size();
        }
        benchmark::DoNotOptimize(cells);
        return msSince(start);
    }
};

std::unique_ptr<ManagerRig>& rigHolder() {
    static std::unique_ptr<ManagerRig> rig;
    return rig;
}
ManagerRig& rig() {
    if (!rigHolder()) rigHolder() = std::make_unique<ManagerRig>();
    return *rigHolder();
}
bool skipped(benchmark::State& state) {
    if (rig().error.isEmpty()) return false;
    state.SkipWithError(rig().error.toStdString().c_str());
    return true;
}

// The typing pause taken at once: a keystroke's sample starts at its request.
class PauseAtOnce : public zt_widgets::UiTimers {
public:
    void singleShot(QObject* owner, int, std::function<void()> action) override {
        QTimer::singleShot(0, owner, [this, action = std::move(action)] {
            asked = std::chrono::steady_clock::now();
            action();
        });
    }
    std::chrono::steady_clock::time_point asked;
};

struct Window {
    QWidget window;
    Window() {
        window.resize(1280, 800);
        window.show();
    }
    void hold(QWidget* page) {
        page->setParent(&window);
        page->setGeometry(0, 0, 1280, 800);
        page->show();
    }
};

void BM_ManagerTodaysSummaryShown(benchmark::State& state) {
    if (skipped(state)) return;
    Window shown;
    rodi::SelectedUserCubit user;
    rodi::ViewDataForCubit scope;
    rodi::SelectDateCubit dates;
    auto* page = new rodi::SalesSummaryPage(&user, &scope, &dates);
    int results = 0;
    QObject::connect(page->summary(), &zt_core::StateNotifier::stateChanged, page, [&results, page] {
        if (std::holds_alternative<rodi::SalesSummaryResult>(page->summary()->state())) ++results;
    });
    shown.hold(page);
    zt_testing::spinUntil([&] { return results > 0; }, 60000);
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    zt_core::SalesSummaryRequest asked;
    asked.fromDate = today + QStringLiteral(" 00:00:00");
    asked.toDate = today + QStringLiteral(" 23:59:59");
    asked.storeID = 11;
    asked.userID = QStringLiteral("All");
    std::vector<double> ms;
    std::vector<double> anchor;
    for (auto _ : state) {
        rig().preferences->removeKey(QString::fromLatin1(zt_data_source::SalesSummaryRepositoryImpl::kCacheKey));
        const int before = results;
        QElapsedTimer clock;
        clock.start();
        zt_logging::runGuarded(page->summary()->fetchSalesSummary(QStringLiteral("3"), asked), QStringLiteral("bench"));
        if (!zt_testing::spinUntil([&] { return results > before; }, 60000)) {
            state.SkipWithError("no local figures");
            return;
        }
        QApplication::processEvents();
        shown.window.repaint();
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
        // The back office's answer lands outside the sample.
        zt_testing::spinFor(30);
        anchor.push_back(rig().anchorRead(
            "SELECT o.order_i_d, o.total_amount, o.tax_amount, o.discount_amount, i.qty FROM order_entity o "
            "LEFT JOIN order_item_entity i ON i.order_i_d = o.order_i_d "
            "WHERE substr(o.creation_date_local, 1, 10) = ?",
            {today.toStdString()}));
    }
    zt_bench::reportLatencies(state, ms);
    std::sort(anchor.begin(), anchor.end());
    if (!anchor.empty()) state.counters["anchor_ms"] = anchor[anchor.size() / 2];
    state.counters["orders"] = kOrders;
    state.counters["store_write_s"] = rig().writeS;
}

void BM_ManagerInventoryGridFirstPage(benchmark::State& state) {
    if (skipped(state)) return;
    std::vector<double> ms;
    std::vector<double> anchor;
    std::size_t tiles = 0;
    for (auto _ : state) {
        Window shown;
        QElapsedTimer clock;
        clock.start();
        auto* page = new rodi::InventoryOperationPage(rodi::AddStockMode::empty());
        shown.hold(page);
        if (!zt_testing::spinUntil([&] { return !page->productTiles().empty(); }, 60000)) {
            state.SkipWithError("no grid");
            return;
        }
        QApplication::processEvents();
        shown.window.repaint();
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
        tiles = page->productTiles().size();
        // The page's work after its first page (the search's texts, read once
        // after a start) ends outside the sample: each opening is measured on
        // an idle till, not behind the page opened a moment before.
        auto db = zt_database::DbHelper::instance().db();
        await(db->run([](SQLite::Database&) {}));
        anchor.push_back(rig().anchorRead("SELECT * FROM product_entity ORDER BY CAST(product_i_d AS INTEGER) LIMIT 50"));
    }
    zt_bench::reportLatencies(state, ms);
    std::sort(anchor.begin(), anchor.end());
    if (!anchor.empty()) state.counters["anchor_ms"] = anchor[anchor.size() / 2];
    state.counters["tiles"] = static_cast<double>(tiles);
}

void BM_ManagerInventoryGridSearch(benchmark::State& state) {
    if (skipped(state)) return;
    auto pause = std::make_shared<PauseAtOnce>();
    zt_widgets::setUiTimersForTesting(pause);
    Window shown;
    auto* page = new rodi::InventoryOperationPage(rodi::AddStockMode::empty());
    shown.hold(page);
    zt_testing::spinUntil([&] { return !page->productTiles().empty(); }, 60000);
    QLineEdit* field = page->scaffold()->searchField()->lineEdit();
    const QStringList words = {QStringLiteral("shi"), QStringLiteral("cot"), QStringLiteral("uct")};
    std::vector<double> ms;
    std::vector<double> anchor;
    int i = 0;
    for (auto _ : state) {
        const QString word = words[i++ % words.size()];
        field->clear();
        QApplication::processEvents();
        pause->asked = {};
        field->setFocus();
        QTest::keyClicks(field, word);
        // The suggestions open in a pop-up of their own, outside the page.
        const auto shownRows = [&] {
            if (pause->asked == std::chrono::steady_clock::time_point{}) return false;
            for (QWidget* w : QApplication::allWidgets()) {
                auto* list = qobject_cast<QListWidget*>(w);
                if (list && list->objectName() == QLatin1String("searchSuggestions") && list->isVisible() &&
                    list->count() > 0) {
                    return true;
                }
            }
            return false;
        };
        if (!zt_testing::spinUntil(shownRows, 60000)) {
            state.SkipWithError("no suggestions");
            return;
        }
        QApplication::processEvents();
        shown.window.repaint();
        ms.push_back(msSince(pause->asked));
        anchor.push_back(rig().anchorRead(
            "SELECT * FROM product_entity WHERE product_name LIKE ? ORDER BY CAST(product_i_d AS INTEGER) LIMIT 20",
            {"%" + word.toStdString() + "%"}));
    }
    zt_widgets::setUiTimersForTesting(nullptr);
    zt_bench::reportLatencies(state, ms);
    std::sort(anchor.begin(), anchor.end());
    if (!anchor.empty()) state.counters["anchor_ms"] = anchor[anchor.size() / 2];
}

// The rig, its simulator program and its file go after the last benchmark.
void BM_ManagerRigClosed(benchmark::State& state) {
    for (auto _ : state) rigHolder().reset();
}

}  // namespace

BENCHMARK(BM_ManagerTodaysSummaryShown)->Iterations(zt_bench::benchIterations(60))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ManagerInventoryGridFirstPage)->Iterations(zt_bench::benchIterations(30))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ManagerInventoryGridSearch)->Iterations(zt_bench::benchIterations(60))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ManagerRigClosed)->Iterations(1);
BENCHMARK_MAIN();
