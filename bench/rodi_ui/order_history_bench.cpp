// The order history with 100,000 orders stored twice: in the simulator (its
// demo orders of today on this device) and in the till's order table.
// - BM_OrderHistoryFirstPage: from the page's fetch to its 50 tiles built
//   (request, reply, reading it, the tiles), the list state as the page has it.
// - BM_OrderHistorySilentRefetch: from a committed order row (the table's
//   change notice) to the 50 tiles built again, without the loading view.
// Goal: p99 within 100 ms each; p50_ms, p99_ms and max_ms are over the
// iterations; sim_p50_ms and sim_p99_ms are the simulator's own answer times
// of the first page's requests, the anchor. The simulator runs as its own program. Run:
//   QT_QPA_PLATFORM=offscreen build/release/bench/rodi_ui_order_history_bench

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <vector>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include "bench_smoke.h"
#include "signed_in_modules.h"
#include "simulated_page_rig.h"
#include "../network/simulator_program.h"
#include "rodi/app/ui/orders/history/order_history_tile.h"
#include "rodi/app/ui/orders/history/orders_page.h"
#include "rodi/domain/config/rodi_use_case_module.h"
#include "rodi/domain/orders/order_summary_cubit.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/models/session/sign_in_requests.h"
#include "zt_core/models/session/sign_in_responses.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_data_source/config/repository_module.h"
#include "zt_database/daos/dao_use_case_module.h"
#include "zt_database/database/app_database.h"
#include "zt_database/database/db_helper.h"
#include "zt_network/config/network_module.h"
#include "zt_sync/config/sync_module.h"
#include "zt_network/data/network/api_service.h"
#include "zt_testing/database/test_database.h"
#include "zt_testing/test_support.h"

