#include "rodi/app/secondary/secondary_windows.h"

#include <QApplication>
#include <QCoreApplication>
#include <QProcess>

#include "rodi/app/secondary/customer_display/cfd_app.h"
#include "rodi/app/ui/common/not_built_page.h"
#include "rodi/domain/secondary/secondary_window_channel.h"
#include "zt_logging/console/developer_console.h"

namespace rodi {

namespace {

QWidget* showSecondaryWindow(const QString& objectName, const QString& title, const QString& note, QSize size) {
    auto* window = new NotBuiltPage(title, note);
    window->setObjectName(objectName);
    window->setWindowTitle(title);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->resize(size);
    window->show();
    return window;
}

bool launchDetached(const QString& program, const QStringList& arguments, QString* error) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (process.startDetached()) return true;
    if (error) *error = process.errorString();
    return false;
}

}  // namespace

QWidget* cfdMain(const std::optional<QString>& channel) {
    zt_logging::debugConsolePrint(QStringLiteral("CFD: cfdMain entrypoint reached, second engine alive"));
    auto* window = new CfdApp;
    window->setAttribute(Qt::WA_DeleteOnClose);
    // The customer's screen takes no input: opening it (or opening it again
    // mid-sale) must leave the keyboard and the scanner with the till.
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    window->show();
    if (!channel) return window;
    // The till hands the key over the pipe and closes it; the key is shown
    // once, on the first frame, and kept nowhere else.
    QByteArray key = readSecondaryKeyFromStdin();
    auto* client = new SecondaryWindowClient(window);
    QObject::connect(client, &SecondaryWindowClient::received, window,
                     [window](const QString& method, const zt_core::Json& arg) { window->handleMethodCall(method, arg); });
    // The window lives as long as its channel: the till gone, it goes.
    QObject::connect(client, &SecondaryWindowClient::disconnected, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    const bool connected = client->connectTo(*channel, key);
    key.fill('\0');
    if (!connected) {
        zt_logging::debugConsolePrint(QStringLiteral("CFD: the till's channel cannot be reached"));
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return window;
    }
    zt_logging::debugConsolePrint(QStringLiteral("CFD: registered the desktop method handler (cfd.push)"));
    client->send(QStringLiteral("ready"), nullptr);
    return window;
}

QWidget* dsrMain(std::optional<zt_core::Json> initialState) {
    zt_logging::debugConsolePrint(QStringLiteral("DSR: dsrMain entrypoint reached, second engine alive"));
    QWidget* window =
        showSecondaryWindow(QStringLiteral("dailySalesWindow"), QStringLiteral("Daily Sales"),
                            QStringLiteral("The daily sales window is not available yet."), QSize(420, 560));
    window->setProperty("hasInitialState", initialState.has_value());
    return window;
}

QWidget* runApiTesterWindow(const zt_core::Json& windowArguments) {
    // The window starts without a seed when it has none it can read.
    bool seeded = false;
    const auto seed = windowArguments.is_object() ? windowArguments.find("seed") : windowArguments.end();
    if (windowArguments.is_object() && seed != windowArguments.end()) {
        if (seed->is_object()) {
            seeded = true;
        } else {
            zt_logging::debugConsolePrint(QStringLiteral("ApiTester: failed to parse window seed: the seed is not an object"));
        }
    }
    QWidget* window = showSecondaryWindow(QStringLiteral("apiTesterWindow"), QStringLiteral("API Tester"),
                                          QStringLiteral("The API tester is not available yet."), QSize(760, 900));
    window->move(160, 160);
    window->setProperty("seeded", seeded);
    return window;
}

WindowLauncher& secondaryWindowLauncher() {
    static WindowLauncher launcher = &launchDetached;
    return launcher;
}

QCoro::Task<void> openApiTesterWindow() {
    static int windowCount = 0;
    const QStringList arguments{QStringLiteral("multi_window"), QString::number(++windowCount),
                                QStringLiteral(R"({"role":"api_tester"})")};
    QString error;
    const WindowLauncher& launch = secondaryWindowLauncher();
    if (!launch || !launch(QCoreApplication::applicationFilePath(), arguments, &error)) {
        zt_logging::debugConsolePrint(QStringLiteral("ApiTester: failed to open window: ") +
                                      (error.isEmpty() ? QStringLiteral("no launcher") : error));
    }
    co_return;
}

}  // namespace rodi
