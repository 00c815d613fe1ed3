#pragma once

#include <coroutine>
#include <cstdio>
#include <utility>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/daily_sales/dsr_desktop_host.h"
#include "rodi/domain/daily_sales/dsr_manager.h"
#include "rodi/app/config/rodi_router.h"
#include "rodi/app/startup/rodi_theme.h"
#include "rodi/domain/batch_sift_cash_declaration/cash_declaration_service.h"
#include "rodi/domain/common/sales_generation_gate.h"
#include "rodi/domain/print_helper/print_helper.h"
#include "settled_windows.h"
#include "zt_app_shell/src/app_switcher_page.h"
#include "zt_app_shell/src/module_runner.h"
#include "zt_app_shell/tests/shell_test_fixture.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/locale/locale_util.h"
#include "zt_core/models/session/client_info.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/services/network_guard.h"
#include "zt_core/theme/theme_provider.h"
#include "zt_core/widgets/app_screen_hooks.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_testing/test_support.h"
#include "zt_widgets/common/widget_support.h"

// Time the test moves by hand: a wait made here completes when the clock
// passes its end, never by itself.
class RodiManualClock {
public:
    // Lets every wait end, and the work it starts; the test ends each root
    // this way before deleting it, since a resumed wait goes on with its owner.
    void finishAll() {
        for (int round = 0; round < 10 && !pending.empty(); ++round) advance(1LL << 40);
    }
    std::function<QCoro::Task<void>()> waitOf(qint64 ms) {
        return [this, ms]() -> QCoro::Task<void> {
            Sleep sleep{this, now + ms};
            co_await sleep;
        };
    }
    void advance(qint64 ms) {
        now += ms;
        std::vector<std::pair<qint64, std::coroutine_handle<>>> due;
        std::erase_if(pending, [&](const auto& entry) {
            if (entry.first > now) return false;
            due.push_back(entry);
            return true;
        });
        for (auto& [deadline, handle] : due) handle.resume();
        QCoreApplication::processEvents();
    }
    qint64 now = 0;
    std::vector<std::pair<qint64, std::coroutine_handle<>>> pending;

private:
    struct Sleep {
        RodiManualClock* clock;
        qint64 deadline;
        bool await_ready() const { return clock->now >= deadline; }
        void await_suspend(std::coroutine_handle<> handle) { clock->pending.emplace_back(deadline, handle); }
        void await_resume() const {}
    };
};

// The start-up's hooks are process-wide: a test that installed them
// (setRodiHooks) would hand the next test the program's dialogs in place of
// the defaults it expects. Every test ends with them cleared.
inline void clearStartUpHooks() {
    zt_core::openShiftDialogHook() = nullptr;
    zt_core::manualSyncPageHook() = nullptr;
    zt_core::apiTesterWindowHook() = nullptr;
    zt_widgets::sessionCurrencyHook() = nullptr;
    zt_core::NetworkGuard::setAlertHook(nullptr);
    rodi::cashDeclarationPrinter() = nullptr;
    zt_core::snackBarAlertHook() = nullptr;
    zt_app_shell::AppSwitcherPage::logoutGuards() = nullptr;
    rodi::DsrManager::refreshTrigger() = nullptr;
    rodi::DsrDesktopHost::trayMaker() = nullptr;
}

// The texts of the labels of that name that a cashier would see in `in`,
// in the order the widget tree holds them: hidden ones are left out.
inline QStringList visibleLabelTexts(QWidget* in, const QString& name) {
    QStringList out;
    for (QLabel* label : in->findChildren<QLabel*>(name)) {
        if (label->isVisibleTo(in)) out << label->text();
    }
    return out;
}

