// The pages of a cashier's day over a large store, offscreen at 1280 x 800:
// one database file holds 100,000 products, 50,000 customers and 100,000
// orders (150 of them running on 60 tables, three lines each), written as
// the downloads and the order accessors write them, in one transaction;
// the simulator program holds 100,000 demo orders of today on this device
// (the order history is the back office's list).
// - BM_DayOrderHistoryFirstPage: from the page's fetch to its 50 orders
//   listed, the tiles in view laid out and painted (`tiles_made`: how many
//   were built; the others are made as the list is scrolled).
// - BM_DayRunningOrdersPage: from the page made to the running orders in
//   its grid, the cards in view laid out and painted (`cards_made`: how many
//   were built; the others are made as they are scrolled to).
// - BM_DayCustomerListFirstPage: from the page made to its first 20 rows
//   laid out and painted.
// - BM_DayCustomerSearchKeystroke: one more character in the search box,
//   from the suggestions' request (the end of the typing pause) to the
//   suggestion rows painted; queries that match many, few and none.
// Goal: p99 at most 100 ms each. p50_ms, p99_ms and max_ms are over the
// iterations; anchor_p50_ms and anchor_p99_ms over the same number of reads
// of the same rows by one raw SQLite statement each on a connection of its
// own (for the history: the newest 50 rows of the till's order table). Run:
//   TMPDIR=/dev/shm taskset -c 3 build/release-bench/bench/rodi_ui_day_pages_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../database/customer_samples.h"
#include "../database/product_samples.h"
#include "bench_smoke.h"
#include "rodi/app/ui/cart/widgets/customer_search_field.h"
#include "rodi/app/ui/customer/list/customer_list_view.h"
#include "rodi/app/ui/customer/list/customers_page.h"
#include "rodi/app/ui/orders/history/order_history_tile.h"
#include "rodi/app/ui/orders/history/orders_page.h"
#include "rodi/app/ui/orders/ongoing/ongoing_orders_page.h"
#include "rodi/domain/customers/get_customers_cubit.h"
#include "rodi/domain/orders/ongoing/ongoing_orders_cubit.h"
#include "rodi/domain/orders/order_summary_cubit.h"
#include "simulated_page_rig.h"
#include "zt_core/json/json.h"
#include "zt_core/json/json_parse.h"
#include "zt_core/json/record_text_read.h"
#include "zt_core/models/catalogue/product_response.h"
#include "zt_core/models/customer/customer_info_response.h"
#include "zt_database/daos/customer_daos.h"
#include "zt_database/daos/order_dao.h"
#include "zt_database/daos/order_item_dao.h"
#include "zt_database/daos/product_dao.h"
#include "zt_database/daos/table_dao.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/textfields/search_field.h"

