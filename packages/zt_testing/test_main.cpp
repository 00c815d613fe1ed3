#include <QCoreApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include "zt_logging/engine/guarded_application.h"

int main(int argc, char** argv) {
    // Keep any preference or file a test writes out of the developer's real folders.
    QStandardPaths::setTestModeEnabled(true);
    // Guarded like the program's own: a test that throws from a slot is logged, not a crash.
    zt_logging::GuardedApplication<QCoreApplication> app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("sellory_tests"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
