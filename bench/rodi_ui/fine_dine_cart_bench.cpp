// The restaurant cart page, offscreen: a table whose running order has 30
// kitchen tickets of 10 lines each (300 sent lines), then one new line added.
// A new line changes nothing in a sent ticket, so the page keeps the ticket
// sections with their tiles and only folds them; the goal is at most 16 ms
// from the added line to the next frame on screen with the sections, the
// current cart, the line count and the action bar updated (laid out, shown
// and painted as the event loop does it).
//   QT_QPA_PLATFORM=offscreen build/release-bench/bench/rodi_fine_dine_cart_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTemporaryDir>

#include "bench_smoke.h"
#include "rodi/app/ui/cart/dedo_dodi_cart_page.h"
#include "rodi/app/ui/cart/widgets/cart_tile.h"
#include "rodi/app/ui/cart/widgets/kot_cart_tile.h"
#include "rodi/domain/models/billing_param.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/usecases/zeza_rovu/dining_use_cases.h"
#include "rodi/domain/zeza_rovu/cubits/table_order_cubit.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace {

constexpr int kTickets = 30;
constexpr int kLinesPerTicket = 10;

zt_core::CartItem fineDineBenchLine(qint64 id, std::optional<qint64> kot = std::nullopt, qint64 position = 1) {
    zt_core::CartItem c;
    c.productId = id;
    c.name = QStringLiteral("Dish %1").arg(id);
    c.qty = 1 + static_cast<double>(id % 3);
    c.price = 40 + static_cast<double>(id % 200);
    c.kotId = kot;
    if (kot) {
        c.kotSubId = position;
        c.itemStatus = QStringLiteral("PREPARING");
    }
    return c;
}

rodi::TableOrderState fineDineBenchOrder() {
    rodi::TableOrderState order;
    order.orderId = QStringLiteral("T-ORDER-1");
    order.tableId = 4;
    order.status = zt_core::TableStatus::orderRunning;
    qint64 id = 1;
    for (qint64 kot = 1; kot <= kTickets; ++kot) {
        zt_core::KotDTO ticket;
        ticket.kotNumber = kot;
        ticket.orderID = *order.orderId;
        ticket.kotStatus = QStringLiteral("PREPARING");
        order.kots.push_back(ticket);
        for (qint64 position = 1; position <= kLinesPerTicket; ++position) {
            order.items.push_back(fineDineBenchLine(id++, kot, position));
        }
    }
    return order;
}

// The order is handed to the holder as it is; nothing is read from a database.
class FineDineBenchOrderHolder : public rodi::TableOrderCubit {
public:
    FineDineBenchOrderHolder()
        : TableOrderCubit(std::make_shared<rodi::DedoDodiOrderUseCase>(nullptr),
                          std::make_shared<rodi::VoidKotUseCase>(nullptr)) {}
    using TableOrderCubit::emitState;
};

// One page on a table of 30 tickets; `newLines` lines already in the cart.
struct FineDineBenchPage {
    explicit FineDineBenchPage(int newLines) {
        zt_core::SharedPrefImpl::initSync(folder.filePath(QStringLiteral("preferences.json")));
        zt_core::CoreDependencyInjection::registerSingleton<zt_core::AppPreference>(
            std::make_shared<zt_core::SharedPrefImpl>());
        zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>()->putInt(QStringLiteral("enableKDS"), 1);
        zt_auth::SessionManager::instance().setDeviceType(QStringLiteral("DEV_MAIN_TERMINAL"));
        tableOrder = std::make_unique<FineDineBenchOrderHolder>();
        // No priced view: the page is measured on its own, not the money engines.
        rodi::cart::DedoDodiCartHolders holders;
        holders.cart = &cart;
        holders.selectedCustomer = &customer;
        holders.tableOrder = tableOrder.get();
        holders.selectedTablePax = &pax;
        rodi::cart::DedoDodiCartPage::Inputs inputs;
        inputs.billingParam = std::make_shared<rodi::DedoDodiBillingParam>(zt_core::TableStatus::orderRunning,
                                                                           QStringLiteral("T4"), 4);
        inputs.openedAsPage = true;
        page = std::make_unique<rodi::cart::DedoDodiCartPage>(std::move(inputs), holders);
        page->resize(800, 1200);
        page->show();
        // The page brings the cart's sent lines in step with the order.
        tableOrder->emitState(fineDineBenchOrder());
        for (int i = 0; i < newLines; ++i) addLine();
        settle();
    }
    ~FineDineBenchPage() {
        page.reset();
        tableOrder.reset();
        zt_core::SharedPrefImpl::close();
    }
    qint64 addLine() {
        const qint64 id = next++;
        cart.add(rodi::cart::AddItemEvent(rodi::cart::lineOf(fineDineBenchLine(id)), 1));
        return id;
    }
    void removeLastLine() {
        const auto* state = cart.itemState();
        if (state && !state->items->empty()) {
            cart.add(rodi::cart::RemoveItemEvent(static_cast<int>(state->items->size()) - 1));
        }
    }
    // The folds' animations run out and the replaced rows are deleted.
    static void settle() {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 400) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // What the event loop does before the next frame is on screen: the
    // posted layout requests, the queued showing of the new rows and bar, the
    // deferred deletions and the window's repaint of what changed. A render
    // right after the cart event would draw the page as it was: new rows are
    // shown only on the loop's next pass.
    // Answers how many widgets were painted in it.
    static int nextFrame() {
        struct PaintCount : QObject {
            int painted = 0;
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() == QEvent::Paint) ++painted;
                return false;
            }
        } count;
        qApp->installEventFilter(&count);
        QCoreApplication::sendPostedEvents();
        qApp->removeEventFilter(&count);
        return count.painted;
    }
    // The new line is on the page: its tile is shown in the current cart.
    bool showsLine(qint64 id) const {
        const auto* section = page->currentCartSection();
        if (!section || !section->isVisible()) return false;
        for (const auto* tile : section->findChildren<rodi::cart::CartTile*>()) {
            if (tile->line().productId == id && tile->isVisible()) return true;
        }
        return false;
    }
    void paint() {
        QPixmap frame(page->size());
        page->render(&frame);
        benchmark::DoNotOptimize(frame);
    }

    QTemporaryDir folder;
    rodi::cart::CartBloc cart;
    rodi::cart::SelectedCustomerCubit customer;
    rodi::cart::SelectedTablePaxInfoCubit pax;
    std::unique_ptr<FineDineBenchOrderHolder> tableOrder;
    std::unique_ptr<rodi::cart::DedoDodiCartPage> page;
    qint64 next = 1000;
};