namespace {

using zt_testing::await;

const int kProducts = zt_bench::benchSize(100000, 300);
const int kCustomers = zt_bench::benchSize(50000, 300);
const int kOrders = zt_bench::benchSize(100000, 300);
constexpr int kRunningOrders = 150;
constexpr int kTables = 60;
constexpr int kLinesPerOrder = 3;
constexpr int kDownloadPage = 5000;

// The statuses the running orders' list leaves out.
constexpr const char* kFinishedStatuses = "('COMPLETED', 'CLOSED', 'DELIVERED', 'ORST_DELIVERED')";

zt_core::OrderDTO storedOrder(int i) {
    zt_core::OrderDTO d;
    const bool running = i < kRunningOrders;
    const int table = i % kTables + 1;
    d.orderID = QStringLiteral("D7-%1").arg(i, 6, 10, QLatin1Char('0'));
    d.tableID = running ? table : 0;
    d.tableName = running ? QStringLiteral("T%1").arg(table) : QString();
    d.orderType = running ? QStringLiteral("DINE_IN") : QStringLiteral("TAKE_AWAY");
    d.orderStatus = running ? QStringLiteral("ORDER_RUNNING") : QStringLiteral("ORST_DELIVERED");
    d.customerDetails = QStringLiteral("{}");
    d.billingUserId = 2;
    d.billingUserName = QStringLiteral("Anna");
    d.paymentStatus = running ? QStringLiteral("PENDING") : QStringLiteral("PAID");
    d.creationTimeLocal = QStringLiteral("2026-12-16 %1:%2:00")
                              .arg(8 + i % 12, 2, 10, QLatin1Char('0'))
                              .arg(i % 60, 2, 10, QLatin1Char('0'));
    d.subTotal = 90.0 + i % 500;
    d.taxAmount = 10;
    d.totalAmount = 100.0 + i % 500;
    return d;
}

zt_core::OrderItemDTO storedLine(const QString& orderId, int line, bool running) {
    zt_core::OrderItemDTO d;
    d.orderID = orderId;
    d.kotNumber = 1;
    d.kotSubId = line + 1;
    d.productID = 1 + line;
    d.productName = QStringLiteral("Product %1 classic cotton shirt").arg(line + 1);
    d.qty = 1;
    d.price = 100.5;
    d.mrp = 150;
    d.soldIn = 1;
    d.soldInValue = QStringLiteral("PCS");
    d.taxIDs = QStringLiteral("1,4");
    d.itemStatus = running ? QStringLiteral("PREPARING") : QStringLiteral("DELIVERED");
    return d;
}

// Everything the store's file holds, read from the download texts first.
struct StoreRows {
    std::vector<zt_core::ProductDTO> products;
    std::vector<std::vector<zt_core::CustomerDTO>> customerPages;
    std::vector<zt_core::TableDTO> tables;
    std::vector<zt_core::OrderDTO> orders;
    std::vector<zt_core::OrderItemDTO> lines;
};

StoreRows storeRows() {
    StoreRows rows;
    for (int first = 1; first <= kProducts; first += kDownloadPage) {
        const std::string body = zt_bench::sampleProductPage(first, std::min(first + kDownloadPage - 1, kProducts));
        auto page = zt_core::pageFromText<zt_core::ProductResponse>(body).productList;
        rows.products.insert(rows.products.end(), std::make_move_iterator(page.begin()),
                             std::make_move_iterator(page.end()));
    }
    for (int first = 1; first <= kCustomers; first += kDownloadPage) {
        const std::string body = zt_bench::sampleCustomerPage(first, std::min(first + kDownloadPage - 1, kCustomers));
        std::vector<zt_core::CustomerDTO> page;
        for (const auto& item : zt_core::parseJsonText(body)) page.push_back(zt_core::CustomerDTO::fromJson(item));
        rows.customerPages.push_back(std::move(page));
    }
    for (int table = 1; table <= kTables; ++table) {
        zt_core::Json row = zt_core::Json::object();
        row["tableID"] = table;
        row["tableName"] = QStringLiteral("T%1").arg(table).toStdString();
        row["currentTableStatus"] = "ORDER_RUNNING";
        rows.tables.push_back(zt_core::TableDTO::fromJson(row));
    }
    for (int i = 0; i < kOrders; ++i) {
        rows.orders.push_back(storedOrder(i));
        for (int line = 0; line < kLinesPerOrder; ++line) {
            rows.lines.push_back(storedLine(rows.orders.back().orderID, line, i < kRunningOrders));
        }
    }
    return rows;
}

// The accessors write inside the one transaction.
QCoro::Task<qint64> writeStore(std::shared_ptr<zt_database::AppDatabase> db, std::shared_ptr<StoreRows> rows) {
    zt_database::ProductDao products(db);
    zt_database::CustomerDao customers(db);
    zt_database::TableDao tables(db);
    zt_database::OrderDao orders(db);
    zt_database::OrderItemDao lines(db);
    auto catalogue = products.insertFromNetwork(std::move(rows->products));
    qint64 written = co_await std::move(catalogue);
    for (auto& page : rows->customerPages) {
        auto stored = customers.storeDownloadedPage(std::move(page));
        written += co_await std::move(stored);
    }
    auto floor = tables.insertFromNetwork(std::move(rows->tables));
    written += co_await std::move(floor);
    auto kept = orders.insertFromNetwork(std::move(rows->orders));
    written += co_await std::move(kept);
    auto keptLines = lines.insertFromNetwork(std::move(rows->lines));
    written += co_await std::move(keptLines);
    co_return written;
}

// Runs the events until `done` holds, looked at after each `signal` of
// `sender` once the page's own handlers have run; false after a minute.
template <typename Sender, typename Signal>
bool runUntil(const Sender* sender, Signal signal, const std::function<bool()>& done) {
    if (done()) return true;
    QEventLoop loop;
    const auto connection = QObject::connect(
        sender, signal, &loop,
        [&] {
            if (done()) loop.quit();
        },
        Qt::QueuedConnection);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    guard.start(60000);
    loop.exec();
    QObject::disconnect(connection);
    return done();
}

// The typing pause's end, when the field asks for its suggestions: taken at
// once, so that a keystroke's sample starts at its request.
class RequestClock : public zt_widgets::UiTimers {
public:
    void singleShot(QObject* owner, int, std::function<void()> action) override {
        QTimer::singleShot(0, owner, [this, action = std::move(action)] {
            requested = std::chrono::steady_clock::now();
            action();
        });
    }
    std::chrono::steady_clock::time_point requested;
};

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The store: the simulator program with its 100,000 demo orders, the
// terminal signed in, the file written once for the whole run.
struct DayRig {
    zt_bench::SimulatedPageRig rig{"rodi_ui_day_pages_bench",
                                   {QStringLiteral("--demo-orders"), QString::number(kOrders),
                                    QStringLiteral("--demo-orders-device"), QStringLiteral("7")},
                                   QStringLiteral("day_pages"),
                                   {}};
    std::unique_ptr<SQLite::Database> anchor;  // the raw reads' own connection
    QString error = rig.error;
    double storeWriteS = 0;  // the one transaction's seconds

