#include <QApplication>
#include <QEventLoop>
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
    const int result = RUN_ALL_TESTS();
    // A database job refused while the last test was torn down posts its
    // resumption to this thread; run it, so the waiting coroutines end here
    // instead of lingering to exit, where the leak check would count them.
    for (int round = 0; round < 20; ++round) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return result;
}
