// The purchase-order list and detail offscreen at 1280 x 800.
//  - 20,000 orders answered: from the answer to the list shown (the cards in
//    view painted); goal p99 at most 150 ms; the growth of resident memory
//    with the orders held is reported.
//  - one keystroke of the id search over them, to the list repainted; goal
//    p99 at most 16 ms.
//  - an order of 1,000 lines: its cart lines and its price breakdown; goal
//    p99 at most 10 ms; and its detail built and laid out; goal p99 at most
//    300 ms.
//   QT_QPA_PLATFORM=offscreen build/release/bench/rodi_ui_purchase_orders_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

#include "bench_smoke.h"
#include "rodi/app/ui/inventory/purchase_orders/purchase_order_detail_widget.h"
#include "rodi/app/ui/inventory/purchase_orders/purchase_orders_page.h"
#include "rodi/domain/inventory/purchase_orders/purchase_order_cart_item_mapper.h"
#include "rodi/domain/inventory/purchase_orders/purchase_order_detail_rules.h"
#include "zt_core/config/app_config.h"
#include "zt_core/locale/locale_util.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_app_shell/src/module_runner.h"

namespace {

using Clock = std::chrono::steady_clock;

zt_core::PurchaseOrderItem benchLine(int n) {
    zt_core::PurchaseOrderItem item;
    item.purchaseOrderSubID = n;
    item.productID = 100 + n % 400;
    item.productName = QStringLiteral("Product %1").arg(n);
    item.productActualPrice = n % 7 ? 20 + n % 30 : 0;
    item.itemSales = 90;
    item.quantityOrdered = 1 + n % 5;
    item.displayQuantityOrdered = item.quantityOrdered;
    item.displayProductActualPrice = item.productActualPrice;
    item.productValue = item.quantityOrdered * 25;
    item.taxableValue = item.productValue;
    // The tax fields are parallel comma lists matched by position: the first id belongs to the
    // first name, percentage and value. A change to one list needs the same number of entries in
    // the others.
    item.taxIDs = QStringLiteral("1,2");
    item.taxNames = QStringLiteral("CGST,SGST");
    item.taxPercentages = QStringLiteral("2.5%,2.5%");
    item.taxValues = QStringLiteral("1.25,1.25");
    // The middle entry is empty on purpose of position: its value is the 0 below, and "Festive"
    // stays paired with 2.
    item.discountNames = QStringLiteral("Bulk,,Festive");
    item.discountValues = QStringLiteral("1,0,2");
    item.additionalChargeIDs = QStringLiteral("5");
    item.additionalChargeNames = QStringLiteral("Freight");
    item.additionalChargeValues = QStringLiteral("0.5");
    // Lines divisible by 3 have no variant: id -1 together with an empty name.
    item.variantID = n % 3 ? 9000 + n : -1;
    item.variantName = n % 3 ? QStringLiteral("Lot %1").arg(n) : QString();
    item.mrp = 40;
    return item;
}

zt_core::PurchaseOrder benchOrder(int n, int lines) {
    zt_core::PurchaseOrder order;
    order.summary.purchaseOrderID = QStringLiteral("GPO-%1").arg(n);
    // The order number is read as minutes of one day, padded to two digits. Order 1500 gives hour
    // 25 % 24 = 1 and minute 0, so 01:00; from order 1440 on, the times repeat.
    order.summary.orderCreationTimeLocal =
        QStringLiteral("2026-12-20 %1:%2:00").arg(n / 60 % 24, 2, 10, QLatin1Char('0')).arg(n % 60, 2, 10, QLatin1Char('0'));
    order.summary.grossBill = 100 + n % 97 + 0.345;
    // Orders with an even number carry an empty fulfilment status, so the list holds both kinds.
    order.summary.fulfillmentStatus = n % 2 ? QStringLiteral("PENDING") : QString();
    order.summary.paymentStatus = QStringLiteral("PAID");
    order.summary.sourceName = QStringLiteral("Demo Retail");
    order.summary.vendorName = QStringLiteral("Fresh Farms Wholesale");
    for (int l = 0; l < lines; ++l) order.items.push_back(benchLine(l));
    // Two payments share the method CASH and the one between them has no method, so the breakdown
    // meets a repeated and an empty name.
    order.payments = {{1, QStringLiteral("CASH"), 50}, {2, QString(), 20}, {3, QStringLiteral("CASH"), 30}};
    return order;
}

// The second number in the file is the resident size in pages, counted here as 4,096 bytes each:
// 25,600 pages give 100 MB. If the file cannot be read, both numbers stay 0 and so does the
// result.
double purchaseOrderBenchRssMb() {
    std::ifstream statm("/proc/self/statm");
    double pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4096.0 / (1024.0 * 1024.0);
}

// Sorts its own copy and adds no counters when there are no samples. The 99th percentile is an
// index: 300 samples give 297, the third largest, while 100 samples give 99, the maximum.
void reportPurchaseOrderLatencies(benchmark::State& state, std::vector<double> ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, static_cast<std::size_t>(ms.size() * 0.99))];
    state.counters["max_ms"] = ms.back();
}

