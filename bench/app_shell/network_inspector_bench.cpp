// The network inspector's screens and store, offscreen:
// - BM_InspectorListOpen: a full store (200 calls with 4 KB answer bodies)
//   read by a new list page to its first cards painted, at 1280 x 720.
// - BM_InspectorListSearch: one submitted search ("50") to its cards painted.
// - BM_JsonViewOpen: a 2 MB JSON answer (a catalogue page) to the tree's
//   first frame.
// - BM_JsonViewExpandList: a collapsed list of 10,000 items opened and painted.
// - BM_InspectorSaveOne: one recorded call's save, prune to 200 and count on
//   the store's worker over a full table, awaited from the UI thread (4 ms
//   between two calls, as two calls' round trips are apart).
// Goals: list and search p99 at most 100 ms; JSON first frame p99 at most
// 50 ms; the list expanded at most 100 ms; save, prune and count p99 at most
// 5 ms. p50_ms, p99_ms and max_ms are over the iterations. Run:
//   QT_QPA_PLATFORM=offscreen build/release/bench/zt_app_shell_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeView>

#include <algorithm>
#include <memory>
#include <vector>

#include "bench_smoke.h"
#include "zt_app_shell/src/network_inspector/json_view.h"
#include "zt_app_shell/src/network_inspector/network_inspector_page.h"
#include "zt_core/network/network_inspector.h"
#include "zt_core/network/sql_network_inspector_storage.h"
#include "zt_testing/test_support.h"

