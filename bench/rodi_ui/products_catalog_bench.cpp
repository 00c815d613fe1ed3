// The products catalogue over 100,000 stored products, offscreen at
// 1280 x 800 as its own page (the table):
// - BM_ProductsCatalogFirstPage: from the page made to its first 50 rows
//   painted (categories, count, page read, table).
// - BM_ProductsCatalogNextPage: one `loadMore` to the next 50 rows painted,
//   40 pages deep; "rss_growth_mb" is the resident growth over those pages.
// - BM_ProductsCatalogTypedSearch: "s", "sh", "shi" typed, each to its first
//   page shown (a count and a page of the same condition).
// - BM_ProductsCatalogChip: a category of about 10,000 products to its first
//   page shown.
// Goal: p99 at most 100 ms each; growth after 40 pages at most 50 MB. Run:
//   QT_QPA_PLATFORM=offscreen build/release/bench/rodi_ui_products_catalog_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <SQLiteCpp/Database.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench_smoke.h"
#include "rodi_ui/offscreen_bench.h"
#include "rodi/app/ui/catalog/products_catalog_page.h"
#include "rodi/domain/catalog/products_catalog_cubit.h"
#include "rodi/domain/config/rodi_use_case_module.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_data_source/config/repository_module.h"
#include "zt_database/daos/dao_use_case_module.h"
#include "zt_database/daos/product_dao.h"
#include "zt_database/database/db_helper.h"
#include "zt_network/config/network_module.h"
#include "zt_sync/config/sync_module.h"
#include "zt_testing/database/test_database.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_testing/test_support.h"

namespace {

using zt_testing::await;

// The row count has to cover the deepest page the next-page benchmark asks for: 40 pages past the
// first want 41 * 50 = 2,050 rows, and the smaller pair wants 4 * 50 = 200 of 600.
const int kStoredProducts = zt_bench::benchSize(100000, 600);
const int kPagesDeep = zt_bench::benchSize(40, 3);

QApplication& catalogBenchApplication() { return zt_bench::offscreenApplication("rodi_ui_products_catalog_bench"); }

// A database file of the shop's catalogue (ten categories, names with
// "shirt" in one of ten), the modules the program's start provides; no back
// office: the page reads the table only.
struct CatalogRig {
    // Declared first because members are built in declaration order: the QApplication exists
    // before the constructor body opens the database and provides the modules.
    bool application = (catalogBenchApplication(), true);
    QTemporaryDir folder;
    std::shared_ptr<zt_core::SharedPrefImpl> preferences;

    // The order matters: the test location is chosen before the database opens, the preferences
    // file is read before the object over it is made, and that object is registered before the
    // modules are provided. Each `provide()` is awaited, so a module starts only when the one
    // before it has finished.
    CatalogRig() {
        zt_testing::useTestDatabase(folder.path(), QStringLiteral("catalog"));
        zt_database::DbHelper::instance().init();
        zt_core::SharedPrefImpl::initSync(folder.filePath(QStringLiteral("preferences.json")));
        preferences = std::make_shared<zt_core::SharedPrefImpl>();
        zt_core::CoreDependencyInjection::registerSingleton<zt_core::AppPreference>(preferences);
        zt_network::NetworkModuleSettings s;
        s.baseUrl = QStringLiteral("http://127.0.0.1:9/");
        s.preferences = preferences;
        await(zt_network::NetworkModule(s).provide());
        await(zt_database::DaoUseCaseModule().provide());
        await(zt_sync::SyncModule().provide());
        await(zt_data_source::RepositoryModule(zt_core::CoreDependencyInjection::locator()).provide());
        await(rodi::RodiUseCaseModule(zt_core::CoreDependencyInjection::locator()).provide());
        zt_auth::SessionManager::instance().setStoreID(11);
        const std::string rows = std::to_string(kStoredProducts);
        auto db = zt_database::DbHelper::instance().db();
        await(db->run([rows](SQLite::Database& sql) {
            // The recursive query counts from 1 to 10, giving category ids 1 to 10, the same range
            // that `i % 10 + 1` yields for the products below.
            sql.exec("INSERT INTO category_entity (category_i_d, category_name, description, is_active, category_type) "
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10) "
                     "SELECT i, 'Category ' || i, 'Category ' || i, 1, 'PRODUCT' FROM n");
            // One statement makes all the rows inside SQLite. Product 10 becomes "Cotton shirt 10"
            // in category 1 at price 110 and mrp 130; product 11 becomes "Item 11" in category 2.
            // The shirts are therefore exactly the products of category 1, and the mrp stays 20
            // above the price.
            sql.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + rows + ") "
                     "INSERT INTO product_entity (product_i_d, product_name, category_i_d, category_name, brand_name, "
                     "sku, barcode, price, mrp, is_active, is_sellable_on_p_o_s, price_includes_taxes, "
                     "is_inventory_managed) SELECT i, CASE WHEN i % 10 = 0 THEN 'Cotton shirt ' ELSE 'Item ' END || i, "
                     "i % 10 + 1, 'Category ' || (i % 10 + 1), 'Brand', 'SKU-' || i, '890' || i, 100 + i % 900, "
                     "120 + i % 900, 1, 1, 1, 1 FROM n");
            return 0;
        }));
        // Runs after the rows are in and is awaited here, so its cost falls in the set-up and not
        // in a measured search.
        await(zt_database::ProductDao(db).prepareSearch());
    }
    // The body runs before the members are destroyed, so the database is cleared and the
    // preferences are closed while the temporary folder still exists.
    ~CatalogRig() {
        if (zt_database::DbHelper::instance().hasDatabase()) await(zt_database::DbHelper::instance().clearDatabase());
        zt_core::SharedPrefImpl::close();
    }
};