    DayRig() {
        if (!error.isEmpty()) return;
        auto db = zt_database::DbHelper::instance().db();
        auto rows = std::make_shared<StoreRows>(storeRows());
        const auto start = std::chrono::steady_clock::now();
        await(db->transaction<qint64>([db, rows]() { return writeStore(db, rows); }));
        storeWriteS = msSince(start) / 1000;
        // The program reads the search's texts after a customer download.
        await(zt_database::CustomerDao(db).prepareSearch());
        const std::string file = await(db->run([](SQLite::Database& d) { return d.getFilename(); }));
        anchor = std::make_unique<SQLite::Database>(file, SQLite::OPEN_READONLY);
    }

    // Milliseconds for one raw read of every row and column of each statement.
    double anchorRead(const std::vector<std::string>& sql, const std::vector<std::string>& texts = {}) {
        const auto start = std::chrono::steady_clock::now();
        std::size_t cells = 0;
        for (const std::string& text : sql) {
            SQLite::Statement statement(*anchor, text);
            for (int i = 0; i < static_cast<int>(texts.size()); ++i)
                statement.bind(i + 1, texts[static_cast<std::size_t>(i)]);
            while (statement.executeStep()) {
                for (int c = 0; c < statement.getColumnCount(); ++c)
                    cells += std::strlen(statement.getColumn(c).getText());
            }
        }
        benchmark::DoNotOptimize(cells);
        return msSince(start);
    }
};

// Made by the first benchmark, closed after the last (the simulator program
// stopped, the file removed).
std::unique_ptr<DayRig>& dayRigHolder() {
    static std::unique_ptr<DayRig> rig;
    return rig;
}
DayRig& dayRig() {
    if (!dayRigHolder()) dayRigHolder() = std::make_unique<DayRig>();
    return *dayRigHolder();
}

// A window of the screen's size holding the page under measure.
struct DayWindow {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    DayWindow() {
        window->resize(1280, 800);
        window->show();
    }
    void hold(QWidget* page) {
        page->setParent(window.get());
        page->setGeometry(0, 0, 1280, 800);
        page->show();
    }
    // The layout the new rows posted, then the window painted as the screen
    // is (its backing store, the rows in view).
    void paint() {
        QApplication::processEvents();
        window->repaint();
    }
};

void dayCounters(benchmark::State& state, const std::vector<double>& ms, const std::vector<double>& anchor) {
    zt_bench::reportLatencies(state, ms);
    std::vector<double> sorted = anchor;
    std::sort(sorted.begin(), sorted.end());
    if (sorted.empty()) return;
    state.counters["anchor_p50_ms"] = sorted[sorted.size() / 2];
    state.counters["anchor_p99_ms"] =
        sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(sorted.size() * 0.99))];
}

bool skippedForRig(benchmark::State& state) {
    if (dayRig().error.isEmpty()) return false;
    state.SkipWithError(dayRig().error.toStdString().c_str());
    return true;
}

