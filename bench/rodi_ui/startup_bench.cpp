// The program's start-up as a cashier sees it, on the offscreen platform: the
// first frame of the splash (the "/" page), and the login page after the
// splash's one-second wait, through the program's own start (runRODI: the
// app manager, the modules, the ready steps, the main window) with a new
// machine's folders (nobody signed in, so the splash goes to the login).
// Counters, in milliseconds:
// - first_frame_ms: from the top of main (before the QApplication, as the
//   program's main) to the splash's first paint (target at most 300);
// - since_process_ms: the same from the process's start as the kernel counts
//   it (10 ms steps), so the loading of the libraries is in it;
// - login_after_wait_ms: from the end of the splash's one-second wait to the
//   login page's first paint (target at most 100);
// - wait_ms: the wait itself, as the timer kept it.
// A start runs once per process: repeat the program for medians, e.g.
//   for i in 1 2 3 4 5; do taskset -c 5 build/release/bench/rodi_startup_bench; done
// The back office is a loopback port nobody listens on: the splash asks
// nothing of it before the login.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <qcoro/qcorotimer.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "bench_smoke.h"
#include "program_start.h"
#include "signed_in_start.h"

#include "rodi/app/startup/run_rodi.h"
#include "rodi/app/ui/splash/entry_point.h"
#include "zt_app_shell/src/app_manager.h"
#include "zt_app_shell/src/module_runner.h"
#include "zt_app_shell/src/shell_auth_flow_page.h"
#include "zt_app_shell/src/shell_environment.h"
#include "zt_core/utils/memory_policy.h"

namespace {

using rodi_bench::BenchDatabaseEnvironment;
using rodi_bench::millisecondsSinceProcessStart;
using rodi_bench::paintsInside;
using rodi_bench::sinceMain;

// The first paint of the splash and of the login page, as the event reaches them.
class FirstFrames : public QObject {
public:
    std::optional<double> splash, login;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            const double at = double(sinceMain().nsecsElapsed()) / 1e6;
            if (!splash && paintsInside<rodi::EntryPoint>(watched)) splash = at;
            if (!login && paintsInside<zt_app_shell::ShellAuthFlowPage>(watched)) login = at;
        }
        return false;
    }
};

std::optional<double> processMs;
std::optional<double> waitEndMs;
double waitMs = 0;

// The splash's one-second wait as the program has it, its end noted.
QCoro::Task<void> notedOneSecond() {
    QElapsedTimer waited;
    waited.start();
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    timer.start(1000);
    co_await timer;
    waitMs = double(waited.nsecsElapsed()) / 1e6;
    waitEndMs = double(sinceMain().nsecsElapsed()) / 1e6;
}

void BM_StartUpToLogin(benchmark::State& state) {
    static bool ran = false;
    if (ran) {
        state.SkipWithError("a start runs once per process; run the program again");
        for (auto _ : state) {
        }
        return;
    }
    ran = true;
    QTemporaryDir folder;
    FirstFrames frames;
    for (auto _ : state) {
        const QString documents = folder.path() + QStringLiteral("/documents");
        zt_app_shell::ShellEnvironment env;
        env.sessionFolder = folder.path() + QStringLiteral("/session");
        env.databaseEnvironment = [documents] { return std::make_shared<BenchDatabaseEnvironment>(documents); };
        env.logFiles.documentsFolder = [documents] { return documents; };
        env.backOfficeUrl = QStringLiteral("http://127.0.0.1:9/");
        zt_app_shell::AppManager::instance().setEnvironment(env);
        zt_app_shell::AppScope::setSessionWait(&notedOneSecond);
        qApp->installEventFilter(&frames);

        QString failure;
        rodi::RodiStartOptions options;
        options.showWindow = [](zt_app_shell::ZtModuleWindow& window) {
            window.resize(1280, 800);
            window.show();
        };
        options.onStartFailure = [&failure](const QString& message) { failure = message; };
        QCoro::Task<void> running = rodi::runRODI(std::move(options));
        QEventLoop loop;
        QTimer poll;
        QElapsedTimer given;
        given.start();
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (frames.login || !failure.isEmpty() || given.elapsed() > 20000) loop.quit();
        });
        poll.start(1);
        loop.exec();
        if (!failure.isEmpty()) state.SkipWithError(failure.toStdString().c_str());
        if (!frames.splash || !frames.login || !waitEndMs) state.SkipWithError("no splash or login frame in 20 s");
    }
    qApp->removeEventFilter(&frames);
    state.counters["first_frame_ms"] = frames.splash.value_or(-1);
    state.counters["since_process_ms"] = processMs.value_or(-1);
    state.counters["login_after_wait_ms"] = frames.login && waitEndMs ? *frames.login - *waitEndMs : -1;
    state.counters["wait_ms"] = waitMs;
}
BENCHMARK(BM_StartUpToLogin)->Iterations(zt_bench::benchIterations(1))->Unit(benchmark::kMillisecond);

// The splash's first frame also from the process's start.
class ProcessClock : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!processMs && event->type() == QEvent::Paint && paintsInside<rodi::EntryPoint>(watched)) {
            processMs = millisecondsSinceProcessStart();
        }
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    sinceMain().start();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // A signed-in terminal's start runs in a process of its own (see
    // signed_in_start_bench.cpp): this one is that process.
    if (const int child = rodi_bench::runSignedInTerminalChild(argc, argv); child >= 0) return child;
    // As the program's main: the memory policy, then the application.
    zt_core::applyMemoryPolicy();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sellory POS"));
    ProcessClock processClock;
    app.installEventFilter(&processClock);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fflush(stdout);
    // The window, its pages and the program's singletons stay as a running
    // program has them; tearing them down is not what is measured.
    std::_Exit(0);
}