// One round per iteration: a new line added, timed from the cart event to the
// next frame on screen; then, untimed, the whole page drawn again (to show
// what a full repaint costs beside the frame) and `reset` puts the page back.
template <typename Reset>
void runNewLineRounds(benchmark::State& state, FineDineBenchPage& bench, Reset reset) {
    int sections = 0;
    int bodies = 0;
    int tiles = 0;
    qint64 frameNs = 0;
    qint64 renderNs = 0;
    for (auto _ : state) {
        const int sectionsBefore = bench.page->kotSectionBuilds();
        const int bodiesBefore = bench.page->kotBodyBuilds();
        const int tilesBefore = bench.page->newLineTileBuilds();
        QElapsedTimer clock;
        clock.start();
        const qint64 added = bench.addLine();
        const int painted = FineDineBenchPage::nextFrame();
        frameNs += clock.nsecsElapsed();
        state.PauseTiming();
        if (painted == 0) {
            state.SkipWithError("no frame was painted after the new line");
            break;
        }
        sections += bench.page->kotSectionBuilds() - sectionsBefore;
        bodies += bench.page->kotBodyBuilds() - bodiesBefore;
        tiles += bench.page->newLineTileBuilds() - tilesBefore;
        if (!bench.showsLine(added)) {
            state.SkipWithError("the new line is not on the page after its frame");
            break;
        }
        clock.restart();
        bench.paint();
        renderNs += clock.nsecsElapsed();
        reset();
        state.ResumeTiming();
    }
    state.counters["sectionsBuiltPerAdd"] = benchmark::Counter(sections, benchmark::Counter::kAvgIterations);
    state.counters["ticketListsBuiltPerAdd"] = benchmark::Counter(bodies, benchmark::Counter::kAvgIterations);
    state.counters["newTilesBuiltPerAdd"] = benchmark::Counter(tiles, benchmark::Counter::kAvgIterations);
    // Wall times: the cart event to the next frame on screen, and the whole
    // page drawn again after it (not in the measure).
    state.counters["frame_ms"] = benchmark::Counter(double(frameNs) / 1e6, benchmark::Counter::kAvgIterations);
    state.counters["full_render_ms"] = benchmark::Counter(double(renderNs) / 1e6, benchmark::Counter::kAvgIterations);
}

// A second new line beside the first: the sent sections stay folded.
void BM_NewLineBesideThirtyTickets(benchmark::State& state) {
    FineDineBenchPage bench(1);
    runNewLineRounds(state, bench, [&] {
        bench.removeLastLine();  // back to one new line for the next round
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
}
BENCHMARK(BM_NewLineBesideThirtyTickets)->Unit(benchmark::kMillisecond);

// The first new line: the 30 open sections start folding away.
void BM_FirstNewLineFoldsThirtyTickets(benchmark::State& state) {
    FineDineBenchPage bench(0);
    runNewLineRounds(state, bench, [&] {
        bench.removeLastLine();  // the sections open again
        FineDineBenchPage::settle();
    });
}
BENCHMARK(BM_FirstNewLineFoldsThirtyTickets)->Unit(benchmark::kMillisecond)->Iterations(zt_bench::benchIterations(40));

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