void BM_DayOrderHistoryFirstPage(benchmark::State& state) {
    if (skippedForRig(state)) return;
    DayWindow shown;
    auto* page = new rodi::OrdersPage(false, std::nullopt);
    int results = 0;
    QObject::connect(page->summary(), &zt_core::StateNotifier::stateChanged, page, [&results, page] {
        if (std::holds_alternative<rodi::OrderSummaryResult>(page->summary()->state())) ++results;
    });
    shown.hold(page);
    if (!runUntil(page->summary(), &zt_core::StateNotifier::stateChanged, [&] { return results > 0; })) {
        state.SkipWithError("the first list never came");
        return;
    }
    std::vector<double> ms;
    std::vector<double> anchor;
    std::size_t tilesMade = 0;  // the tiles built for the first view
    dayRig().rig.simulator.answerMs(QString());  // what signing in and the first list asked
    for (auto _ : state) {
        const int before = results;
        const auto start = std::chrono::steady_clock::now();
        page->fetchOrderSummaryData();
        if (!runUntil(page->summary(), &zt_core::StateNotifier::stateChanged, [&] { return results > before; })) {
            state.SkipWithError("no list");
            break;
        }
        shown.paint();
        ms.push_back(msSince(start));
        const auto& listed = std::get<rodi::OrderSummaryResult>(page->summary()->state()).summary.items;
        const auto tiles = static_cast<std::size_t>(page->findChildren<rodi::OrderHistoryTile*>().size());
        if (listed.size() < 50 || tiles == 0) {
            state.SkipWithError("fewer than 50 orders listed, or no tile");
            break;
        }
        tilesMade = std::max(tilesMade, tiles);
        state.PauseTiming();
        anchor.push_back(dayRig().anchorRead({"SELECT * FROM order_entity ORDER BY rowid DESC LIMIT 50"}));
        state.ResumeTiming();
    }
    dayCounters(state, ms, anchor);
    state.counters["orders"] = kOrders;
    state.counters["tiles_made"] = static_cast<double>(tilesMade);
    zt_bench::reportSimulatorTimes(state, dayRig().rig.simulator, QStringLiteral("fetchInvoiceSummary"));
    state.counters["store_write_s"] = dayRig().storeWriteS;
    delete page;
    QApplication::processEvents();
}
BENCHMARK(BM_DayOrderHistoryFirstPage)->Iterations(zt_bench::benchIterations(100))->Unit(benchmark::kMillisecond);

// Each iteration opens a page afresh, from its making to `shown(page)` and
// its window painted; then, untimed, `painted(page)`, the page closed and
// the anchor's read.
template <typename Page, typename Holder, typename Signal>
void measureOpening(benchmark::State& state, const std::function<Page*()>& open, Holder holderOf, Signal signal,
                    const std::function<bool(Page*)>& shown, const std::vector<std::string>& anchorSql,
                    const std::function<void(Page*)>& painted = {}) {
    DayWindow window;
    std::vector<double> ms;
    std::vector<double> anchor;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Page* page = open();
        window.hold(page);
        const bool came = runUntil(holderOf(page), signal, [&] { return shown(page); });
        if (came) {
            window.paint();
            ms.push_back(msSince(start));
        }
        state.PauseTiming();
        if (came && painted) painted(page);
        delete page;
        QApplication::processEvents();
        anchor.push_back(dayRig().anchorRead(anchorSql));
        state.ResumeTiming();
        if (!came) {
            state.SkipWithError("the page's rows never came");
            break;
        }
    }
    dayCounters(state, ms, anchor);
}

void BM_DayRunningOrdersPage(benchmark::State& state) {
    if (skippedForRig(state)) return;
    const auto cards = static_cast<std::size_t>(std::min(kRunningOrders, kOrders));
    const std::string running = std::string("order_status NOT IN ") + kFinishedStatuses;
    std::size_t made = 0;  // the cards built for the first view
    measureOpening<rodi::OngoingOrdersPage>(
        state, [] { return rodi::OngoingOrdersPage::withBlocProvider(); },
        [](rodi::OngoingOrdersPage* page) { return page->cubit(); }, &zt_core::StateNotifier::stateChanged,
        [cards](rodi::OngoingOrdersPage* page) {
            return std::holds_alternative<rodi::OngoingOrdersLoaded>(page->cubit()->state()) &&
                   static_cast<std::size_t>(page->orderIds().size()) >= cards && !page->cards().empty();
        },
        {"SELECT o.*, t.* FROM order_entity o LEFT JOIN table_entity t ON t.table_i_d = o.table_i_d WHERE o." + running,
         "SELECT * FROM order_item_entity WHERE order_i_d IN (SELECT order_i_d FROM order_entity WHERE " + running +
             ")"},
        [&made](rodi::OngoingOrdersPage* page) { made = std::max(made, page->cards().size()); });
    state.counters["cards"] = static_cast<double>(cards);
    state.counters["cards_made"] = static_cast<double>(made);
    // What the list read before it had its indexes: every stored order and
    // line through their accessors, the running ones picked out afterwards.
    auto db = zt_database::DbHelper::instance().db();
    const auto start = std::chrono::steady_clock::now();
    const std::size_t rows =
        await(zt_database::OrderDao(db).getAll()).size() + await(zt_database::OrderItemDao(db).getAll()).size();
    state.counters["whole_tables_read_ms"] = msSince(start);
    benchmark::DoNotOptimize(rows);
}
BENCHMARK(BM_DayRunningOrdersPage)->Iterations(zt_bench::benchIterations(100))->Unit(benchmark::kMillisecond);

