// The customer display's cart screen taking one more line: a shown cart of
// 300 lines with modifiers and bundle items, one line added, from the new
// state to the screen updated, laid out and painted (rows kept, only the new
// one measured). Goal: p99 within 10 ms, so that with the push itself
// (rodi_customer_display_bench) the display stays within one frame.
// p50_ms, p99_ms and max_ms are over the iterations. Run:
//   QT_QPA_PLATFORM=offscreen build/release/bench/rodi_customer_display_cart_screen_bench

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <vector>

#include "bench_smoke.h"
#include "rodi/app/secondary/customer_display/cfd_app.h"
#include "rodi/app/secondary/customer_display/cfd_cart_screen.h"
#include "rodi/domain/customer_display/customer_display_state.h"

namespace {

rodi::CustomerCartLine cfdScreenBenchLine(int i) {
    rodi::CustomerCartLine line{QStringLiteral("Product %1 with a long name").arg(i), 2, 120.5, 241, {}, {}};
    if (i % 3 == 0) line.modifiers = QStringLiteral("Extra cheese, Olives, Jalapeno");
    if (i % 5 == 0) line.bundleItems = {QStringLiteral("1× Cola (Ice, Lemon)"), QStringLiteral("2× Fries"), QStringLiteral("1× Dip")};
    return line;
}

rodi::CustomerDisplayStatePtr cfdScreenBenchCart(int lines) {
    std::vector<rodi::CustomerCartLine> cart;
    for (int i = 0; i < lines; ++i) cart.push_back(cfdScreenBenchLine(i));
    return rodi::CustomerDisplayState::welcome()->copyWith(
        {.screen = rodi::CfdScreen::cart,
         .brand = rodi::CustomerDisplayBrand{QStringLiteral("Demo Store"), QStringLiteral("₹"), std::nullopt},
         .customer = rodi::CustomerDisplayCustomer{"Asha", "9876543210"}, .cart = std::move(cart),
         .cartTotal = 241.0 * lines});
}

void BM_CustomerDisplayCartScreenAddsALine(benchmark::State& state) {
    const int lines = zt_bench::benchSize(300, 20);
    const rodi::CustomerDisplayStatePtr shown = cfdScreenBenchCart(lines);
    std::vector<rodi::CustomerCartLine> grown = shown->cart;
    grown.push_back(cfdScreenBenchLine(lines));
    const rodi::CustomerDisplayStatePtr added = shown->copyWith({.cart = grown, .cartTotal = 241.0 * (lines + 1)});
    rodi::CfdApp window;
    window.resize(1280, 800);
    window.show();
    window.setState(shown);
    window.setState(shown->copyWith({}));  // the screen made; from here on it is updated
    QApplication::processEvents();
    std::vector<double> ms;
    QElapsedTimer clock;
    for (auto _ : state) {
        state.PauseTiming();
        window.setState(shown->copyWith({}));  // back to 300 lines, outside the measure
        window.repaint();
        QApplication::processEvents();
        state.ResumeTiming();
        clock.start();
        window.setState(added);
        window.repaint();
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, static_cast<std::size_t>(ms.size() * 0.99))];
    state.counters["max_ms"] = ms.back();
}
BENCHMARK(BM_CustomerDisplayCartScreenAddsALine)->Iterations(zt_bench::benchIterations(300));

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
