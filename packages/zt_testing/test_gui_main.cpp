#include <QApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include "zt_logging/engine/guarded_application.h"

int main(int argc, char** argv) {
    // Screens are driven on the offscreen platform; keep any preference or file
    // a test writes out of the developer's real folders.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    QStandardPaths::setTestModeEnabled(true);
    // Guarded like the program's own: a test that throws from a slot is logged, not a crash.
    zt_logging::GuardedApplication<QApplication> app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("sellory_tests"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
