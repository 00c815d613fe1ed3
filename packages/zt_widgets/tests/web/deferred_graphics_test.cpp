#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// A private X server for one program, on a display it picks itself
// (-displayfd: it writes the number when it takes clients).
class PrivateXServer {
public:
    PrivateXServer() {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty()) return;
        server_.setProcessChannelMode(QProcess::SeparateChannels);
        server_.setStandardErrorFile(QProcess::nullDevice());
        server_.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                             QStringLiteral("0"), QStringLiteral("1366x768x24"), QStringLiteral("-nolisten"),
                             QStringLiteral("tcp")});
        QByteArray number;
        while (!number.endsWith('\n') && server_.waitForReadyRead(20000)) number += server_.readAllStandardOutput();
        if (number.trimmed().isEmpty()) return;
        display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    }
    ~PrivateXServer() {
        if (server_.state() == QProcess::NotRunning) return;
        server_.kill();
        server_.waitForFinished(10000);
    }

    QString display;  // empty: no X server here

private:
    QProcess server_;
};

}  // namespace

// The program's start with the browser's graphics deferred, in a process of
// its own (the deferral must come before the application object, which this
// test binary already has): the engine leaves the deferred context alone, the
// first browser page makes the real one, its page is drawn on the screen, and
// the program ends cleanly. Offscreen the browser draws without OpenGL; on an
// X server (where Xvfb is installed) it draws through the context made late,
// as on a till.
// The same with the browser from its module, as pos_app has it: the program
// links no browser, and the engine is loaded with the first page, after the
// application object.
TEST(DeferredGraphics, TheBrowserStartsOnTheContextMadeBeforeItsFirstPage) {
    struct Case {
        const char* platform;
        bool onX;
        const char* program;
    };
    const Case cases[] = {{"offscreen", false, DEFERRED_GRAPHICS_PROGRAM},
                          {"xcb", true, DEFERRED_GRAPHICS_PROGRAM},
                          {"offscreen", false, LATE_BROWSER_PROGRAM},
                          {"xcb", true, LATE_BROWSER_PROGRAM}};
    const char* why[] = {"loaded and drawn",
                         "-",
                         "nothing was deferred",
                         "the engine made its own context at start",
                         "the browser page made no context",
                         "the page never loaded",
                         "the page never reached the screen",
                         "the context made for the page does not work",
                         "no OpenGL on this X server",
                         "the browser engine was loaded before its first page",
                         "the first page did not load the browser's module"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.platform) + " " + c.program);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The test runs as root on CI, where the browser's sandbox refuses to start.
        env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(c.platform));
        std::optional<PrivateXServer> x;
        QStringList arguments;
        if (c.onX) {
            x.emplace();
            if (x->display.isEmpty()) {
                std::printf("DeferredGraphics: no Xvfb here, the start on X is not tried\n");
                continue;
            }
            env.insert(QStringLiteral("DISPLAY"), x->display);
            arguments << QStringLiteral("--on-x");
        }
        QProcess program;
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QString::fromUtf8(c.program), arguments);
        ASSERT_TRUE(program.waitForFinished(90000));
        const int code = program.exitCode();
        if (code == 8) {
            std::printf("DeferredGraphics: %s\n", why[8]);
            continue;
        }
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(code, 0) << (code >= 0 && code < 11 ? why[code] : "crashed");
    }
}
