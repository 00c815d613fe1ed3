#pragma once

#include <QCoreApplication>

// The one application object of the database benchmarks: their results come
// back through the event loop, which needs it.
inline QCoreApplication& benchApplication() {
    static int argc = 1;
    static char name[] = "zt_database_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}
