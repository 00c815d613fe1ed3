// The running-orders page taking a change of the local tables, offscreen at
// 1280 x 800: 150 running orders on 60 tables fill the grid; one line of one
// order changes its kitchen status and the watch's notice (the new list)
// reaches the page, which redraws. Measured from the notice to the page's
// next paint done; the goal is p99 at most 50 ms, with every other card kept.
// The read behind the notice is BM_OngoingOrdersOfFortyTables's.
//   QT_QPA_PLATFORM=offscreen build/release/bench/rodi_ongoing_orders_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include <QApplication>
#include <QPixmap>

#include "bench_smoke.h"
#include "rodi/app/ui/orders/ongoing/ongoing_order_card.h"
#include "rodi/app/ui/orders/ongoing/ongoing_orders_page.h"
#include "rodi/domain/orders/ongoing/ongoing_orders_cubit.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace {

// Builds the list from the two counts alone, so repeated runs start from equal orders. Orders go
// round the tables: with 150 orders on 60 tables, orders 1, 61 and 121 share table 1, so tables 1
// to 30 hold three orders and tables 31 to 60 hold two.
std::vector<zt_core::OngoingOrderDTO> eveningOf(int orders, int tables) {
    std::vector<zt_core::OngoingOrderDTO> out;
    for (int i = 1; i <= orders; ++i) {
        zt_core::OngoingOrderDTO o;
        const int table = (i - 1) % tables + 1;
        o.order.orderID = QStringLiteral("OR-%1").arg(i, 4, 10, QLatin1Char('0'));
        o.order.tableID = table;
        o.order.tableName = QStringLiteral("T%1").arg(table);
        o.order.orderType = i % 5 == 0 ? QStringLiteral("TAKE_AWAY") : QStringLiteral("DINE_IN");
        // One order a minute from 10:01 on: order 75 gets 11:15:00 and order 150 gets 12:30:00.
        // The hour stays below 24 only up to order 839.
        o.order.creationTimeLocal = QStringLiteral("2026-12-19 %1:%2:00").arg(10 + i / 60).arg(i % 60, 2, 10, QLatin1Char('0'));
        o.order.totalAmount = 100.0 + i;
        o.order.customerDetails = QStringLiteral("{}");
        if (i % 3 == 0) o.order.paymentStatus = QStringLiteral("PAID");
        o.table.tableID = table;
        o.table.tableName = QStringLiteral("T%1").arg(table);
        o.table.currentTableStatus = i % 4 == 0 ? QStringLiteral("BILL_PRINTED") : QStringLiteral("ORDER_RUNNING");
        for (int l = 0; l < 4; ++l) {
            zt_core::OrderItemDTO line;
            line.orderID = o.order.orderID;
            line.productID = l + 1;
            line.productName = QStringLiteral("Dish %1").arg(l + 1);
            line.qty = 1;
            line.price = 25;
            line.kotNumber = 1;
            line.kotSubId = l + 1;
            line.itemStatus = QStringLiteral("PREPARING");
            o.items.push_back(line);
        }
        out.push_back(std::move(o));
    }
    return out;
}

void BM_OngoingOrdersOneLineChangedOf150(benchmark::State& state) {
    std::vector<zt_core::OngoingOrderDTO> orders = eveningOf(150, 60);
    // Empty until observe has run. It and the list are declared before the page because the
    // services' lambdas hold references to both.
    zt_data_source::StreamData<std::vector<zt_core::OngoingOrderDTO>> notify;
    rodi::OngoingOrdersServices services;
    services.observe = [&notify](zt_data_source::StreamData<std::vector<zt_core::OngoingOrderDTO>> onData,
                                 zt_data_source::StreamError) {
        notify = std::move(onData);
        return zt_data_source::StreamSubscription();
    };
    // Copies the list as it stands at the call, so a fetch made after a change agrees with the
    // latest notice.
    services.execute = [&orders]() -> QCoro::Task<std::vector<zt_core::OngoingOrderDTO>> { co_return orders; };
    std::unique_ptr<rodi::OngoingOrdersPage> page(rodi::OngoingOrdersPage::withBlocProvider(nullptr, services));
    page->resize(1280, 800);
    page->show();
    QApplication::processEvents();
    notify(orders);
    QApplication::processEvents();
    QPixmap frame(page->size());
    // Draws the whole page once before the loop, which keeps the first layout and paint out of the
    // samples. The cast picks QWidget's own render, whatever the page class declares under that
    // name.
    static_cast<QWidget&>(*page).render(&frame);
    const std::vector<rodi::OngoingOrderCard*> first = page->cards();
    std::vector<double> ms;
    int turn = 0;
    int replaced = 0;
    for (auto _ : state) {
        zt_core::OngoingOrderDTO& changed = orders[static_cast<std::size_t>(turn++ % orders.size())];
        zt_core::OrderItemDTO& line = changed.items[static_cast<std::size_t>(turn % changed.items.size())];
        // Switching back and forth makes each notice differ from the one before it.
        line.itemStatus = line.itemStatus == QLatin1String("PREPARING") ? QStringLiteral("PREPARED")
                                                                        : QStringLiteral("PREPARING");
        // A copy taken before the clock starts, so the redraw cannot alter what it is compared
        // with.
        const std::vector<rodi::OngoingOrderCard*> before = page->cards();
        const auto start = std::chrono::steady_clock::now();
        notify(orders);
        QApplication::processEvents();
        // render paints during the call, so the sample ends with a finished frame and not with a
        // paint event still queued.
        static_cast<QWidget&>(*page).render(&frame);
        const auto end = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        const std::vector<rodi::OngoingOrderCard*>& after = page->cards();
        // Compares card addresses place by place over the shared length. One card rebuilt in each
        // of 300 changes gives 300 / 300 = 1 per change.
        for (std::size_t i = 0; i < after.size() && i < before.size(); ++i) replaced += after[i] != before[i];
        benchmark::DoNotOptimize(frame);
    }
    std::sort(ms.begin(), ms.end());
    state.counters["cards"] = static_cast<double>(page->cards().size());
    state.counters["cards_rebuilt_per_change"] = static_cast<double>(replaced) / static_cast<double>(ms.size());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    // Needs the sorted samples and at least one of them. With 300 samples this is ms[297], the
    // third slowest.
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, static_cast<std::size_t>(ms.size() * 0.99))];
    state.counters["max_ms"] = ms.back();
    page.reset();
    // Runs what the page's end left queued while the list and the callback still exist.
    QApplication::processEvents();
}
BENCHMARK(BM_OngoingOrdersOneLineChangedOf150)->Iterations(zt_bench::benchIterations(300))->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform when the QApplication is built, so this comes first; it also replaces
    // a value set in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zt_core::CoreDependencyInjection::registerSingleton<zt_core::AppPreference>(std::make_shared<zt_core::SharedPrefImpl>());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