// Built by the first benchmark that runs and shared by the later ones, so the products are
// inserted once per run. `main` deletes it.
CatalogRig* rigInstance = nullptr;
CatalogRig& catalogRig() {
    if (!rigInstance) rigInstance = new CatalogRig();
    return *rigInstance;
}

// The window stays for the whole benchmark while `open` and `close` put a page in and take it out.
// `rows` and `shownWhen` go through `page`, so they may only be called between the two.
struct ShownCatalog {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    rodi::ProductsCatalogPage* page = nullptr;

    ShownCatalog() {
        window->resize(1280, 800);
        window->show();
    }
    void open() {
        page = rodi::ProductsCatalogPage::create(window.get());
        page->setGeometry(0, 0, 1280, 800);
        page->show();
    }
    // Gives 0 for a state other than loaded, so a wait for 50 rows cannot be met while the page is
    // still loading.
    std::size_t rows() const {
        const auto* loaded = std::get_if<rodi::ProductsCatalogLoaded>(&page->cubit()->state());
        return loaded ? loaded->count : 0;
    }
    // Runs the events until the holder shows `done()` loaded, then paints.
    template <typename Done>
    bool shownWhen(Done done) {
        // The condition is tested once before the loop starts and again after each state change.
        // Without the first test, a condition that already holds would wait for a change that may
        // not come, since calling `quit` before `exec` has no effect.
        QEventLoop loop;
        auto check = [&] {
            if (std::holds_alternative<rodi::ProductsCatalogLoaded>(page->cubit()->state()) && done()) loop.quit();
        };
        // Queued, so the test runs from the event loop after the direct handlers of the same
        // signal have finished.
        const auto connection = QObject::connect(page->cubit(), &zt_core::StateNotifier::stateChanged, &loop, check,
                                                 Qt::QueuedConnection);
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
        // After 60 seconds the loop ends without the condition. The return value tests it again,
        // so a timeout comes back as false.
        guard.start(60000);
        const bool ready = std::holds_alternative<rodi::ProductsCatalogLoaded>(page->cubit()->state()) && done();
        if (!ready) loop.exec();
        QObject::disconnect(connection);
        // The remaining events are handled first, then `repaint` paints at once instead of posting
        // a request, so the painting lies inside the caller's measured time.
        QApplication::processEvents();
        window->repaint();
        return std::holds_alternative<rodi::ProductsCatalogLoaded>(page->cubit()->state()) && done();
    }
    void close() {
        delete page;
        page = nullptr;
        QApplication::processEvents();
    }
};

// Needs at least one sample; the callers check for that. The 99th percentile is taken by index: 60
// samples give 59, which is the maximum itself, so with few samples `p99_ms` equals `max_ms`.
void catalogCounters(benchmark::State& state, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, static_cast<std::size_t>(ms.size() * 0.99))];
    state.counters["max_ms"] = ms.back();
}

using zt_bench::msSince;
using zt_bench::residentMb;