namespace {

using zt_testing::await;

QApplication& inspectorBenchApplication() {
    static int argc = 1;
    static char name[] = "zt_app_shell_bench";
    static char* argv[] = {name, nullptr};
    static bool platform = (qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen")), true);
    (void)platform;
    static QApplication* app = new QApplication(argc, argv);  // outlives the benchmarks
    return *app;
}

void reportMs(benchmark::State& state, std::vector<double> ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    const auto at = [&ms](double share) { return ms[std::min(ms.size() - 1, std::size_t(share * double(ms.size())))]; };
    state.counters["p50_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = ms.back();
}

QString answerBody(int i, int bytes) {
    QString body = QStringLiteral("{\n  \"call\": %1,\n  \"data\": [").arg(i);
    for (int n = 0; body.size() < bytes - 40; ++n) {
        body += QStringLiteral("%1{\"id\": %2, \"name\": \"Item %2\"}").arg(n ? "," : "").arg(n);
    }
    return body + QStringLiteral("]\n}");
}

zt_core::NetworkCall benchCall(int i) {
    zt_core::NetworkCall c;
    c.id = QStringLiteral("call-%1").arg(i);
    c.method = i % 3 ? QStringLiteral("GET") : QStringLiteral("POST");
    c.baseUrl = QStringLiteral("http://127.0.0.1:8080/");
    c.path = QStringLiteral("v1/merchant/11/products/%1").arg(i);
    c.requestHeaders = {{"Authorization", "***"}, {"Content-Type", "application/json"}};
    c.requestTime = QDateTime::fromMSecsSinceEpoch(1'800'000'000'000 + i * 250);
    c.statusCode = 200 + (i % 7 == 0 ? 300 + i % 10 : 0);
    c.responseHeaders = {{"Content-Type", "application/json"}};
    c.responseBody = answerBody(i, 4096);
    c.responseTime = c.requestTime.addMSecs(40 + i % 90);
    return c;
}

// A full store in a temporary folder, handed to the recorder.
struct InspectorRig {
    bool application = (inspectorBenchApplication(), true);
    QTemporaryDir folder;
    std::shared_ptr<zt_core::SqlNetworkInspectorStorage> storage;
    int next = 0;

    InspectorRig() {
        storage = await(zt_core::SqlNetworkInspectorStorage::open(folder.filePath(QStringLiteral("network_inspector.sqlite"))));
        for (; next < zt_core::NetworkInspector::kDefaultLimit; ++next) await(storage->save(benchCall(next)));
        zt_core::NetworkInspector::instance().init(true, storage);
    }
};

InspectorRig& inspectorRig() {
    static InspectorRig* rig = new InspectorRig();
    return *rig;
}

void BM_InspectorListOpen(benchmark::State& state) {
    inspectorRig();
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        zt_app_shell::NetworkInspectorPage page;
        page.resize(500, 720);
        page.show();
        await(page.load());
        const QImage frame = page.grab().toImage();
        benchmark::DoNotOptimize(frame.constBits());
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    reportMs(state, ms);
}
BENCHMARK(BM_InspectorListOpen)->Iterations(zt_bench::benchIterations(50))->Unit(benchmark::kMillisecond);

void BM_InspectorListSearch(benchmark::State& state) {
    inspectorRig();
    zt_app_shell::NetworkInspectorPage page;
    page.resize(500, 720);
    page.show();
    await(page.load());
    auto* field = page.findChild<QLineEdit*>(QStringLiteral("inspectorSearch"));
    std::vector<double> ms;
    int round = 0;
    for (auto _ : state) {
        field->setText(++round % 2 ? QStringLiteral("50") : QStringLiteral("products/1"));
        QElapsedTimer clock;
        clock.start();
        emit field->returnPressed();
        while (page.isLoading()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        const QImage frame = page.grab().toImage();
        benchmark::DoNotOptimize(frame.constBits());
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    reportMs(state, ms);
}
BENCHMARK(BM_InspectorListSearch)->Iterations(zt_bench::benchIterations(50))->Unit(benchmark::kMillisecond);

void BM_JsonViewOpen(benchmark::State& state) {
    inspectorBenchApplication();
    const QString text = answerBody(0, zt_bench::benchSize(2 << 20, 64 << 10));
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        zt_app_shell::JsonView view(text);
        view.resize(480, 640);
        view.show();
        const QImage frame = view.grab().toImage();
        benchmark::DoNotOptimize(frame.constBits());
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    reportMs(state, ms);
    state.SetLabel("2 MB of JSON, text to first frame");
}
BENCHMARK(BM_JsonViewOpen)->Iterations(zt_bench::benchIterations(20))->Unit(benchmark::kMillisecond);

void BM_JsonViewExpandList(benchmark::State& state) {
    inspectorBenchApplication();
    const int items = zt_bench::benchSize(10000, 200);
    QString text = QStringLiteral("{\"data\": {\"items\": [");
    for (int i = 0; i < items; ++i) text += QStringLiteral("%1{\"id\": %2}").arg(i ? "," : "").arg(i);
    text += QStringLiteral("]}}");
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        zt_app_shell::JsonView view(text);
        view.resize(480, 640);
        view.show();
        const QModelIndex list = view.model()->index(0, 0, view.model()->index(0, 0, view.model()->index(0, 0)));
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        view.tree()->expand(list);
        const QImage frame = view.grab().toImage();
        benchmark::DoNotOptimize(frame.constBits());
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    reportMs(state, ms);
}
BENCHMARK(BM_JsonViewExpandList)->Iterations(zt_bench::benchIterations(20))->Unit(benchmark::kMillisecond);

void BM_InspectorSaveOne(benchmark::State& state) {
    InspectorRig& rig = inspectorRig();
    std::vector<double> ms;
    for (auto _ : state) {
        // Calls end apart from each other (each is a round trip to the back
        // office): a few milliseconds between two, in which the log is copied
        // beside the writer.
        state.PauseTiming();
        QElapsedTimer gap;
        gap.start();
        while (gap.elapsed() < 4) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        state.ResumeTiming();
        zt_core::NetworkCall call = benchCall(rig.next++);
        QElapsedTimer clock;
        clock.start();
        await(rig.storage->save(std::move(call)));
        await(rig.storage->prune(zt_core::NetworkInspector::kDefaultLimit));
        benchmark::DoNotOptimize(await(rig.storage->count()));
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    reportMs(state, ms);
}
BENCHMARK(BM_InspectorSaveOne)->Iterations(zt_bench::benchIterations(200))->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    inspectorBenchApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
