#include "rodi/app/secondary/secondary_windows.h"

#include <QCoreApplication>
#include <QProcess>

#include "rodi/app/ui/common/not_built_page.h"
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

QWidget* cfdMain() {
    zt_logging::debugConsolePrint(QStringLiteral("CFD: cfdMain entrypoint reached, second engine alive"));
    return showSecondaryWindow(QStringLiteral("customerDisplayWindow"), QStringLiteral("Customer Display"),
                               QStringLiteral("The customer display is not available yet."), QSize(1024, 600));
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
