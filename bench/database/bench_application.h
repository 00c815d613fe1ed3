#pragma once

#include <QCoreApplication>

#include "zt_core/utils/memory_policy.h"

// The one application object of the database benchmarks: their results come
// back through the event loop, which needs it. The program's memory policy
// comes first, as in the application.
inline QCoreApplication& benchApplication() {
    static const bool policy = (zt_core::applyMemoryPolicy(), true);
    (void)policy;
    static int argc = 1;
    static char name[] = "zt_database_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}