QWidget* purchaseOrderBenchRoot(zt_app_shell::AppScope&) { return new QWidget; }

// A window under the app's scope (the English catalogue) holding the page.
struct PurchaseOrderBenchWindow {
    // The cubit's fetch reads `answer` through `this`, so the struct must stay where it was built
    // and must not be copied or moved.
    zt_app_shell::AppScope host{{}, &purchaseOrderBenchRoot};
    zt_core::PurchaseOrders answer;
    rodi::PurchaseOrdersPage* page = nullptr;
    explicit PurchaseOrderBenchWindow(int orders) {
        for (int n = 1; n <= orders; ++n) answer.orders.push_back(benchOrder(n, 2));
        // The fetch ignores the request and answers with the stored orders, so the date range does
        // not change how many come back and no network time is measured.
        auto* cubit = new rodi::PurchaseOrderCubit([this](zt_core::PurchaseOrderDetailRequest)
                                                       -> QCoro::Task<zt_core::Resource<zt_core::PurchaseOrders>> {
            co_return zt_core::Result<zt_core::PurchaseOrders>{answer};
        });
        auto* selection = new zt_core::SingleSelectionCubit<zt_core::PurchaseOrder>();
        page = new rodi::PurchaseOrdersPage(cubit, selection, &host);
        // As children of the page, the cubit and the selection are deleted with it.
        cubit->setParent(page);
        selection->setParent(page);
        host.resize(1280, 800);
        page->resize(1280, 800);
        host.show();
        QApplication::processEvents();
    }
};