void BM_ProductsCatalogFirstPage(benchmark::State& state) {
    catalogRig();
    ShownCatalog shown;
    std::vector<double> ms;
    for (auto _ : state) {
        // The clock starts before the page is made, so its construction counts as part of the
        // first page.
        const auto start = std::chrono::steady_clock::now();
        shown.open();
        if (!shown.shownWhen([&] { return shown.rows() == 50; })) {
            state.SkipWithError("the first page never came");
            break;
        }
        ms.push_back(msSince(start));
        // The sample is already taken; pausing also keeps the page's removal out of the time the
        // library reports.
        state.PauseTiming();
        shown.close();
        state.ResumeTiming();
    }
    if (!ms.empty()) catalogCounters(state, ms);
    state.counters["products"] = kStoredProducts;
}
BENCHMARK(BM_ProductsCatalogFirstPage)->Iterations(zt_bench::benchIterations(30))->Unit(benchmark::kMillisecond);

void BM_ProductsCatalogNextPage(benchmark::State& state) {
    catalogRig();
    ShownCatalog shown;
    shown.open();
    shown.shownWhen([&] { return shown.rows() == 50; });
    std::vector<double> ms;
    // Read once the first page is shown, so the growth covers the further pages only.
    const double before = residentMb();
    for (auto _ : state) {
        // Page 2 waits for 100 rows and the last one, 41, for 2,050: the rows accumulate, and
        // `want` is the total and not the size of one page.
        for (int page = 2; page <= kPagesDeep + 1; ++page) {
            const std::size_t want = static_cast<std::size_t>(page) * 50;
            const auto start = std::chrono::steady_clock::now();
            shown.page->cubit()->loadMore();
            if (!shown.shownWhen([&] { return shown.rows() >= want; })) {
                state.SkipWithError("a next page never came");
                return;
            }
            ms.push_back(msSince(start));
        }
    }
    state.counters["rss_growth_mb"] = residentMb() - before;
    if (!ms.empty()) catalogCounters(state, ms);
    shown.close();
}
// A single iteration, because the list keeps its depth: a second pass would again ask for 100
// rows, find them already there and measure nothing.
BENCHMARK(BM_ProductsCatalogNextPage)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ProductsCatalogTypedSearch(benchmark::State& state) {
    catalogRig();
    ShownCatalog shown;
    shown.open();
    shown.shownWhen([&] { return shown.rows() == 50; });
    std::vector<double> ms;
    for (auto _ : state) {
        for (const char* typed : {"s", "sh", "shi"}) {
            const QString text = QString::fromLatin1(typed);
            const auto start = std::chrono::steady_clock::now();
            zt_logging::runGuarded(shown.page->cubit()->searchProducts(text));
            // A loaded state alone would also fit the list of the preceding text; comparing the
            // query's text ties the wait to this one.
            if (!shown.shownWhen([&] { return shown.page->cubit()->query().text == text; })) {
                state.SkipWithError("a search never answered");
                return;
            }
            ms.push_back(msSince(start));
        }
        state.PauseTiming();
        // Awaited while the timing is paused, so the next round does not begin with this reload
        // still running.
        zt_testing::await(shown.page->cubit()->loadProducts(1));
        state.ResumeTiming();
    }
    if (!ms.empty()) catalogCounters(state, ms);
    shown.close();
}
BENCHMARK(BM_ProductsCatalogTypedSearch)->Iterations(zt_bench::benchIterations(20))->Unit(benchmark::kMillisecond);

void BM_ProductsCatalogChip(benchmark::State& state) {
    catalogRig();
    ShownCatalog shown;
    shown.open();
    shown.shownWhen([&] { return shown.rows() == 50; });
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        zt_logging::runGuarded(shown.page->cubit()->loadProductsByCategory(1));
        // Category 1 holds products 10, 20, 30 and so on, 10,000 of 100,000.
        if (!shown.shownWhen([&] { return shown.page->cubit()->query().categoryId == 1; })) {
            state.SkipWithError("the chip never answered");
            return;
        }
        ms.push_back(msSince(start));
        state.counters["chip_products"] = shown.page->cubit()->totalCount();
        state.PauseTiming();
        // The wait above looks for category 1 in the query, so each pass relies on this reload
        // having left another selection there; otherwise the wait would be met at once.
        zt_testing::await(shown.page->cubit()->loadProducts(1));
        state.ResumeTiming();
    }
    if (!ms.empty()) catalogCounters(state, ms);
    shown.close();
}
BENCHMARK(BM_ProductsCatalogChip)->Iterations(zt_bench::benchIterations(20))->Unit(benchmark::kMillisecond);

}  // namespace

// Written out instead of using the library's macro because the application must exist before the
// benchmarks run and the shared rig must be deleted after them.
int main(int argc, char** argv) {
    catalogBenchApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Runs the rig's clean-up while the application still exists. The pointer is null, and the
    // delete does nothing, when no benchmark that uses the rig was run.
    delete rigInstance;
    return 0;
}
