#include <QApplication>
#include <QEventLoop>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdio>
#include <string_view>

#include "zt_logging/engine/guarded_application.h"

int main(int argc, char** argv) {
    // A page under test that opens a window of its own (the customer
    // display) starts this program again with the window's arguments. A test
    // binary has no window mode: without this it would run the whole suite
    // again in that child, which opens its own windows in turn.
    if (argc > 1 && std::string_view(argv[1]) == "multi_window") {
        std::fprintf(stderr, "%s: a test program opens no windows of its own (\"multi_window\")\n", argv[0]);
        return 3;
    }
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