bool customersShown(rodi::CustomersPage* page, std::size_t count) {
    return static_cast<std::size_t>(page->listView()->rowCount()) >= count &&
           std::holds_alternative<rodi::GetCustomersResult>(page->customers().state());
}

void BM_DayCustomerListFirstPage(benchmark::State& state) {
    if (skippedForRig(state)) return;
    measureOpening<rodi::CustomersPage>(
        state, [] { return rodi::CustomersPage::withBlocProvider(); },
        [](rodi::CustomersPage* page) { return &page->customers(); }, &zt_core::StateNotifier::stateChanged,
        [](rodi::CustomersPage* page) {
            return customersShown(page, static_cast<std::size_t>(rodi::GetCustomersCubit::kPageSize));
        },
        {"SELECT count(*) FROM customer_entity", "SELECT * FROM customer_entity ORDER BY customer_i_d DESC LIMIT 20"});
    state.counters["customers"] = kCustomers;
}
BENCHMARK(BM_DayCustomerListFirstPage)->Iterations(zt_bench::benchIterations(100))->Unit(benchmark::kMillisecond);

// What is in the box before the key, and the key: a first name's prefix
// (thousands match), a name with its number (a few), a phone's digits, a
// last name, and a text no customer has (every row is looked at).
struct Keystroke {
    const char* before;
    char key;
};
constexpr Keystroke kKeystrokes[] = {{"Ra", 'v'}, {"Asha12", '3'}, {"9000", '1'}, {"Iye", 'r'}, {"Zzq", 'x'}};

void BM_DayCustomerSearchKeystroke(benchmark::State& state) {
    if (skippedForRig(state)) return;
    auto clock = std::make_shared<RequestClock>();
    zt_widgets::setUiTimersForTesting(clock);
    DayWindow shown;
    rodi::CustomersPage* page = rodi::CustomersPage::withBlocProvider();
    shown.hold(page);
    runUntil(&page->customers(), &zt_core::StateNotifier::stateChanged,
             [&] { return customersShown(page, static_cast<std::size_t>(rodi::GetCustomersCubit::kPageSize)); });
    zt_widgets::SearchField* field = page->findChild<rodi::cart::CustomerSearchField*>()->searchField();
    QLineEdit* edit = field->lineEdit();
    edit->setFocus();
    int answers = 0;
    QMetaObject::Connection counting;
    // One key typed, to its suggestions shown; false when none came.
    const auto type = [&](const Keystroke& k) {
        edit->setText(QString::fromLatin1(k.before));  // no edit signal: nothing asked
        const int before = answers;
        QTest::keyClick(edit, k.key);
        QListWidget* box = field->suggestionBox();
        if (!box) {  // the first answer makes the box
            QEventLoop wait;
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, &wait, [&] {
                if (field->suggestionBox()) wait.quit();
            });
            poll.start(1);
            QTimer::singleShot(60000, &wait, &QEventLoop::quit);
            wait.exec();
            box = field->suggestionBox();
            if (!box) return false;
            counting = QObject::connect(box->model(), &QAbstractItemModel::modelReset, box, [&answers] { ++answers; });
            return true;
        }
        return runUntil(box->model(), &QAbstractItemModel::modelReset, [&] { return answers > before; });
    };
    if (!type(kKeystrokes[0])) {
        state.SkipWithError("no suggestions");
        return;
    }
    std::vector<double> ms;
    std::vector<double> anchor;
    std::size_t turn = 0;
    for (auto _ : state) {
        const Keystroke& k = kKeystrokes[turn++ % std::size(kKeystrokes)];
        if (!type(k)) {
            state.SkipWithError("the suggestions never came");
            break;
        }
        shown.paint();
        ms.push_back(msSince(clock->requested));
        state.PauseTiming();
        const std::string pattern = "%" + std::string(k.before) + k.key + "%";
        anchor.push_back(dayRig().anchorRead({"SELECT * FROM customer_entity WHERE first_name LIKE ?1 OR middle_name "
                                              "LIKE ?1 OR last_name LIKE ?1 OR phone LIKE ?1 LIMIT 20"},
                                             {pattern}));
        state.ResumeTiming();
    }
    QObject::disconnect(counting);
    dayCounters(state, ms, anchor);
    delete page;
    QApplication::processEvents();
    zt_widgets::setUiTimersForTesting(nullptr);
}
BENCHMARK(BM_DayCustomerSearchKeystroke)->Iterations(zt_bench::benchIterations(200))->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    zt_bench::pageBenchApplication("rodi_ui_day_pages_bench");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    dayRigHolder().reset();
    benchmark::Shutdown();
    return 0;
}