namespace {

using zt_testing::await;

const int kOrders = zt_bench::benchSize(100000, 500);
constexpr const char* kDevice = "7";

QApplication& historyBenchApplication() {
    static int argc = 1;
    static char name[] = "rodi_ui_order_history_bench";
    static char* argv[] = {name, nullptr};
    static bool platform = (qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen")), true);
    (void)platform;
    // Never destroyed: the process-wide services outlive the benchmarks.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

struct HistoryRig {
    bool application = (historyBenchApplication(), true);
    QTemporaryDir folder;
    SimulatorProgram simulator{10, {QStringLiteral("--demo-orders"), QString::number(kOrders),
                                    QStringLiteral("--demo-orders-device"), QString::fromLatin1(kDevice)}};
    std::shared_ptr<zt_core::SharedPrefImpl> preferences;
    QString error;
    int nextOrder = 0;

    HistoryRig() {
        if (!simulator.error.isEmpty()) {
            error = simulator.error;
            return;
        }
        zt_testing::useTestDatabase(folder.path(), QStringLiteral("history"));
        zt_database::DbHelper::instance().init();
        zt_core::SharedPrefImpl::initSync(folder.filePath(QStringLiteral("preferences.json")));
        preferences = std::make_shared<zt_core::SharedPrefImpl>();
        zt_core::CoreDependencyInjection::registerSingleton<zt_core::AppPreference>(preferences);
        error = zt_bench::signInAndProvideModules(simulator.base, preferences, QString::fromLatin1(kDevice));
        if (!error.isEmpty()) return;
        storeOrders(kOrders);
    }
    ~HistoryRig() {
        if (zt_database::DbHelper::instance().hasDatabase()) await(zt_database::DbHelper::instance().clearDatabase());
        if (preferences) zt_core::SharedPrefImpl::close();
    }

    // `count` order rows in one transaction (a commit, so one change notice).
    void storeOrders(int count) {
        const int first = nextOrder;
        nextOrder += count;
        await(zt_database::DbHelper::instance().db()->run([first, count](SQLite::Database& db) {
            SQLite::Transaction transaction(db);
            SQLite::Statement insert(db,
                                     "INSERT INTO order_entity (order_i_d, table_i_d, order_type, order_status,"
                                     " customer_details, billing_user_i_d, billing_user_name, total_amount,"
                                     " payment_status, creation_date_local) VALUES (?, 0, 'TAKE_AWAY',"
                                     " 'ORST_DELIVERED', '{}', 2, 'Anna', ?, 'PAID', '2026-12-16 10:00:00')");
            for (int i = first; i < first + count; ++i) {
                insert.bind(1, QStringLiteral("L-%1").arg(i).toStdString());
                insert.bind(2, 50.0 + i % 500);
                insert.exec();
                insert.reset();
            }
            transaction.commit();
            return 0;
        }));
    }
};

// The page at 1280 wide with its first list in, counting the list's states.
struct ShownHistory {
    std::unique_ptr<rodi::OrdersPage> page = std::make_unique<rodi::OrdersPage>(false, std::nullopt);
    int results = 0;
    int loadings = 0;
    // When the last list arrived, its tiles built (the page's own handler
    // runs first): the wait for it looks only every 5 ms.
    QElapsedTimer clock;
    qint64 lastResultNs = 0;

    ShownHistory() {
        clock.start();
        page->resize(1280, 800);
        page->show();
        QObject::connect(page->summary(), &zt_core::StateNotifier::stateChanged, [this] {
            if (std::holds_alternative<rodi::OrderSummaryResult>(page->summary()->state())) {
                lastResultNs = clock.nsecsElapsed();
                ++results;
            }
            if (std::holds_alternative<rodi::OrderSummaryLoading>(page->summary()->state())) ++loadings;
        });
        zt_testing::spinUntil([this] { return results > 0; }, 30000);
    }
};

int tilesOf(rodi::OrdersPage& page) { return static_cast<int>(page.findChildren<rodi::OrderHistoryTile*>().size()); }

// The tiles of the page's next list: the result arrived and was laid out.
bool waitForTiles(int previousResults, const int& results) {
    return zt_testing::spinUntil([&] { return results > previousResults; }, 30000);
}

// Milliseconds from `start` to the list's arrival, plus the layout that
// follows it (the events it posted), without the wait's idle look.
double untilLaidOut(ShownHistory& shown, qint64 start) {
    const qint64 arrived = shown.lastResultNs;
    const qint64 before = shown.clock.nsecsElapsed();
    QCoreApplication::processEvents();
    return double(arrived - start + shown.clock.nsecsElapsed() - before) / 1e6;
}

void report(benchmark::State& state, std::vector<double> ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, static_cast<std::size_t>(ms.size() * 0.99))];
    state.counters["max_ms"] = ms.back();
}

void BM_OrderHistoryFirstPage(benchmark::State& state) {
    HistoryRig rig;
    if (!rig.error.isEmpty()) {
        state.SkipWithError(rig.error.toStdString().c_str());
        return;
    }
    ShownHistory shown;
    rodi::OrdersPage& page = *shown.page;
    int& results = shown.results;
    std::vector<double> ms;
    rig.simulator.answerMs(QString());  // what signing in asked
    for (auto _ : state) {
        const int before = results;
        const qint64 start = shown.clock.nsecsElapsed();
        page.fetchOrderSummaryData();
        if (!waitForTiles(before, results)) {
            state.SkipWithError("no list");
            return;
        }
        ms.push_back(untilLaidOut(shown, start));
        // The list makes the tiles in view (and more as it scrolls): all 50
        // orders listed, some tiles made.
        const auto& listed = std::get<rodi::OrderSummaryResult>(page.summary()->state()).summary.items;
        if (listed.size() < 50 || tilesOf(page) == 0) {
            state.SkipWithError("fewer than 50 orders listed, or no tile");
            return;
        }
    }
    report(state, ms);
    // The anchor: the simulator's own time for the same answers. What lies
    // between the two besides reading the list and its tiles is the wire.
    zt_bench::reportSimulatorTimes(state, rig.simulator, QStringLiteral("fetchInvoiceSummary"));
}

void BM_OrderHistorySilentRefetch(benchmark::State& state) {
    HistoryRig rig;
    if (!rig.error.isEmpty()) {
        state.SkipWithError(rig.error.toStdString().c_str());
        return;
    }
    ShownHistory shown;
    int& results = shown.results;
    const int loadingsBefore = shown.loadings;
    std::vector<double> ms;
    for (auto _ : state) {
        const int before = results;
        const qint64 start = shown.clock.nsecsElapsed();
        rig.storeOrders(1);
        if (!waitForTiles(before, results)) {
            state.SkipWithError("no refetch");
            return;
        }
        ms.push_back(untilLaidOut(shown, start));
    }
    state.counters["loading_views"] = shown.loadings - loadingsBefore;
    report(state, ms);
}

}  // namespace

BENCHMARK(BM_OrderHistoryFirstPage)->Iterations(zt_bench::benchIterations(200))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrderHistorySilentRefetch)->Iterations(zt_bench::benchIterations(200))->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
