#include <QProcess>

#include <gtest/gtest.h>

// The program's start with the browser's graphics deferred, in a process of
// its own (the deferral must come before the application object, which this
// test binary already has): the engine leaves the deferred context alone, the
// first browser page makes the real one, and the page loads.
TEST(DeferredGraphics, TheBrowserStartsOnTheContextMadeBeforeItsFirstPage) {
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The test runs as root on CI, where the browser's sandbox refuses to start.
    env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(DEFERRED_GRAPHICS_PROGRAM), {});
    ASSERT_TRUE(program.waitForFinished(90000));
    const char* why[] = {"loaded",          "-",
                         "nothing was deferred", "the engine made its own context at start",
                         "the browser page made no context", "the page never loaded"};
    const int code = program.exitCode();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(code, 0) << (code >= 0 && code < 6 ? why[code] : "crashed");
}
