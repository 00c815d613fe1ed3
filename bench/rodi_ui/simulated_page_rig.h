#pragma once

// What the page benchmarks over the simulator program share: the offscreen
// application, a signed-in terminal (device 7 of the demo store) with its
// database and preferences in a folder of the run, and the latency counters.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "signed_in_modules.h"
#include "../network/simulator_program.h"
#include "zt_core/config/app_config.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_database/database/db_helper.h"
#include "zt_testing/database/test_database.h"
#include "zt_testing/test_support.h"

namespace zt_bench {

// Offscreen, made once under the program's name and never destroyed: the
// process-wide services outlive the benchmarks.
inline QApplication& pageBenchApplication(const char* program) {
    static int argc = 1;
    static QByteArray name(program);
    static char* argv[] = {name.data(), nullptr};
    static bool platform = (qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen")), true);
    (void)platform;
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// The simulator program with these flags, and the terminal signed in to it
// with the store settings `settings` puts first. `error` says why not.
struct SimulatedPageRig {
    bool application;
    QTemporaryDir folder;
    SimulatorProgram simulator;
    std::shared_ptr<zt_core::SharedPrefImpl> preferences;
    QString error;

    SimulatedPageRig(const char* program, const QStringList& simulatorFlags, const QString& databaseName,
                     const std::function<void(zt_core::SharedPrefImpl&)>& settings)
        : application((pageBenchApplication(program), true)), simulator(10, simulatorFlags) {
        if (!simulator.error.isEmpty()) {
            error = simulator.error;
            return;
        }
        zt_testing::useTestDatabase(folder.path(), databaseName);
        zt_database::DbHelper::instance().init();
        zt_core::SharedPrefImpl::initSync(folder.filePath(QStringLiteral("preferences.json")));
        preferences = std::make_shared<zt_core::SharedPrefImpl>();
        zt_core::CoreDependencyInjection::registerSingleton<zt_core::AppPreference>(preferences);
        // The program always has its configuration; the pages' amounts read it.
        zt_core::CoreDependencyInjection::registerSingleton<zt_core::AppConfig>(std::make_shared<zt_core::AppConfig>());
        if (settings) settings(*preferences);
        error = signInAndProvideModules(simulator.base, preferences, QStringLiteral("7"));
    }
    ~SimulatedPageRig() {
        if (zt_database::DbHelper::instance().hasDatabase()) {
            zt_testing::await(zt_database::DbHelper::instance().clearDatabase());
        }
        if (preferences) zt_core::SharedPrefImpl::close();
    }
};

// p50_ms, p99_ms and max_ms of the iterations' milliseconds.
inline void reportLatencies(benchmark::State& state, std::vector<double> ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, static_cast<std::size_t>(ms.size() * 0.99))];
    state.counters["max_ms"] = ms.back();
}

// sim_p50_ms, sim_p99_ms and sim_answers: the simulator's own answer times
// (whole milliseconds, from its log) of the answers since its log was last
// read whose path holds `pathPart` (any answer when empty): the anchor a
// list's times stand beside; what lies between is the wire and the page.
inline void reportSimulatorTimes(benchmark::State& state, SimulatorProgram& simulator, const QString& pathPart = {}) {
    std::vector<double> own = simulator.answerMs(pathPart);
    state.counters["sim_answers"] = static_cast<double>(own.size());
    if (own.empty()) return;
    std::sort(own.begin(), own.end());
    state.counters["sim_p50_ms"] = own[own.size() / 2];
    state.counters["sim_p99_ms"] = own[std::min(own.size() - 1, static_cast<std::size_t>(own.size() * 0.99))];
}

}  // namespace zt_bench
