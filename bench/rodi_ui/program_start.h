#pragma once

// What the start-up benchmarks share: the clock from the top of main, the
// process's age as the kernel counts it, its processor time, the program's
// database location in the run's folder, and whether a paint lands inside a
// page of a given type.

#include <time.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QWidget>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "zt_database/database/database_environment.h"

namespace rodi_bench {

// Started first thing in main, before the QApplication, as the program's main.
inline QElapsedTimer& sinceMain() {
    static QElapsedTimer timer;
    return timer;
}

inline double msSinceMain() { return double(sinceMain().nsecsElapsed()) / 1e6; }

// Milliseconds since the process started, from its start time in
// /proc/self/stat (clock ticks since boot, 10 ms steps) and the boot-time
// clock: the loading of the libraries is in it.
inline double millisecondsSinceProcessStart() {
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

// The processor time of the whole process so far (every thread).
inline double processCpuMs() {
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return double(used.tv_sec) * 1e3 + double(used.tv_nsec) / 1e6;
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
Page* pageAround(QObject* object) {
    for (auto* widget = qobject_cast<QWidget*>(object); widget; widget = widget->parentWidget()) {
        if (auto* page = qobject_cast<Page*>(widget)) return page;
    }
    return nullptr;
}

template <typename Page>
bool paintsInside(QObject* object) {
    return pageAround<Page>(object) != nullptr;
}

}  // namespace rodi_bench