// A machine of the test's own with the app manager initialised, the router
// built and the session's one-second wait on the test's clock.
class RodiUiTest : public ShellTest {
protected:
    void SetUp() override {
        // Loopback only: a port nobody listens on refuses at once, so the
        // start-up's credential check fails fast without leaving the machine.
        if (backOfficeUrl.isEmpty()) backOfficeUrl = QStringLiteral("http://127.0.0.1:9/");
        ShellTest::SetUp();
        rodi_testing::AlertPictureTracker::instance();
        rodi::SalesGenerationGate::resetForTesting();
        zt_app_shell::AppScope::setSessionWait(clock.waitOf(1000));
        zt_testing::await(manager().initialize(zt_core::LocaleUtil::defaultSupportedLocales(), {}));
        rodi::buildRodiRouter({&rodi::homeRouteObserver()});
    }
    void TearDown() override {
        closeRoot();
        clearStartUpHooks();
        zt_app_shell::AppScope::setSessionWait({});
        ShellTest::TearDown();
    }
    // The program's theme on the root, as its module runner sets it: the
    // sheet that gives every push button a height of its own.
    void applyProgramTheme() { rodi::applyRodiTheme(*scope, zt_core::defaultThemeProvider().getDefaultTheme()); }
    // Every shown label of `box` whole: as tall as its text needs (for its
    // width, when it wraps) and inside the box.
    static void expectLabelsWhole(QWidget* box, const std::string& what) {
        for (auto* label : box->findChildren<QLabel*>()) {
            if (!label->isVisibleTo(box) || label->text().isEmpty()) continue;
            const QRect inBox(label->mapTo(box, QPoint(0, 0)), label->size());
            EXPECT_GE(label->height(), labelHeightNeeded(label)) << what << ": " << label->text().toStdString();
            EXPECT_TRUE(box->rect().contains(inBox)) << what << ": " << label->text().toStdString();
        }
    }
    // Whether every shown label of `box` is as tall as its text needs: what a
    // test waits for before it checks a box whose lines are still settling.
    static bool labelsTallEnough(QWidget* box) {
        for (auto* label : box->findChildren<QLabel*>()) {
            if (!label->isVisibleTo(box) || label->text().isEmpty()) continue;
            if (label->height() < labelHeightNeeded(label)) return false;
        }
        return true;
    }
    static int labelHeightNeeded(const QLabel* label) {
        return label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
    }
    // A root of the user interface with the router's navigator, shown.
    zt_app_shell::AppScope& showRoot(int width = 1280, int height = 800) {
        rodi::RodiRouter* router = rodi::rodiRouter();
        return showScope({}, [router](zt_app_shell::AppScope& s) { return router->buildRootNavigator(s); }, width,
                         height);
    }
    // A plain navigator whose one page, "homeStandIn", stands for the home screen.
    static zt_app_shell::AppScope::RouterBuilder homeStandIn() {
        return [](zt_app_shell::AppScope&) {
            auto* navigator = new zt_core::Navigator();
            auto* home = new QWidget();
            home->setObjectName(QStringLiteral("homeStandIn"));
            navigator->pushPage(home);
            return navigator;
        };
    }
    // A root with these app-wide holders over what `navigator` builds, shown.
    // An earlier root of the same test goes first: left shown, its pages and
    // their timers would live on into the next test.
    zt_app_shell::AppScope& showScope(const std::vector<std::shared_ptr<zt_app_shell::AppBlocFactory>>& holders,
                                      const zt_app_shell::AppScope::RouterBuilder& navigator, int width = 1280,
                                      int height = 800) {
        if (scope) closeRoot();
        scope = new zt_app_shell::AppScope(holders, navigator);
        scope->resize(width, height);
        scope->show();
        QCoreApplication::processEvents();
        return *scope;
    }
    // Ends what the root's pages started, then the root.
    void closeRoot() {
        clock.finishAll();
        // Calls still out (the credential check) come back, and the splash
        // moves on, before the root goes. Only a root the router built has a
        // splash to wait for; any other root (or none) would wait the whole
        // limit for nothing, once per tear-down level.
        const rodi::RodiRouter* router = rodi::rodiRouter();
        if (scope && router && router->navigator()) {
            zt_testing::spinWithin([] { return rodi::rodiRouter() && rodi::rodiRouter()->location() != "/"; }, 1000);
        }
        // A print job outlives the page that began it until its printers have
        // answered; cut off at the end of the test, its frames were reported as
        // leaks, and on a busy machine it ran on into the next test.
        if (!zt_testing::spinWithin([] { return rodi::PrintHelper::jobsInFlight() == 0; }, 15000)) {
            std::fprintf(stderr, "closeRoot: %d print job(s) still running after 15 s\n",
                         rodi::PrintHelper::jobsInFlight());
        }
        clock.finishAll();
        delete scope;
        scope = nullptr;
    }
    zt_core::Navigator& navigator() { return *rodi::rodiRouter()->navigator(); }
    QWidget* topPage() {
        const zt_core::Route* top = navigator().topRoute();
        return top ? top->content() : nullptr;
    }
    static void signIn(bool synced) {
        zt_core::ClientInfo client;
        client.client_id = "client-7";
        client.client_secret = "secret-7";
        zt_auth::SessionManager::instance().setClientInfo(client);
        zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>()->putBool("initial_sync", synced);
    }
    // Where a screenshot of this test goes: "screenshots/" beside the binary.
    // Asked for just before the grab, so it first lets every slide and fade
    // of the open windows end (a page or a dialog half way in is no picture
    // of the screen); a looping animation (a spinner) is part of the screen.
    // Snack bars of earlier steps are left out of it.
    static QString screenshotPath(const QString& name) {
        rodi_testing::waitForSettledWindows();
        rodi_testing::hideEarlierAlerts();
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QDir().mkpath(folder);
        const QString path = folder + QLatin1Char('/') + name;
        keepTheServersScreen(path);
        return path;
    }
    // Under a real X server (the roads walked in the Release build) the screen
    // as the server shows it is kept beside the widget's own picture, as
    // "<name>.screen.png": the windows of their own, the server's fonts and
    // its scaling, which a widget's grab does not show.
    static void keepTheServersScreen(const QString& path) {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
        QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen) return;
        QCoreApplication::processEvents();
        const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
        const QString screenPath = dot > path.lastIndexOf(QLatin1Char('/'))
                                       ? path.left(dot) + QStringLiteral(".screen") + path.mid(dot)
                                       : path + QStringLiteral(".screen.png");
        screen->grabWindow(0).save(screenPath);
    }

    RodiManualClock clock;
    zt_app_shell::AppScope* scope = nullptr;
};
