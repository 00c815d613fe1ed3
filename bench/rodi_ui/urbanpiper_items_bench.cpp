// The delivery channels' items page over 100,000 stored products (three in
// four offered), offscreen as a 560 x 800 sheet:
// - BM_UrbanpiperItemsFirstLoaded: from the page made to its first Loaded
//   painted (the whole catalogue read, both groups sorted); "rss_mb" is the
//   resident size with the page shown.
// - BM_UrbanpiperItemsGroupSwitch: a chip's group to the list painted.
// - BM_UrbanpiperItemsTick: one tick to the cards painted.
// - BM_UrbanpiperItemsReadAfterSwitch: two ticked items switched to the
//   fresh Loaded painted: the local write and the whole catalogue read again.
//   The back office's answer is taken as accepted at once (its round trip on
//   loopback is the network benchmarks' business), so this is the till's part.
// Goals: first Loaded and the read after a switch p99 at most 1.5 s, a group
// switch at most 50 ms, a tick at most 16 ms. Run:
//   QT_QPA_PLATFORM=offscreen build/release/bench/rodi_ui_urbanpiper_items_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <SQLiteCpp/Database.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench_latency.h"
#include "bench_smoke.h"
#include "rodi_ui/offscreen_bench.h"
#include "rodi/app/ui/estore/urbanpiper_items/manage_urbanpiper_items_page.h"
#include "rodi/domain/estore/urbanpiper_items/urbanpiper_items_cubit.h"
#include "rodi/domain/usecases/urban_piper/urban_piper_use_cases.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_data_source/implementation/urbanpiper_item_repository_impl.h"
#include "zt_database/daos/product_dao.h"
#include "zt_database/database/db_helper.h"
#include "zt_testing/database/test_database.h"
#include "zt_testing/test_support.h"

namespace {

using zt_testing::await;

// The count goes into the seeding SQL and the "products" counter. The tick benchmark indexes the
// first ten shown rows and the switch benchmark the first two, so the small size must still fill a
// group beyond that.
const int kStoredProducts = zt_bench::benchSize(100000, 600);

// Both main and the rig call this. Qt allows one QApplication per process, so each call has to
// give the same one.
QApplication& itemsBenchApplication() { return zt_bench::offscreenApplication("rodi_ui_urbanpiper_items_bench"); }

// The program's repository for the reads; its switch writes the accepted
// answer locally as the program's does, without the round trip.
struct AcceptingItems : zt_data_source::UrbanpiperItemRepository {
    // Reads and writes share one DAO, so a read sees what the switch wrote. The program's
    // repository gets null as its first argument and is only asked for getAllProducts; check what
    // another call does with that argument before forwarding it.
    explicit AcceptingItems(std::shared_ptr<zt_database::ProductDao> dao)
        : dao_(dao), reads_(std::make_shared<zt_data_source::UrbanpiperItemRepositoryImpl>(nullptr, dao)) {}
    QCoro::Task<std::vector<zt_core::Product>> getAllProducts() override { return reads_->getAllProducts(); }
    // The first argument is ignored. Items 8 and 12 with the action "enable" become the ids "8"
    // and "12" stored with 1; any other action text stores 0.
    QCoro::Task<zt_core::BaseResponse<zt_core::GenericApiResponse>> changeItemStatus(
        qint64, zt_core::UrbanpiperItemStatusRequest request) override {
        QStringList ids;
        for (const qint64 id : request.items) ids.push_back(QString::number(id));
        auto write = dao_->setSellOnStore(ids, request.action == QLatin1String("enable") ? 1 : 0);
        co_await std::move(write);
        // Success is built only once the write has finished, so a read started by this answer
        // finds the new flags.
        zt_core::GenericApiResponse ok;
        ok.status = true;
        co_return zt_core::BaseResponse<zt_core::GenericApiResponse>::success(ok);
    }
    std::shared_ptr<zt_database::ProductDao> dao_;
    std::shared_ptr<zt_data_source::UrbanpiperItemRepositoryImpl> reads_;
};

// Members are made in the order written: `application` comes first so that the QApplication exists
// before the rest, its bool being only a carrier for that call. `folder` outlives the destructor's
// body, so the database is cleared before its directory goes.
struct ItemsRig {
    bool application = (itemsBenchApplication(), true);
    QTemporaryDir folder;
    std::shared_ptr<zt_core::SharedPrefImpl> preferences;
    std::shared_ptr<rodi::ManageUrbanpiperItemsUseCase> useCase;