void BM_PurchaseOrderListShownOf20000(benchmark::State& state) {
    // Read before the window is built, so the growth includes the stored answer as well as what
    // the page holds.
    const double before = purchaseOrderBenchRssMb();
    PurchaseOrderBenchWindow window(zt_bench::benchSize(20000, 200));
    QPixmap frame(window.page->size());
    std::vector<double> ms;
    for (auto _ : state) {
        const QDateTime now = QDateTime::currentDateTime();
        const auto start = Clock::now();
        // Setting the range is what sets off the fetch being measured. The events then deliver the
        // answer to the list, and `render` paints into the pixmap at once, without waiting for the
        // screen.
        window.page->setDateRange({now, now});
        QApplication::processEvents();
        window.page->render(&frame);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    // The rows actually listed after the last pass, which shows whether the timings belong to a
    // full list.
    state.counters["orders"] = window.page->listModel()->rowCount();
    state.counters["rss_growth_mb"] = purchaseOrderBenchRssMb() - before;
    reportPurchaseOrderLatencies(state, std::move(ms));
}
BENCHMARK(BM_PurchaseOrderListShownOf20000)->Iterations(zt_bench::benchIterations(100))->Unit(benchmark::kMillisecond);

void BM_PurchaseOrderSearchKeystrokeOf20000(benchmark::State& state) {
    PurchaseOrderBenchWindow window(zt_bench::benchSize(20000, 200));
    auto* field = window.page->findChild<QLineEdit*>(QStringLiteral("purchaseOrdersSearchField"));
    QPixmap frame(window.page->size());
    const QString typed = QStringLiteral("gpo-19");
    std::vector<double> ms;
    int turn = 0;
    for (auto _ : state) {
        // A round has seven steps: positions 0 to 5 type the six characters of "gpo-19" and
        // position 6 empties the field. The filter text thus grows by one character per sample,
        // and the clearing is measured too.
        const int at = turn++ % (typed.size() + 1);
        const auto start = Clock::now();
        if (at == typed.size()) {
            field->clear();
        } else {
            // Sends a key press and release to the field, so the text changes through the same
            // handlers as real typing and not through a setter.
            QTest::keyClick(field, typed.at(at).toLatin1());
        }
        QApplication::processEvents();
        window.page->render(&frame);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    reportPurchaseOrderLatencies(state, std::move(ms));
}
BENCHMARK(BM_PurchaseOrderSearchKeystrokeOf20000)->Iterations(zt_bench::benchIterations(300))->Unit(benchmark::kMillisecond);

void BM_PurchaseOrderCartLinesAndBreakdownOf1000Lines(benchmark::State& state) {
    // Built once outside the loop, so only the mapping and the breakdown are timed.
    const zt_core::PurchaseOrder order = benchOrder(1, zt_bench::benchSize(1000, 20));
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto lines = rodi::PurchaseOrderCartItemMapper::toCartItems(order);
        auto amounts = rodi::PurchaseOrderDetailRules::orderAmountDetail(order);
        // Keeps the compiler from dropping results that nothing else reads. The clock is read
        // while both are still alive, so freeing them is not in the sample.
        benchmark::DoNotOptimize(lines);
        benchmark::DoNotOptimize(amounts);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    reportPurchaseOrderLatencies(state, std::move(ms));
}
BENCHMARK(BM_PurchaseOrderCartLinesAndBreakdownOf1000Lines)
    ->Iterations(zt_bench::benchIterations(200))
    ->Unit(benchmark::kMillisecond);

void BM_PurchaseOrderDetailBuiltOf1000Lines(benchmark::State& state) {
    const zt_core::PurchaseOrder order = benchOrder(1, zt_bench::benchSize(1000, 20));
    // The host is shown and its events are handled before the loop, so its own first layout does
    // not fall into the first sample.
    zt_app_shell::AppScope host({}, &purchaseOrderBenchRoot);
    host.resize(900, 800);
    host.show();
    QApplication::processEvents();
    QPixmap frame(host.size());
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = Clock::now();
        // A new widget each pass, so the sample covers construction, layout and painting from
        // nothing.
        auto* detail = new rodi::PurchaseOrderDetailWidget(order, &host);
        detail->resize(900, 800);
        detail->show();
        QApplication::processEvents();
        detail->render(&frame);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        // Deleted after the sample is taken: its removal is not counted in the percentiles, and
        // the details do not pile up under the host.
        delete detail;
    }
    reportPurchaseOrderLatencies(state, std::move(ms));
}
BENCHMARK(BM_PurchaseOrderDetailBuiltOf1000Lines)->Iterations(zt_bench::benchIterations(30))->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Has to come before the QApplication, which picks its platform when constructed. It replaces
    // a value already set in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    // The preferences live in a temporary folder, so the run starts without saved settings. They
    // and the configuration are registered before a benchmark builds a scope or a page.
    zt_core::SharedPrefImpl::initSync(folder.filePath(QStringLiteral("preferences.json")));
    auto preferences = std::make_shared<zt_core::SharedPrefImpl>();
    zt_core::CoreDependencyInjection::registerSingleton<zt_core::AppPreference>(preferences);
    zt_core::CoreDependencyInjection::registerSingleton<zt_core::AppConfig>(std::make_shared<zt_core::AppConfig>());
    // The app's scope follows the saved language.
    zt_core::LocaleUtil::init(preferences, zt_core::LocaleUtil::defaultSupportedLocales());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
