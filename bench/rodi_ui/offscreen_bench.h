#pragma once

// What the offscreen page benchmarks share: one QApplication on the
// offscreen platform, the process's resident size and a stopwatch.

#include <chrono>

#include <QApplication>
#include <QByteArray>
#include <QFile>

namespace zt_bench {

// The program's application, made once, offscreen whatever the environment says.
inline QApplication& offscreenApplication(const char* programName) {
    static int argc = 1;
    static char* argv[] = {const_cast<char*>(programName), nullptr};
    static bool platform = (qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen")), true);
    (void)platform;
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// The resident size in MB ("VmRSS"), 0 where /proc is not there.
inline double residentMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
    }
    return 0;
}

inline double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace zt_bench