    ItemsRig() {
        zt_testing::useTestDatabase(folder.path(), QStringLiteral("urbanpiper_items"));
        zt_database::DbHelper::instance().init();
        zt_core::SharedPrefImpl::initSync(folder.filePath(QStringLiteral("preferences.json")));
        preferences = std::make_shared<zt_core::SharedPrefImpl>();
        zt_core::CoreDependencyInjection::registerSingleton<zt_core::AppPreference>(preferences);
        auto& session = zt_auth::SessionManager::instance();
        session.setChainID(3);
        session.setStoreID(11);
        const std::string rows = std::to_string(kStoredProducts);
        auto db = zt_database::DbHelper::instance().db();
        // The lambda holds its own copy of `rows`, and the wait keeps any page from opening over a
        // half-filled table.
        await(db->run([rows](SQLite::Database& sql) {
            // One statement counts i from 1 to `rows` and inserts a product for each. The names
            // are out of id order, so sorting has work to do: i = 1 gives "Item 7919", i = 2 "item
            // 15838", i = 13 "Item 2944" (102947 - 100003). The numbers stay distinct up to
            // 100,003 rows. Every fourth row is not offered, 25,000 of 100,000, and as those ids
            // are even, that group has only lower-case names.
            sql.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + rows + ") "
                     "INSERT INTO product_entity (product_i_d, product_name, category_i_d, category_name, brand_name, "
                     "sku, barcode, price, mrp, is_active, is_sellable_on_p_o_s, price_includes_taxes, "
                     "is_inventory_managed, sell_on_store) SELECT i, CASE WHEN i % 2 = 0 THEN 'item ' ELSE 'Item ' END "
                     "|| ((i * 7919) % 100003), i % 10 + 1, 'Category', 'Brand', 'SKU-' || i, '890' || i, "
                     "100 + i % 900, 120 + i % 900, 1, 1, 1, 1, CASE WHEN i % 4 = 0 THEN 0 ELSE 1 END FROM n");
            return 0;
        }));
        useCase = std::make_shared<rodi::ManageUrbanpiperItemsUseCase>(
            std::make_shared<AcceptingItems>(std::make_shared<zt_database::ProductDao>(db)));
    }
    // The clearing is waited for here, as the folder is removed right after this body.
    ~ItemsRig() {
        if (zt_database::DbHelper::instance().hasDatabase()) await(zt_database::DbHelper::instance().clearDatabase());
        zt_core::SharedPrefImpl::close();
    }
};

// Made on first use and deleted by main, not at static destruction, so the destructor's wait still
// runs inside main. It stays null when no benchmark ran.
ItemsRig* rigInstance = nullptr;
ItemsRig& itemsRig() {
    if (!rigInstance) rigInstance = new ItemsRig();
    return *rigInstance;
}

// The window lives through a whole benchmark while pages come and go in it. `page` is null outside
// open() and close(), and the other methods need it set.
struct ShownItems {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    rodi::ManageUrbanpiperItemsPage* page = nullptr;

    ShownItems() {
        window->resize(rodi::ManageUrbanpiperItemsPage::kSideSheetWidth, 800);
        window->show();
    }
    void open() {
        page = new rodi::ManageUrbanpiperItemsPage(new rodi::UrbanpiperItemsCubit(itemsRig().useCase), window.get());
        // The cubit is made without a parent; giving it to the page makes close() delete both.
        page->cubit().setParent(page);
        page->setGeometry(0, 0, rodi::ManageUrbanpiperItemsPage::kSideSheetWidth, 800);
        page->show();
    }
    // Null in any state but Loaded. The pointer is into the cubit's current state, so the wait
    // conditions call this afresh after each change.
    const rodi::UrbanpiperItemsLoaded* loaded() const {
        return std::get_if<rodi::UrbanpiperItemsLoaded>(&page->cubit().state());
    }
    // Runs the events until `done()`, then paints.
    template <typename Done>
    bool shownWhen(Done done) {
        // A condition that already holds must not enter the loop: no further state change might
        // come, and the wait would last the full minute.
        if (!done()) {
            QEventLoop loop;
            // Queued, so `done` is looked at after the cubit's emit has returned and the page's
            // directly connected slots have run.
            const auto connection = QObject::connect(&page->cubit(), &zt_core::StateNotifier::stateChanged, &loop,
                                                     [&] {
                                                         if (done()) loop.quit();
                                                     },
                                                     Qt::QueuedConnection);
            // The limit for a state that never comes; the final done() then returns false.
            QTimer::singleShot(60000, &loop, &QEventLoop::quit);
            loop.exec();
            QObject::disconnect(connection);
        }
        // repaint() paints before it returns, which puts the painting inside the caller's measured
        // time; update() would leave it to a later event.
        window->repaint();
        return done();
    }
    void close() {
        delete page;
        page = nullptr;
        // Events left by the deleted page are handled here rather than in the next measurement.
        QApplication::processEvents();
    }
};

