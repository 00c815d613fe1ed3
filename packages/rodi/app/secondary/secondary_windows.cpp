#include "rodi/app/secondary/secondary_windows.h"

#include <algorithm>

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

#include "rodi/app/secondary/customer_display/cfd_app.h"
#include "rodi/app/secondary/daily_sales/dsr_app.h"
#include "rodi/domain/secondary/secondary_window_channel.h"
#include "rodi/domain/secondary/secondary_window_process.h"
#include "zt_app_shell/src/api_tester/api_tester_page.h"
#include "zt_app_shell/src/api_tester/api_tester_seed.h"
#include "zt_core/navigation/navigator.h"
#include "zt_logging/console/developer_console.h"

namespace rodi {

namespace {

// Connects a window to the till's channel with the key from standard input;
// the window quits when the channel closes. False when the till cannot be
// reached (the window then quits too).
bool joinTheTill(QWidget* window, const QString& channel,
                 std::function<void(const QString&, const zt_core::Json&)> onCall) {
    // The till hands the key over the pipe and closes it; the key is shown
    // once, on the first frame, and kept nowhere else.
    QByteArray key = readSecondaryKeyFromStdin();
    auto* client = new SecondaryWindowClient(window);
    QObject::connect(client, &SecondaryWindowClient::received, window, std::move(onCall));
    QObject::connect(client, &SecondaryWindowClient::disconnected, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    const bool connected = client->connectTo(channel, key);
    key.fill('\0');
    if (!connected) {
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return false;
    }
    client->send(QStringLiteral("ready"), nullptr);
    return true;
}

// The window's page is built for its seed: a seed that reads replaces the
// page without one; one that does not leaves it.
void applySeed(QWidget* window, const zt_core::Json& seed) {
    try {
        if (seed.is_null()) return;
        zt_app_shell::ApiTesterSeed read = zt_app_shell::ApiTesterSeed::fromJson(seed);
        auto* navigator = window->findChild<zt_core::Navigator*>(QStringLiteral("apiTesterNavigator"));
        if (!navigator) return;
        navigator->pushPage(new zt_app_shell::ApiTesterPage(std::move(read)), QString(), true);
        window->setProperty("seeded", true);
    } catch (const std::exception& e) {
        zt_logging::debugConsolePrint(QStringLiteral("ApiTester: failed to parse window seed: ") + QString::fromUtf8(e.what()));
    }
}

QRect freeAreaOfScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// Shows the window at `wanted`, kept within the screen's free area with its
// title bar and frame, which are known once it is shown.
void showOnScreen(QWidget* window, const QRect& wanted) {
    const QRect free = freeAreaOfScreen();
    window->setGeometry(secondaryFrameOnScreen(wanted, free));
    window->show();
    const QRect frame = window->frameGeometry();
    const QRect inside = window->geometry();
    const QMargins margins(inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
                           frame.bottom() - inside.bottom());
    if (margins.isNull() || !free.isValid()) return;
    window->setGeometry(secondaryFrameOnScreen(wanted.marginsAdded(margins), free).marginsRemoved(margins));
}

std::vector<QPointer<SecondaryWindowProcess>>& apiTesterWindows() {
    static std::vector<QPointer<SecondaryWindowProcess>> windows;
    return windows;
}

}  // namespace

QRect secondaryFrameOnScreen(const QRect& wanted, const QRect& freeArea) {
    if (!freeArea.isValid()) return wanted;
    QRect frame(wanted.topLeft(), wanted.size().boundedTo(freeArea.size()));
    frame.moveLeft(std::clamp(frame.left(), freeArea.left(), freeArea.left() + freeArea.width() - frame.width()));
    frame.moveTop(std::clamp(frame.top(), freeArea.top(), freeArea.top() + freeArea.height() - frame.height()));
    return frame;
}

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
    const bool joined = joinTheTill(window, *channel, [window](const QString& method, const zt_core::Json& arg) {
        window->handleMethodCall(method, arg);
    });
    zt_logging::debugConsolePrint(joined ? QStringLiteral("CFD: registered the desktop method handler (cfd.push)")
                                         : QStringLiteral("CFD: the till's channel cannot be reached"));
    return window;
}

QWidget* dsrMain(const std::optional<QString>& channel, const std::optional<zt_core::Json>& initialState) {
    zt_logging::debugConsolePrint(QStringLiteral("DSR: dsrMain entrypoint reached, second engine alive"));
    auto* window = new DsrApp(initialState);
    window->setAttribute(Qt::WA_DeleteOnClose);
    showOnScreen(window, QRect(200, 200, 360, 500));
    if (!channel) return window;
    const bool joined = joinTheTill(window, *channel, [window](const QString& method, const zt_core::Json& arg) {
        window->handleMethodCall(method, arg);
    });
    zt_logging::debugConsolePrint(joined ? QStringLiteral("DSR: registered the desktop method handler (dsr.push)")
                                         : QStringLiteral("DSR: the till's channel cannot be reached"));
    return window;
}

QWidget* runApiTesterWindow(const zt_core::Json& windowArguments, const std::optional<QString>& channel) {
    auto* window = new QWidget;
    window->setObjectName(QStringLiteral("apiTesterWindow"));
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* navigator = new zt_core::Navigator(window);
    navigator->setObjectName(QStringLiteral("apiTesterNavigator"));
    navigator->pushPage(zt_app_shell::ApiTesterPage::withoutSeed());
    layout->addWidget(navigator);
    window->setWindowTitle(QStringLiteral("API Tester"));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setProperty("seeded", false);
    // Centred on its screen, the size kept where the screen holds it.
    const QRect area = freeAreaOfScreen();
    QRect frame(0, 0, 760, 900);
    if (area.isValid()) frame.moveCenter(area.center());
    if (windowArguments.is_object()) {
        if (const auto seed = windowArguments.find("seed"); seed != windowArguments.end()) applySeed(window, *seed);
    }
    showOnScreen(window, frame);
    if (channel) {
        joinTheTill(window, *channel, [window](const QString& method, const zt_core::Json& arg) {
            if (method == QLatin1String("api_tester.seed")) applySeed(window, arg);
        });
    }
    return window;
}

QString& apiTesterWindowProgram() {
    static QString program;
    return program;
}

std::function<void(const QString&)>& apiTesterWindowConsole() {
    static std::function<void(const QString&)> console;
    return console;
}

QCoro::Task<void> openApiTesterWindow() {
    static int windowCount = 0;
    // The window lives with the till: when the till ends, its channel closes
    // and the window goes with it.
    auto* window = new SecondaryWindowProcess(apiTesterWindowProgram(), qApp);
    if (apiTesterWindowConsole()) window->setConsole(apiTesterWindowConsole());
    QPointer<SecondaryWindowProcess> guarded(window);
    // The seed is taken now and dropped once sent: the till keeps no copy of
    // the token it carries.
    std::shared_ptr<zt_core::Json> seed;
    try {
        seed = std::make_shared<zt_core::Json>(zt_app_shell::ApiTesterSeed::fromEnvironment().toJson());
    } catch (const std::exception& e) {
        zt_logging::debugConsolePrint(QStringLiteral("ApiTester: failed to open window: ") + QString::fromUtf8(e.what()));
        delete window;
        co_return;
    }
    QObject::connect(window, &SecondaryWindowProcess::ready, window, [window, seed] {
        window->send(QStringLiteral("api_tester.seed"), *seed);
        *seed = nullptr;
    });
    QObject::connect(window, &SecondaryWindowProcess::failedToStart, window, [](const QString& reason) {
        zt_logging::debugConsolePrint(QStringLiteral("ApiTester: failed to open window: ") + reason);
    });
    QObject::connect(window, &SecondaryWindowProcess::finished, window, [window, seed] {
        *seed = nullptr;
        window->deleteLater();
    });
    QString error;
    if (!window->start(++windowCount, QStringLiteral("api_tester"), &error)) {
        zt_logging::debugConsolePrint(QStringLiteral("ApiTester: failed to open window: ") + error);
        delete window;
        co_return;
    }
    auto& windows = apiTesterWindows();
    windows.erase(std::remove_if(windows.begin(), windows.end(), [](const auto& w) { return w.isNull(); }), windows.end());
    windows.push_back(guarded);
    co_return;
}

int openApiTesterWindowCount() {
    int count = 0;
    for (const auto& window : apiTesterWindows()) {
        if (window && window->isRunning() && window->isReady()) ++count;
    }
    return count;
}

}  // namespace rodi
