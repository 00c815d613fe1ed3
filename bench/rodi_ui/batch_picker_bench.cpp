// The batch picker of a product of 5,000 variants, offscreen in its 480 px
// side sheet: each key typed into its search (a press and release sent to the
// field through the application, as a keyboard's) to the list painted again
// with the variants the text matches. The page builds a page of tiles per
// filter, more only as the list's end scrolls into view; the goal is one
// frame (16 ms) at p99.
//   TMPDIR=/dev/shm taskset -c 0 build/release-bench/bench/rodi_batch_picker_bench --benchmark_repetitions=3
#include "bench_smoke.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>

#include <algorithm>
#include <ctime>
#include <vector>

#include "rodi/app/ui/billing/pages/batch_variant_page.h"
#include "zt_core/models/sale/cart_item.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace {

// Every paint inside the picker's list, counted.
class PickerListPaints : public QObject {
public:
    explicit PickerListPaints(QWidget* list) : list_(list) {}
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget == list_ || list_->isAncestorOf(widget)) ++count;
        return false;
    }

private:
    QWidget* list_;
};

std::vector<zt_core::BatchVariant> pickerBenchVariants(int count) {
    std::vector<zt_core::BatchVariant> many;
    many.reserve(count);
    for (int i = 1; i <= count; ++i) {
        zt_core::BatchVariant lot;
        lot.id = 100000 + i;
        lot.productId = 9001;
        lot.productName = QStringLiteral("Silk Shirt");
        lot.name = QStringLiteral("Lot %1 / %2").arg(i).arg(i % 7 == 0 ? QStringLiteral("Navy") : QStringLiteral("Red"));
        lot.inventory = 5;
        lot.sellingPrice = 520;
        lot.serialNumber = QStringLiteral("SILK-SHIRT-SERIAL-%1").arg(i, 6, 10, QLatin1Char('0'));
        lot.barcode = QStringLiteral("89012345%1").arg(i, 5, 10, QLatin1Char('0'));
        lot.attribute1 = QStringLiteral("Size %1").arg(i % 5);
        many.push_back(std::move(lot));
    }
    return many;
}

void sendPickerKey(QWidget* to, Qt::Key key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &release);
}

// The variants the list shows, in order: a key whose filter lists the same
// ones (every name holds "lot") needs no repaint, and gets none.
QStringList shownTiles(QWidget* list) {
    QStringList names;
    for (QWidget* tile : list->findChildren<QFrame*>(Qt::FindDirectChildrenOnly)) {
        if (tile->objectName().startsWith(QLatin1String("batchTile_")) && !tile->isHidden()) names << tile->objectName();
    }
    return names;
}

// The processor time of this thread, which a shared core does not inflate.
double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

double pickerPercentile(std::vector<double> values, double q) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(q * static_cast<double>(values.size())))];
}

// A cashier types "lot 49" and takes it back key by key, again and again:
// every key, typed or taken back, is one sample (an empty field lists all
// 5,000 again).
void BM_BatchPickerFilterKeyToRepaint(benchmark::State& state) {
    QTemporaryDir folder;
    zt_core::SharedPrefImpl::initSync(folder.filePath(QStringLiteral("preferences.json")));
    zt_core::CoreDependencyInjection::registerSingleton<zt_core::AppPreference>(std::make_shared<zt_core::SharedPrefImpl>());
    {
        rodi::BatchVariantParam param;
        param.productId = 9001;
        param.productName = QStringLiteral("Silk Shirt");
        param.preloaded = pickerBenchVariants(zt_bench::benchSize(5000, 200));
        rodi::BatchVariantPage picker(param);
        picker.resize(rodi::BatchVariantPage::sideSheetWidth, 800);
        picker.show();
        QApplication::processEvents();
        QWidget* list = picker.findChild<QWidget*>(QStringLiteral("batchList"));
        PickerListPaints paints(list);
        qApp->installEventFilter(&paints);
        QLineEdit* search = picker.searchField();
        search->setFocus();
        QApplication::processEvents();
        const QString typed = QStringLiteral("lot 49");
        std::vector<double> keys;
        // Keys that listed other variants: the ones the list is repainted for.
        std::vector<double> changedKeys, changedCpu;
        int step = 0, unpainted = 0, unchanged = 0;
        for (auto _ : state) {
            // Six keys typed, then six taken back.
            const int at = step++ % (2 * int(typed.size()));
            const bool typing = at < typed.size();
            const int before = paints.count;
            const QStringList shownBefore = shownTiles(list);
            QElapsedTimer timer;
            const double cpuStart = threadCpuSeconds();
            timer.start();
            if (typing) {
                const QChar c = typed.at(at);
                const Qt::Key key = c == QLatin1Char(' ') ? Qt::Key_Space
                                    : c.isDigit()         ? Qt::Key(Qt::Key_0 + (c.unicode() - u'0'))
                                                          : Qt::Key(Qt::Key_A + (c.toUpper().unicode() - u'A'));
                sendPickerKey(search, key, QString(c));
            } else {
                sendPickerKey(search, Qt::Key_Backspace, QString());
            }
            // The posted layout and repaint requests, as the event loop runs
            // them, to the list's paint (a second's guard); a key that left
            // the same variants listed ends once the loop has run the requests
            // it posted (a few rounds) without a paint.
            int rounds = 0;
            do {
                QApplication::processEvents();
                ++rounds;
            } while (paints.count == before && timer.elapsed() < 1000 &&
                     !(rounds >= 3 && shownTiles(list) == shownBefore));
            if (paints.count == before) {
                if (shownTiles(list) == shownBefore) {
                    ++unchanged;
                } else {
                    ++unpainted;
                }
            }
            const double seconds = double(timer.nsecsElapsed()) / 1e9;
            keys.push_back(seconds);
            if (paints.count != before) {
                changedKeys.push_back(seconds);
                changedCpu.push_back(threadCpuSeconds() - cpuStart);
            }
            state.SetIterationTime(seconds);
        }
        qApp->removeEventFilter(&paints);
        state.counters["p50_ms"] = pickerPercentile(keys, 0.5) * 1e3;
        state.counters["p99_ms"] = pickerPercentile(keys, 0.99) * 1e3;
        state.counters["max_ms"] = pickerPercentile(keys, 1.0) * 1e3;
        state.counters["unpainted_keys"] = unpainted;
        state.counters["unchanged_keys"] = unchanged;
        state.counters["changed_p50_ms"] = pickerPercentile(changedKeys, 0.5) * 1e3;
        state.counters["changed_p99_ms"] = pickerPercentile(changedKeys, 0.99) * 1e3;
        state.counters["changed_cpu_p50_ms"] = pickerPercentile(changedCpu, 0.5) * 1e3;
        state.counters["changed_cpu_p99_ms"] = pickerPercentile(changedCpu, 0.99) * 1e3;
        if (unpainted > 0) state.SkipWithError("a key left the list unpainted");
    }
    zt_core::SharedPrefImpl::close();
}
BENCHMARK(BM_BatchPickerFilterKeyToRepaint)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(zt_bench::benchIterations(600));

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