using zt_bench::msSince;
using zt_bench::residentMb;

void BM_UrbanpiperItemsFirstLoaded(benchmark::State& state) {
    // Called before the loop so that seeding the catalogue is not timed.
    itemsRig();
    ShownItems shown;
    std::vector<double> ms;
    double rss = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        shown.open();
        if (!shown.shownWhen([&] { return shown.loaded() != nullptr; })) {
            state.SkipWithError("the items never came");
            break;
        }
        ms.push_back(msSince(start));
        state.PauseTiming();
        // Read while the page still holds its catalogue; the counter keeps the last iteration's
        // value.
        rss = residentMb();
        shown.close();
        state.ResumeTiming();
    }
    zt_bench::reportLatencies(state, ms);
    state.counters["rss_mb"] = rss;
    state.counters["products"] = kStoredProducts;
}
BENCHMARK(BM_UrbanpiperItemsFirstLoaded)->Iterations(zt_bench::benchIterations(10))->Unit(benchmark::kMillisecond);

void BM_UrbanpiperItemsGroupSwitch(benchmark::State& state) {
    itemsRig();
    ShownItems shown;
    shown.open();
    shown.shownWhen([&] { return shown.loaded() != nullptr; });
    std::vector<double> ms;
    bool disabled = false;
    for (auto _ : state) {
        // The group alternates, disabled first, so no iteration asks for the group the one before
        // it chose.
        disabled = !disabled;
        const auto want = disabled ? rodi::UrbanpiperItemsFilter::disabled : rodi::UrbanpiperItemsFilter::enabled;
        const auto start = std::chrono::steady_clock::now();
        shown.page->cubit().setFilter(want);
        shown.shownWhen([&] { return shown.loaded() && shown.loaded()->filter == want; });
        ms.push_back(msSince(start));
    }
    zt_bench::reportLatencies(state, ms);
    shown.close();
}
BENCHMARK(BM_UrbanpiperItemsGroupSwitch)->Iterations(zt_bench::benchIterations(100))->Unit(benchmark::kMillisecond);

void BM_UrbanpiperItemsTick(benchmark::State& state) {
    itemsRig();
    ShownItems shown;
    shown.open();
    shown.shownWhen([&] { return shown.loaded() != nullptr; });
    std::vector<double> ms;
    int row = 0;
    for (auto _ : state) {
        // Rows 0 to 9 in turn: the eleventh iteration comes back to row 0, so at most ten
        // different positions are touched. The id is looked up before the clock starts.
        const qint64 id = shown.loaded()->visibleProducts()[static_cast<std::size_t>(row++ % 10)]->id;
        const auto start = std::chrono::steady_clock::now();
        shown.page->cubit().toggleSelection(id);
        // Nothing is waited for: the condition holds at once, so this only paints what
        // toggleSelection has already changed.
        shown.shownWhen([] { return true; });
        ms.push_back(msSince(start));
    }
    zt_bench::reportLatencies(state, ms);
    shown.close();
}
BENCHMARK(BM_UrbanpiperItemsTick)->Iterations(zt_bench::benchIterations(200))->Unit(benchmark::kMillisecond);

void BM_UrbanpiperItemsReadAfterSwitch(benchmark::State& state) {
    itemsRig();
    ShownItems shown;
    shown.open();
    shown.shownWhen([&] { return shown.loaded() != nullptr; });
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        const auto& items = shown.loaded()->visibleProducts();
        shown.page->cubit().toggleSelection(items[0]->id);
        shown.page->cubit().toggleSelection(items[1]->id);
        // The old catalogue's address marks the state before the switch. `updating` being false is
        // not enough, since it can also be so before the switch has begun; the wait needs a
        // different catalogue as well.
        const auto* before = shown.loaded()->catalogue.get();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        shown.page->cubit().applyAction();
        if (!shown.shownWhen([&] {
                return shown.loaded() && !shown.loaded()->updating && shown.loaded()->catalogue.get() != before;
            })) {
            state.SkipWithError("the switch never ended");
            break;
        }
        ms.push_back(msSince(start));
    }
    zt_bench::reportLatencies(state, ms);
    shown.close();
}
BENCHMARK(BM_UrbanpiperItemsReadAfterSwitch)->Iterations(zt_bench::benchIterations(10))->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Made before any benchmark, as ShownItems builds a widget in its member initialiser.
    itemsBenchApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // After the last benchmark has closed its page: this clears the database and closes the
    // preferences. Deleting null does nothing.
    delete rigInstance;
    return 0;
}
