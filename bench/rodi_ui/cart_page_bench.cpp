// The retail cart page, offscreen: a cart of 100 lines shown on the page,
// then one line added. The page keeps each line's tile while its line, place
// and priced amount stay the same, so only the new tile is built; the goal
// is at most 16 ms from the added line to the tiles, the count and the
// action row updated and the new tile painted.
//   QT_QPA_PLATFORM=offscreen build/release/bench/rodi_cart_page_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QTemporaryDir>

#include "rodi/app/ui/cart/cart_page.h"
#include "rodi/app/ui/cart/widgets/cart_tile.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace {

zt_core::CartItem cartBenchLine(qint64 id) {
    zt_core::CartItem c;
    c.productId = id;
    c.name = QStringLiteral("Product %1").arg(id);
    c.qty = 1;
    c.price = 10 + static_cast<double>(id % 90);
    return c;
}

void BM_OneLineAddedToAHundred(benchmark::State& state) {
    QTemporaryDir folder;
    zt_core::SharedPrefImpl::initSync(folder.filePath(QStringLiteral("preferences.json")));
    zt_core::CoreDependencyInjection::registerSingleton<zt_core::AppPreference>(std::make_shared<zt_core::SharedPrefImpl>());
    rodi::cart::CartBloc cart;
    rodi::cart::SelectedCustomerCubit customer;
    // No priced view: the page is measured on its own, not the money engines.
    rodi::cart::CartPageHolders holders;
    holders.cart = &cart;
    holders.selectedCustomer = &customer;
    rodi::cart::CartPageServices services;
    rodi::cart::CartPage page({}, holders, services);
    page.resize(800, 1200);
    page.show();
    for (qint64 id = 1; id <= 100; ++id) cart.add(rodi::cart::AddItemEvent(rodi::cart::lineOf(cartBenchLine(id)), 1));
    QApplication::processEvents();
    qint64 next = 101;
    int built = 0;
    for (auto _ : state) {
        const int before = page.tilesBuilt();
        cart.add(rodi::cart::AddItemEvent(rodi::cart::lineOf(cartBenchLine(next++)), 1));
        built += page.tilesBuilt() - before;
        QPixmap frame(page.size());
        page.render(&frame);
        benchmark::DoNotOptimize(frame);
        state.PauseTiming();
        // Back to 100 lines for the next round.
        cart.add(rodi::cart::RemoveItemEvent(100));
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["tilesBuiltPerAdd"] = benchmark::Counter(built, benchmark::Counter::kAvgIterations);
    zt_core::SharedPrefImpl::close();
}
BENCHMARK(BM_OneLineAddedToAHundred)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
