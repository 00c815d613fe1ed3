// The customers page over a table of 50,000 stored customers (the customer
// download's samples, bench/database/customer_samples.h), offscreen at
// 1280 x 800 with the detail pane beside the list:
// - BM_CustomersPageFirstPage: from the page made to its first 20 tiles laid
//   out and painted (the count, the page's read, the tiles).
// - BM_CustomersPageLoadMoreAtPage/1, /200 and /2000: from one `loadMore`
//   to the next 20 tiles appended, laid out and painted, with 20, 4,000 or
//   40,000 rows already shown.
// Goal: p99 at most 30 ms per page at every depth, and no growth of the
// time per page with the rows already shown. p50_ms, p99_ms and max_ms are
// over the iterations. Run:
//   QT_QPA_PLATFORM=offscreen build/release/bench/rodi_ui_customers_page_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "../database/customer_samples.h"
#include "bench_smoke.h"
#include "rodi/app/ui/customer/list/customer_list_view.h"
#include "rodi/app/ui/customer/list/customers_page.h"
#include "rodi/domain/config/rodi_use_case_module.h"
#include "rodi/domain/customers/get_customers_cubit.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/json/json_parse.h"
#include "zt_core/models/customer/customer_info_response.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_data_source/config/repository_module.h"
#include "zt_database/daos/customer_daos.h"
#include "zt_database/daos/dao_use_case_module.h"
#include "zt_database/database/db_helper.h"
#include "zt_network/config/network_module.h"
#include "zt_sync/config/sync_module.h"
#include "zt_testing/database/test_database.h"
#include "zt_testing/test_support.h"

namespace {

using zt_testing::await;

const int kShopCustomers = zt_bench::benchSize(50000, 600);
const int kDeepPage = zt_bench::benchSize(2000, 20);

QApplication& customersBenchApplication() {
    static int argc = 1;
    static char name[] = "rodi_ui_customers_page_bench";
    static char* argv[] = {name, nullptr};
    static bool platform = (qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen")), true);
    (void)platform;
    // Never destroyed: the process-wide services outlive the benchmarks.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// A database file of the shop's customers, stored as the download stores
// them, and the modules the program's start provides. No back office: the
// list reads the table only.
struct CustomersRig {
    bool application = (customersBenchApplication(), true);
    QTemporaryDir folder;
    std::shared_ptr<zt_core::SharedPrefImpl> preferences;

    CustomersRig() {
        zt_testing::useTestDatabase(folder.path(), QStringLiteral("customers"));
        zt_database::DbHelper::instance().init();
        zt_core::SharedPrefImpl::initSync(folder.filePath(QStringLiteral("preferences.json")));
        preferences = std::make_shared<zt_core::SharedPrefImpl>();
        zt_core::CoreDependencyInjection::registerSingleton<zt_core::AppPreference>(preferences);
        zt_network::NetworkModuleSettings s;
        s.baseUrl = QStringLiteral("http://127.0.0.1:9/");  // nothing listens: the page asks nothing
        s.preferences = preferences;
        await(zt_network::NetworkModule(s).provide());
        await(zt_database::DaoUseCaseModule().provide());
        await(zt_sync::SyncModule().provide());
        await(zt_data_source::RepositoryModule(zt_core::CoreDependencyInjection::locator()).provide());
        await(rodi::RodiUseCaseModule(zt_core::CoreDependencyInjection::locator()).provide());
        zt_auth::SessionManager::instance().setStoreID(11);
        storeCustomers();
    }
    ~CustomersRig() {
        if (zt_database::DbHelper::instance().hasDatabase()) await(zt_database::DbHelper::instance().clearDatabase());
        zt_core::SharedPrefImpl::close();
    }

    void storeCustomers() {
        zt_database::CustomerDao dao(zt_database::DbHelper::instance().db());
        await(dao.openStagedDownload());
        constexpr int kPage = 5000;
        for (int first = 1; first <= kShopCustomers; first += kPage) {
            const std::string body = zt_bench::sampleCustomerPage(first, std::min(first + kPage - 1, kShopCustomers));
            std::vector<zt_core::CustomerDTO> page;
            for (const auto& item : zt_core::parseJsonText(body)) page.push_back(zt_core::CustomerDTO::fromJson(item));
            await(dao.stageDownloadedPage(std::move(page)));
        }
        await(dao.mergeStagedDownload());
        await(dao.prepareSearch());
    }
};

// Made by the first benchmark that needs it, and ended by main once the
// benchmarks ran, so that the shop's database file goes with its folder.
CustomersRig* rigInstance = nullptr;

CustomersRig& customersRig() {
    if (!rigInstance) rigInstance = new CustomersRig();
    return *rigInstance;
}

// The page in a window of its own, 1280 x 800, as the home menu opens it.
struct ShownCustomers {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    rodi::CustomersPage* page = nullptr;

    ShownCustomers() {
        window->resize(1280, 800);
        window->show();
    }
    void open() {
        page = rodi::CustomersPage::withBlocProvider();
        page->setParent(window.get());
        page->setGeometry(0, 0, 1280, 800);
        page->show();
    }
    std::size_t rows() const { return static_cast<std::size_t>(page->listView()->rowCount()); }
    // Runs the events until `count` rows stand and the list is idle, then
    // paints the window: the page as the cashier sees it.
    bool shownWith(std::size_t count) {
        QEventLoop loop;
        auto check = [&] {
            if (rows() >= count && std::holds_alternative<rodi::GetCustomersResult>(page->customers().state())) loop.quit();
        };
        const auto connection = QObject::connect(&page->customers(), &zt_core::StateNotifier::stateChanged, &loop, check,
                                                 Qt::QueuedConnection);
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
        guard.start(60000);
        check();
        if (rows() < count || !std::holds_alternative<rodi::GetCustomersResult>(page->customers().state())) loop.exec();
        QObject::disconnect(connection);
        QApplication::processEvents();  // the layout posted by the new rows
        // Painted as the screen is (the window's backing store, the rows in view).
        window->repaint();
        return rows() >= count;
    }
    void close() {
        delete page;
        page = nullptr;
        QApplication::processEvents();
    }
};

void customersCounters(benchmark::State& state, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, static_cast<std::size_t>(ms.size() * 0.99))];
    state.counters["max_ms"] = ms.back();
}

void BM_CustomersPageFirstPage(benchmark::State& state) {
    customersRig();
    ShownCustomers shown;
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        shown.open();
        if (!shown.shownWith(rodi::GetCustomersCubit::kPageSize)) {
            state.SkipWithError("the first page never came");
            break;
        }
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        shown.close();
        state.ResumeTiming();
    }
    if (!ms.empty()) customersCounters(state, ms);
    state.counters["customers"] = kShopCustomers;
}
BENCHMARK(BM_CustomersPageFirstPage)->Iterations(zt_bench::benchIterations(50))->Unit(benchmark::kMillisecond);

