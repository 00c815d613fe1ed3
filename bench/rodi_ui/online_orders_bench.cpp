// The online orders page over 5,000 orders in one answer (the simulator
// program's generated ones, all of today), at 1280 wide, offscreen.
// - BM_OnlineOrdersFirstRows: from the page's request to its first rows
//   painted (request, reply, reading it, the summary card, the rows in view).
// - BM_OnlineOrdersSearchKeystroke: one more character in the search, the
//   summary card and the rows in view painted again.
// - BM_OnlineOrdersPlatformChange: another platform chosen, the same.
// Goals: p99 within 300 ms for the first, 16 ms for the others; p50_ms,
// p99_ms and max_ms are over the iterations. Run:
//   QT_QPA_PLATFORM=offscreen build/release/bench/rodi_ui_online_orders_bench

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <vector>

#include "bench_smoke.h"
#include "signed_in_modules.h"
#include "../network/simulator_program.h"
#include "rodi/app/ui/orders/online_orders/online_orders_list_panel.h"
#include "rodi/app/ui/orders/online_orders/online_orders_page.h"
#include "rodi/domain/config/rodi_use_case_module.h"
#include "rodi/domain/orders/online_orders_cubit.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/config/app_config.h"
#include "zt_core/models/session/sign_in_requests.h"
#include "zt_core/models/session/sign_in_responses.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_data_source/config/repository_module.h"
#include "zt_database/daos/dao_use_case_module.h"
#include "zt_database/database/db_helper.h"
#include "zt_network/config/network_module.h"
#include "zt_network/data/network/api_service.h"
#include "zt_sync/config/sync_module.h"
#include "zt_testing/database/test_database.h"
#include "zt_testing/test_support.h"
#include "zt_widgets/textfields/search_field.h"

namespace {

using zt_testing::await;

const int kOnlineOrders = zt_bench::benchSize(10000, 200);

QApplication& onlineBenchApplication() {
    static int argc = 1;
    static char name[] = "rodi_ui_online_orders_bench";
    static char* argv[] = {name, nullptr};
    static bool platform = (qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen")), true);
    (void)platform;
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// The generated orders are half the aggregator's: 10,000 give 5,000 in one answer.
struct OnlineRig {
    bool application = (onlineBenchApplication(), true);
    QTemporaryDir folder;
    SimulatorProgram simulator{10, {QStringLiteral("--online-orders"), QString::number(kOnlineOrders)}};
    std::shared_ptr<zt_core::SharedPrefImpl> preferences;
    QString error;

    OnlineRig() {
        if (!simulator.error.isEmpty()) {
            error = simulator.error;
            return;
        }
        zt_testing::useTestDatabase(folder.path(), QStringLiteral("online"));
        zt_database::DbHelper::instance().init();
        zt_core::SharedPrefImpl::initSync(folder.filePath(QStringLiteral("preferences.json")));
        preferences = std::make_shared<zt_core::SharedPrefImpl>();
        zt_core::CoreDependencyInjection::registerSingleton<zt_core::AppPreference>(preferences);
        // The program always has its configuration; the page's amounts read it.
        zt_core::CoreDependencyInjection::registerSingleton<zt_core::AppConfig>(std::make_shared<zt_core::AppConfig>());
        preferences->putInt(QStringLiteral("isUrbanpiperIntegrationEnabled"), 1);
        error = zt_bench::signInAndProvideModules(simulator.base, preferences, QStringLiteral("7"));
    }
    ~OnlineRig() {
        if (zt_database::DbHelper::instance().hasDatabase()) await(zt_database::DbHelper::instance().clearDatabase());
        if (preferences) zt_core::SharedPrefImpl::close();
    }
};

// The page at 1280 wide, counting the list's answers.
struct ShownOnlineOrders {
    std::unique_ptr<rodi::OnlineOrdersPage> page = std::make_unique<rodi::OnlineOrdersPage>();
    int results = 0;

    ShownOnlineOrders() {
        page->resize(1280, 800);
        QObject::connect(page->list(), &zt_core::StateNotifier::stateChanged, [this] {
            if (std::holds_alternative<rodi::FetchOnlineOrdersSuccess>(page->list()->state())) ++results;
        });
        page->show();
        zt_testing::spinUntil([this] { return results > 0; }, 60000);
    }
    // The summary card and the rows in view painted now.
    void paint() {
        rodi::OnlineOrdersLeftPanel* panel = page->panel();
        panel->summaryHero()->repaint();
        panel->listView()->viewport()->repaint();
    }
};

void report(benchmark::State& state, std::vector<double> ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, static_cast<std::size_t>(ms.size() * 0.99))];
    state.counters["max_ms"] = ms.back();
}

void BM_OnlineOrdersFirstRows(benchmark::State& state) {
    OnlineRig rig;
    if (!rig.error.isEmpty()) {
        state.SkipWithError(rig.error.toStdString().c_str());
        return;
    }
    ShownOnlineOrders shown;
    std::vector<double> ms;
    for (auto _ : state) {
        const int before = shown.results;
        QElapsedTimer clock;
        clock.start();
        shown.page->panel()->requestList();
        if (!zt_testing::spinUntil([&] { return shown.results > before; }, 60000)) {
            state.SkipWithError("no list");
            return;
        }
        shown.paint();
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    state.counters["rows"] = shown.page->panel()->rowsModel()->rowCount();
    report(state, ms);
}

void BM_OnlineOrdersSearchKeystroke(benchmark::State& state) {
    OnlineRig rig;
    if (!rig.error.isEmpty()) {
        state.SkipWithError(rig.error.toStdString().c_str());
        return;
    }
    ShownOnlineOrders shown;
    QLineEdit* edit = shown.page->panel()->searchField()->lineEdit();
    const QStringList texts = {QStringLiteral("G"), QStringLiteral("GE"), QStringLiteral("GEN-1"), QStringLiteral("gen-12"),
                               QString()};
    std::vector<double> ms;
    int i = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        edit->setText(texts[i++ % texts.size()]);
        shown.paint();
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    report(state, ms);
}

void BM_OnlineOrdersPlatformChange(benchmark::State& state) {
    OnlineRig rig;
    if (!rig.error.isEmpty()) {
        state.SkipWithError(rig.error.toStdString().c_str());
        return;
    }
    ShownOnlineOrders shown;
    const std::vector<std::optional<QString>> platforms = {QStringLiteral("Swiggy"), QStringLiteral("Zomato"),
                                                           std::nullopt};
    std::vector<double> ms;
    int i = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        shown.page->panel()->choosePlatform(platforms[i++ % platforms.size()]);
        shown.paint();
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    report(state, ms);
}

}  // namespace

BENCHMARK(BM_OnlineOrdersFirstRows)->Iterations(zt_bench::benchIterations(100))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OnlineOrdersSearchKeystroke)->Iterations(zt_bench::benchIterations(300))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OnlineOrdersPlatformChange)->Iterations(zt_bench::benchIterations(300))->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
