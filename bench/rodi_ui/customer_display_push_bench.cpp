// The customer display's way from a change in the till to the window's
// screen: a shown cart of 300 lines with modifiers and bundle items, one
// line added.
// - BM_CustomerDisplayPush: the state copied with the new line, encoded,
//   framed, cut out of the stream, decoded and read back (fromJson).
// - BM_CustomerDisplayPushToScreen: the same, then handed to the window
//   (the cart screen's update, layout and paint).
// - BM_CustomerDisplayPushChoice: an add-on choice of 20 groups of 30
//   options on its screen, one more option ticked: the travel, the update of
//   the screen (the pick brought into view) and its paint.
// Goal: p99 within 8 ms for the first, within one frame (16 ms) for the
// others; p50_ms, p99_ms and max_ms are over the iterations. Run:
//   QT_QPA_PLATFORM=offscreen build/release/bench/rodi_customer_display_bench

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <vector>

#include "bench_smoke.h"
#include "rodi/app/secondary/customer_display/cfd_app.h"
#include "rodi/domain/customer_display/customer_display_state.h"
#include "rodi/domain/secondary/secondary_window_channel.h"

namespace {

rodi::CustomerCartLine cfdBenchLine(int i) {
    rodi::CustomerCartLine line{QStringLiteral("Product %1 with a long name").arg(i), 2, 120.5, 241, {}, {}};
    if (i % 3 == 0) line.modifiers = QStringLiteral("Extra cheese, Olives, Jalapeno");
    if (i % 5 == 0) line.bundleItems = {QStringLiteral("1× Cola (Ice, Lemon)"), QStringLiteral("2× Fries"), QStringLiteral("1× Dip")};
    return line;
}

rodi::CustomerDisplayStatePtr cfdBenchCart(int lines) {
    std::vector<rodi::CustomerCartLine> cart;
    for (int i = 0; i < lines; ++i) cart.push_back(cfdBenchLine(i));
    return rodi::CustomerDisplayState::welcome()->copyWith(
        {.screen = rodi::CfdScreen::cart, .customer = rodi::CustomerDisplayCustomer{"Asha", "9876543210"},
         .cart = std::move(cart), .cartTotal = 241.0 * lines});
}

// The till's side and the window's reading of one added line.
rodi::CustomerDisplayStatePtr cfdBenchTravel(const rodi::CustomerDisplayState& shown, int next) {
    std::vector<rodi::CustomerCartLine> cart = shown.cart;
    cart.push_back(cfdBenchLine(next));
    const rodi::CustomerDisplayStatePtr state = shown.copyWith({.cart = std::move(cart)});
    rodi::SecondaryFrameReader reader;
    reader.append(rodi::secondaryFrame(QStringLiteral("cfd.push"), state->toJson()));
    QString method;
    zt_core::Json arg;
    reader.next(&method, &arg);
    return rodi::CustomerDisplayState::fromJson(arg);
}

void cfdBenchReport(benchmark::State& state, std::vector<double> ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, static_cast<std::size_t>(ms.size() * 0.99))];
    state.counters["max_ms"] = ms.back();
}

void BM_CustomerDisplayPush(benchmark::State& state) {
    const int lines = zt_bench::benchSize(300, 20);
    rodi::CustomerDisplayStatePtr shown = cfdBenchCart(lines);
    std::vector<double> ms;
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        rodi::CustomerDisplayStatePtr next = cfdBenchTravel(*shown, lines);
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
        benchmark::DoNotOptimize(next);
    }
    cfdBenchReport(state, std::move(ms));
}
BENCHMARK(BM_CustomerDisplayPush)->Iterations(zt_bench::benchIterations(300));

void BM_CustomerDisplayPushToScreen(benchmark::State& state) {
    const int lines = zt_bench::benchSize(300, 20);
    rodi::CustomerDisplayStatePtr shown = cfdBenchCart(lines);
    rodi::CfdApp window;
    window.resize(1280, 800);
    window.show();
    window.setState(shown);
    QApplication::processEvents();
    std::vector<double> ms;
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        window.setState(cfdBenchTravel(*shown, lines));
        window.repaint();
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    cfdBenchReport(state, std::move(ms));
}
BENCHMARK(BM_CustomerDisplayPushToScreen)->Iterations(zt_bench::benchIterations(300));

rodi::CustomerDisplayStatePtr cfdBenchChoice(int ticked) {
    rodi::CustomerModifierSnapshot choice{QStringLiteral("Build your own platter"), 450, 450, {}};
    int index = 0;
    for (int g = 0; g < 20; ++g) {
        rodi::CustomerModifierGroup group{QStringLiteral("Group %1").arg(g + 1), 0, 30, {}};
        for (int o = 0; o < 30; ++o, ++index)
            group.options.push_back({QStringLiteral("Option %1 of group %2").arg(o + 1).arg(g + 1), 12.5, o % 2 == 0,
                                     index < ticked});
        choice.groups.push_back(std::move(group));
    }
    return rodi::CustomerDisplayState::welcome()->copyWith(
        {.screen = rodi::CfdScreen::modifierSelection, .modifierSnapshot = std::move(choice)});
}

void BM_CustomerDisplayPushChoice(benchmark::State& state) {
    rodi::CfdApp window;
    window.resize(1280, 800);
    window.show();
    window.setState(cfdBenchChoice(0));
    QApplication::processEvents();
    std::vector<double> ms;
    QElapsedTimer clock;
    int ticked = 0;
    for (auto _ : state) {
        ticked = (ticked + 37) % 600;  // a pick somewhere else in the list each time
        const rodi::CustomerDisplayStatePtr shown = cfdBenchChoice(ticked);
        rodi::SecondaryFrameReader reader;
        clock.start();
        reader.append(rodi::secondaryFrame(QStringLiteral("cfd.push"), shown->toJson()));
        QString method;
        zt_core::Json arg;
        reader.next(&method, &arg);
        window.setState(rodi::CustomerDisplayState::fromJson(arg));
        window.repaint();
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
        QApplication::processEvents();  // the frame's own work: the scroll to the pick starts
    }
    cfdBenchReport(state, std::move(ms));
}
BENCHMARK(BM_CustomerDisplayPushChoice)->Iterations(zt_bench::benchIterations(300));

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