// One `loadMore` at the given page: from page 1 each iteration opens the
// page afresh; from the deep page the list is scrolled there once, and each
// iteration appends the next page (pages 2,001 to 2,100).
void BM_CustomersPageLoadMoreAtPage(benchmark::State& state) {
    customersRig();
    const int depth = state.range(0) == 1 ? 1 : std::min<int>(static_cast<int>(state.range(0)), kDeepPage);
    ShownCustomers shown;
    std::vector<double> ms;
    bool fresh = depth == 1;
    if (!fresh) {
        shown.open();
        for (int page = 1; page <= depth; ++page) {
            if (page > 1) shown.page->customers().loadMore();
            if (!shown.shownWith(static_cast<std::size_t>(page) * rodi::GetCustomersCubit::kPageSize)) {
                state.SkipWithError("the list never reached its depth");
                return;
            }
        }
    }
    for (auto _ : state) {
        if (fresh) {
            state.PauseTiming();
            shown.open();
            shown.shownWith(rodi::GetCustomersCubit::kPageSize);
            state.ResumeTiming();
        }
        const std::size_t before = shown.rows();
        const auto start = std::chrono::steady_clock::now();
        shown.page->customers().loadMore();
        if (!shown.shownWith(before + rodi::GetCustomersCubit::kPageSize)) {
            state.SkipWithError("the next page never came");
            break;
        }
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (fresh) {
            state.PauseTiming();
            shown.close();
            state.ResumeTiming();
        }
    }
    if (!ms.empty()) customersCounters(state, ms);
    state.counters["rows_before"] = static_cast<double>(depth * rodi::GetCustomersCubit::kPageSize);
    if (shown.page) state.counters["rows_made"] = shown.page->listView()->rows()->rowsMade();
    shown.close();
}
BENCHMARK(BM_CustomersPageLoadMoreAtPage)
    ->Arg(1)
    ->Arg(200)
    ->Arg(2000)
    ->Iterations(zt_bench::benchIterations(100))
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    customersBenchApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete rigInstance;
    return 0;
}
