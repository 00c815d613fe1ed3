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

#include <time.h>
#include <unistd.h>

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
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "rodi/app/startup/run_rodi.h"
#include "rodi/app/ui/splash/entry_point.h"
#include "zt_app_shell/src/app_manager.h"
#include "zt_app_shell/src/module_runner.h"
#include "zt_app_shell/src/shell_auth_flow_page.h"
#include "zt_app_shell/src/shell_environment.h"
#include "zt_core/utils/memory_policy.h"
#include "zt_database/database/database_environment.h"

namespace {

QElapsedTimer& sinceMain() {
    static QElapsedTimer timer;
    return timer;
}

// Milliseconds since the process started, from its start time in
// /proc/self/stat (clock ticks since boot) and the boot-time clock.
double millisecondsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    // Fields after the name start at 3 (state); the start time is field 22.
    for (int i = 3; i < 22 && fields >> field; ++i) {
    }
    unsigned long long startTicks = 0;
    if (!(fields >> startTicks)) return -1;
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double nowMs = double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
    return nowMs - double(startTicks) * 1e3 / double(sysconf(_SC_CLK_TCK));
}

// The program's database location, in the run's folder.
class BenchDatabaseEnvironment : public zt_database::AppConfigDatabaseEnvironment {
public:
    explicit BenchDatabaseEnvironment(QString documents) : documents_(std::move(documents)) {}
    QString documentsFolder() const override { return documents_; }
    QString temporaryFolder() const override { return documents_ + QStringLiteral("/tmp"); }

private:
    QString documents_;
};

template <typename Page>
bool paintsInside(QObject* object) {
    for (auto* widget = qobject_cast<QWidget*>(object); widget; widget = widget->parentWidget()) {
        if (qobject_cast<Page*>(widget)) return true;
    }
    return false;
}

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
BENCHMARK(BM_StartUpToLogin)->Iterations(1)->Unit(benchmark::kMillisecond);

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
