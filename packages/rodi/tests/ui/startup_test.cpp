/*
 * Drives the program's start-up, its background task and its theme, and checks what each leaves in
 * process-wide state: the current window, the dependency locator, the hooks and the log. Small
 * doubles stand in for the outbox engine, its handlers and the cloud; they record what they are
 * given, so a test compares plain lists. A window test builds its options through the fixture,
 * lets rodiModuleOptions turn them into a module, puts the log step in front and awaits
 * runZtModule. The state outlives a test, so the teardown removes the window and clears the hooks,
 * while a test that changes the display name or the debug sink puts it back itself.
 */
#include <QGuiApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "rodi/app/startup/cloud_services.h"
#include "rodi/app/startup/rodi_theme.h"
#include "rodi/app/startup/run_rodi.h"
#include "rodi/domain/batch_sift_cash_declaration/cash_declaration_service.h"
#include "rodi/app/ui/common/not_built_page.h"
#include "rodi/app/ui/splash/entry_point.h"
#include "rodi/domain/customer_display/customer_display_service.h"
#include "rodi/domain/zeza_rovu/cubits/dedo_dodi_table_sync_cubit.h"
#include "rodi_ui_fixture.h"
#include "zt_app_shell/src/app_manager.h"
#include "zt_app_shell/src/app_switcher_page.h"
#include "zt_app_shell/src/shell_auth_flow_page.h"
#include "zt_core/config/app_config.h"
#include "zt_core/widgets/app_screen_hooks.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_data_source/repository/outbox_queue.h"
#include "zt_database/daos/receipt_setting_dao.h"
#include "zt_sync/outbox/sync_engine.h"
#include "zt_logging/console/developer_console.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_core/services/network_guard.h"
#include "tillprint/label/label_pdf_printer.h"

using namespace rodi;

namespace {

// The outbox engine as the start-up sees it: what it was given and asked.
class StartupTestOutbox : public zt_data_source::OutboxQueue {
public:
    // Only the type name is kept; the handler itself is released on return. The names stay in the
    // order of registration, which the tests compare as a whole list.
    void registerHandler(std::shared_ptr<zt_data_source::SyncTaskHandler> handler) override {
        registered.push_back(handler->taskType());
    }
    QCoro::Task<void> enqueue(QString, bool, zt_core::Json) override { co_return; }
    // Counts the calls and sends nothing, so a test can tell one flush from none or two.
    QCoro::Task<void> flush() override {
        ++flushes;
        co_return;
    }
    std::vector<QString> registered;
    int flushes = 0;
};

// A handler that is no more than its type name. It reports success for whatever it is asked to
// execute.
class StartupTestHandler : public zt_data_source::SyncTaskHandler {
public:
    explicit StartupTestHandler(QString type) : type_(std::move(type)) {}
    QString taskType() const override { return type_; }
    QCoro::Task<bool> execute(QString) override { co_return true; }

private:
    QString type_;
};

// Registers the test's outbox engine as the application's modules would.
class StartupTestOutboxModule : public zt_core::DIModule {
public:
    explicit StartupTestOutboxModule(std::shared_ptr<StartupTestOutbox> outbox) : outbox_(std::move(outbox)) {}
    QCoro::Task<void> provide() override {
        // Registered under the interface type, so code that asks the locator for an OutboxQueue
        // can be given the double. The test keeps the same shared pointer and reads the counters
        // from it afterwards.
        zt_core::CoreDependencyInjection::registerSingleton<zt_data_source::OutboxQueue>(outbox_);
        co_return;
    }

private:
    std::shared_ptr<StartupTestOutbox> outbox_;
};

class StartupTestCloud : public CloudServices {
public:
    explicit StartupTestCloud(bool fails) : fails_(fails) {}
    QCoro::Task<bool> initialize(CloudProjectOptions options) override {
        // Stored before the possible throw, so the options can be read after a failed start too.
        given = options;
        // Thrown inside a coroutine, so the exception travels in the task and comes out where the
        // task is awaited, not at the call.
        if (fails_) throw std::runtime_error("no network for the cloud");
        co_return true;
    }
    CloudProjectOptions given;

private:
    bool fails_;
};

// Makes new handlers on each call. It is a plain function because the services take its address;
// "order" comes before "refund", and the tests expect the two at the end of the registered list in
// that order.
std::vector<std::shared_ptr<zt_data_source::SyncTaskHandler>> startupTestHandlers() {
    return {std::make_shared<StartupTestHandler>("order"), std::make_shared<StartupTestHandler>("refund")};
}

}  // namespace

class StartupTest : public RodiUiTest {
protected:
    // The clock is finished while the window still exists, then the window goes, then the hooks,
    // and the base fixture comes last because the steps before it still use what it set up.
    void TearDown() override {
        clock.finishAll();
        // Deleting null does nothing, so this line also holds for the tests that never start a
        // window.
        delete zt_app_shell::ZtModuleWindow::current();
        clearStartUpHooks();
        RodiUiTest::TearDown();
    }
    // The log engine as the ready hook leaves it, collecting for the test.
    zt_app_shell::ReadyStep collectLogs() {
        // Nothing is initialised until the step is run. The closure holds the fixture's pointer,
        // so the step must not outlive the test.
        return {"logs", [this]() -> QCoro::Task<void> {
                    // The call with its brace list is a statement of its own and the task is
                    // awaited afterwards, so the temporary list does not have to live across a
                    // suspension.
                    auto initialising = zt_logging::LogEngine::instance().initialize(
                        "rodi", "prod", zt_logging::LogContext::object(), {collected});
                    co_await std::move(initialising);
                }};
    }
    // For tests that start no module. The temporary step lives to the end of the full expression,
    // that is until await has returned, so the closure is still there while its coroutine runs.
    void collectNow() { zt_testing::await(collectLogs().run()); }
    // The options the window tests share: a fixed window size, so that a screenshot does not
    // depend on the screen, failures collected in a list instead of shown, and the two test
    // handlers in place of the program's own.
    RodiStartOptions startOptions() {
        RodiStartOptions o;
        o.showWindow = [](zt_app_shell::ZtModuleWindow& w) {
            w.resize(1280, 800);
            w.show();
        };
        o.onStartFailure = [this](const QString& message) { failures.push_back(message); };
        o.services.outboxHandlers = &startupTestHandlers;
        return o;
    }
    // The log step goes to the very front, because a step that fails before the log engine has its
    // collecting strategy would leave no event for the test to read.
    zt_app_shell::ZtModuleOptions withLogs(zt_app_shell::ZtModuleOptions o) {
        o.onReady.insert(o.onReady.begin(), collectLogs());
        return o;
    }
    // Gives the messages alone, for comparison with a whole list. No event under the tag gives an
    // empty list, which is how a test checks for silence.
    std::vector<QString> messagesTagged(const QString& tag) const {
        std::vector<QString> out;
        for (const auto& event : collected->withTag(tag)) out.push_back(event.message);
        return out;
    }
    std::vector<QString> failures;
    std::shared_ptr<zt_testing::CollectingStrategy> collected = std::make_shared<zt_testing::CollectingStrategy>();
};

TEST_F(StartupTest, TheMainWindowStartsThroughTheSplashToTheLoginPage) {
    // The program's name, as its entry sets it.
    const QString testName = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName("Sellory POS");
    auto outbox = std::make_shared<StartupTestOutbox>();
    RodiStartOptions o = startOptions();
    o.modules.push_back(std::make_shared<StartupTestOutboxModule>(outbox));
    // Only the names are read here; no step is run. It has to happen before the options are moved
    // into the module below.
    const std::vector<QString> steps = [&] {
        std::vector<QString> names;
        for (const auto& step : rodiReadySteps(o.services)) names.push_back(step.name);
        return names;
    }();
    EXPECT_EQ(steps, (std::vector<QString>{"alerts", "cloud services", "outbox handlers", "customer display",
                                           "daily-sales window"}));

    // The "logs" step is added only now, so it does not appear in the list of five names compared
    // above.
    zt_testing::await(zt_app_shell::runZtModule(withLogs(rodiModuleOptions(std::move(o)))));
    EXPECT_TRUE(failures.empty());
    auto* window = zt_app_shell::ZtModuleWindow::current();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Sellory POS");
    EXPECT_EQ(manager().navigatorKey(), rodiRootNavigatorKey());
    EXPECT_EQ(manager().navigatorKey()->objectName(), "rodiRoot");
    EXPECT_NE(qobject_cast<EntryPoint*>(topPage()), nullptr);

    // What the start-up wired for the packages below it.
    EXPECT_EQ(outbox->registered, (std::vector<QString>{"credit_settlement", "sales_order_return_process", "sales_order_create", "add_balance", "order", "refund"}));
    // These four checks ask only whether a function is installed; none of the hooks is called.
    EXPECT_TRUE(static_cast<bool>(zt_core::snackBarAlertHook()));
    EXPECT_TRUE(static_cast<bool>(zt_core::openShiftDialogHook()));
    EXPECT_TRUE(static_cast<bool>(zt_core::manualSyncPageHook()));
    EXPECT_TRUE(static_cast<bool>(zt_core::apiTesterWindowHook()));
    EXPECT_EQ(zt_widgets::sessionCurrencyCode(), "INR");
    EXPECT_TRUE(zt_core::CoreDependencyInjection::isRegistered<zt_database::ReceiptLogoKeeper>());
    EXPECT_NE(tillprint::LabelPdfPrinter::printDialog(), nullptr) << "labels print through the desktop's dialog";
    EXPECT_NE(tillprint::LabelPdfPrinter::shareFacility(), nullptr);
    EXPECT_EQ(messagesTagged("CustomerDisplay"), std::vector<QString>{});  // its preference is absent
    // The app-wide holder of the tables still to send, at its start.
    zt_app_shell::AppScope* appScope = zt_app_shell::AppScope::of(topPage());
    ASSERT_NE(appScope, nullptr);
    auto* tableSync = appScope->holder<DedoDodiTableSyncCubit>();
    ASSERT_NE(tableSync, nullptr);
    // The holder exists from the start but is still in its initial state: creating it has not
    // begun a synchronisation.
    EXPECT_TRUE(std::holds_alternative<DedoDodiTableSyncInitial>(tableSync->state()));

    // The time is the fixture's clock, not real time. Before this line the top page is the splash;
    // moving the clock on by 1000 brings the login page.
    clock.advance(1000);
    EXPECT_EQ(rodiRouter()->location(), "/login");
    auto* login = qobject_cast<zt_app_shell::ShellAuthFlowPage*>(topPage());
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->isVisible());
    window->grab().save(screenshotPath("main_window_login.png"));

    // The router tells the customer display of the pages: a start page puts
    // it back to its welcome screen, another page leaves it as it is.
    CustomerDisplayService& display = CustomerDisplayService::instance();
    display.setEnabled(true);
    // One empty cart line is enough to leave the welcome screen. The cart is asserted first, since
    // otherwise the check after "/login" would say nothing about the screen being left alone.
    display.pushCart({CustomerCartLine{}}, 5);
    ASSERT_EQ(display.screen(), CustomerDisplayService::Screen::cart);
    rodiRouter()->go("/login");
    EXPECT_EQ(display.screen(), CustomerDisplayService::Screen::cart);
    rodiRouter()->go("/");
    EXPECT_EQ(display.screen(), CustomerDisplayService::Screen::welcome);
    // The display service is one instance for the whole process, so it is switched off again for
    // the tests that follow.
    display.setEnabled(false);
    QGuiApplication::setApplicationDisplayName(testName);
}

TEST_F(StartupTest, AReadyStepThatThrowsIsLoggedAndTheWindowStillAppears) {
    RodiStartOptions o = startOptions();
    // The co_return behind the throw is never reached, but it makes the lambda a coroutine, so the
    // error arrives through the awaited task like that of a real step.
    o.services.enableCustomerDisplay = []() -> QCoro::Task<void> {
        throw std::runtime_error("no second monitor");
        co_return;
    };
    o.services.startDailySalesWindow = []() -> QCoro::Task<void> {
        throw std::runtime_error("no tray");
        co_return;
    };
    zt_app_shell::ZtModuleOptions module = withLogs(rodiModuleOptions(std::move(o)));
    // After withLogs the log step is at index 0, so this one lands at index 1, ahead of the
    // program's steps. It must run before "customer display", which calls its function only when
    // the preference is true; without it the first throw would never happen.
    module.onReady.insert(module.onReady.begin() + 1,
                          {"display on", []() -> QCoro::Task<void> {
                               zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>()->putBool(
                                   "customerDisplayEnabled", true);
                               co_return;
                           }});
    zt_testing::await(zt_app_shell::runZtModule(std::move(module)));
    ASSERT_NE(zt_app_shell::ZtModuleWindow::current(), nullptr);
    EXPECT_TRUE(zt_app_shell::ZtModuleWindow::current()->isVisible());
    // Both names must appear, in this order: the first failure does not keep the later step from
    // running. A third failing step would show up here as an extra message.
    EXPECT_EQ(messagesTagged("runZtModule"),
              (std::vector<QString>{"Ready step \"customer display\" failed", "Ready step \"daily-sales window\" failed"}))
        << "the app manager's sync module registers the outbox engine, so the handlers step succeeds";
    EXPECT_TRUE(failures.empty());
}

TEST_F(StartupTest, TheCustomerDisplayStartsOnlyWhenItsPreferenceIsTrue) {
    const auto prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
    struct Row {
        const char* what;
        std::function<void()> set;
        bool enabled;
    };
    // Each row overwrites what the row before it left. The last one stores a text under the key: a
    // value that is present but not a boolean true counts as off.
    const Row rows[] = {
        {"absent", [&] { prefs->removeKey("customerDisplayEnabled"); }, false},
        {"false", [&] { prefs->putBool("customerDisplayEnabled", false); }, false},
        {"true", [&] { prefs->putBool("customerDisplayEnabled", true); }, true},
        {"a text", [&] { prefs->putString("customerDisplayEnabled", "yes"); }, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.set();
        int enabled = 0;
        RodiReadyServices services;
        services.enableCustomerDisplay = [&enabled]() -> QCoro::Task<void> {
            ++enabled;
            co_return;
        };
        // The step is found by its name, so its place in the list does not matter, and the other
        // steps are left alone.
        for (const auto& step : rodiReadySteps(services)) {
            if (step.name == "customer display") zt_testing::await(step.run());
        }
        // The calls are counted rather than flagged, so a step that enabled the display twice
        // would fail as well.
        EXPECT_EQ(enabled, row.enabled ? 1 : 0);
    }
    // The program's own step switches the display's service on.
    prefs->putBool("customerDisplayEnabled", true);
    // A default-made service set keeps the program's own function, so here the effect is visible
    // on the real display service.
    for (const auto& step : rodiReadySteps(RodiReadyServices{})) {
        if (step.name == "customer display") zt_testing::await(step.run());
    }
    EXPECT_TRUE(CustomerDisplayService::instance().isEnabled());
    CustomerDisplayService::instance().setEnabled(false);
}

TEST_F(StartupTest, TheCloudStartUpLogsItsOutcomeAndAlwaysTheCrashReportEntry) {
    collectNow();
    // Built from a made-up environment, so the variables of the machine play no part. Only two
    // values are given; a missing one becomes an empty string, as the application id shows.
    CloudProjectOptions options = CloudProjectOptions::fromEnvironment([] {
        QProcessEnvironment env;
        env.insert("CLOUD_API_KEY", "ABCDefghijklmnopqrstuvwxyz0123456789-_x");
        env.insert("CLOUD_PROJECT_ID", "sellory-test");
        return env;
    }());
    EXPECT_EQ(options.projectId, "sellory-test");
    EXPECT_TRUE(options.appId.isEmpty());

    auto working = std::make_shared<StartupTestCloud>(false);
    zt_testing::await(startCloudServices(working, options));
    EXPECT_EQ(working->given.apiKey, "ABCDefghijklmnopqrstuvwxyz0123456789-_x");
    EXPECT_EQ(messagesTagged("Firebase"), std::vector<QString>{"Firebase initialized"});
    EXPECT_EQ(collected->withTag("Firebase").front().context["platform"], "windows");
    EXPECT_EQ(messagesTagged("Crashlytics"), std::vector<QString>{"Crashlytics skipped on unsupported platform"});

    // The collector keeps everything it has seen. Without this the next round would find two
    // events under the tag instead of one.
    collected->events.clear();
    // The cloud throws here, yet the awaited call returns normally: the failure ends as a warning
    // event that carries the exception's text.
    zt_testing::await(startCloudServices(std::make_shared<StartupTestCloud>(true), options));
    const auto failed = collected->withTag("Firebase");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed.front().message, "Firebase initialization failed");
    EXPECT_EQ(failed.front().level, zt_logging::LogLevel::warning);
    EXPECT_EQ(failed.front().error, "no network for the cloud");
    EXPECT_EQ(failed.front().context["is_web"], false);
    EXPECT_EQ(messagesTagged("Crashlytics"), std::vector<QString>{"Crashlytics skipped on unsupported platform"});
    // The beginning of the key is looked for rather than the whole, so a shortened key in a log
    // line is caught too.
    for (const auto& event : collected->events) {  // the key is a credential
        EXPECT_FALSE(event.toLine().contains("ABCDefghij")) << event.toLine().toStdString();
    }

    collected->events.clear();
    zt_testing::await(startCloudServices(std::make_shared<DisabledCloudServices>(), options));
    EXPECT_EQ(messagesTagged("Firebase"),
              std::vector<QString>{"Cloud services are off in this build; nothing was started"});
    EXPECT_EQ(messagesTagged("Crashlytics").size(), 1u);
}

TEST_F(StartupTest, TheBackgroundTaskFlushesTheOutboxOnceAndReportsTheOutcome) {
    auto outbox = std::make_shared<StartupTestOutbox>();
    RodiReadyServices services;
    services.outboxHandlers = &startupTestHandlers;
    std::vector<std::shared_ptr<zt_core::DIModule>> modules = rodiAppModules();
    modules.push_back(std::make_shared<StartupTestOutboxModule>(outbox));
    const BackgroundTask task = callbackDispatcher(modules, services);
    EXPECT_TRUE(zt_testing::await(task("any task", zt_core::Json::object())));
    // The first four types come from the start-up itself and the last two from
    // startupTestHandlers; with the program's own service set the list ends after "add_balance".
    EXPECT_EQ(outbox->registered, (std::vector<QString>{"credit_settlement", "sales_order_return_process", "sales_order_create", "add_balance", "order", "refund"}));
    EXPECT_EQ(outbox->flushes, 1);

    // Without a module of its own the task flushes the engine the sync module registers.
    EXPECT_TRUE(zt_testing::await(callbackDispatcher(rodiAppModules(), services)("any task", {})));
}

TEST_F(StartupTest, TheBackgroundTaskIsRefusedWhileTheUserInterfaceRuns) {
    auto outbox = std::make_shared<StartupTestOutbox>();
    RodiReadyServices services;
    services.outboxHandlers = &startupTestHandlers;
    std::vector<std::shared_ptr<zt_core::DIModule>> modules = rodiAppModules();
    modules.push_back(std::make_shared<StartupTestOutboxModule>(outbox));
    // Kept so that the end of the test can compare pointers: a second initialisation would show as
    // another store.
    const auto prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
    QWidget navigator;  // the root navigator of a shown window
    // A navigator key in the app manager is what marks the user interface as running; with it set,
    // the task answers false.
    zt_app_shell::AppManager::instance().setNavigatorKey(&navigator);
    EXPECT_FALSE(zt_testing::await(callbackDispatcher(modules, services)("any task", {})));
    // The widget lives on this test's stack, so the manager must let go of it before the test
    // ends.
    zt_app_shell::AppManager::instance().setNavigatorKey(nullptr);
    // No flush and no registered type together show that the refusal comes before the handlers are
    // handed over, not just before the sending.
    EXPECT_EQ(outbox->flushes, 0);
    EXPECT_TRUE(outbox->registered.empty());
    // Nothing was initialised again: the locator still holds the same store.
    EXPECT_EQ(zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>(), prefs);
}

TEST_F(StartupTest, TheThemeTakesTheBrandColourAndUnderlinesTheFields) {
    const auto config = zt_core::CoreDependencyInjection::inject<zt_core::AppConfig>();
    // QColor built from a plain number ignores the alpha byte and is opaque. The theme check
    // further down uses fromRgba, which keeps it.
    const OverrideAppColor palette(QColor(0xFFF68E1Eu));
    EXPECT_EQ(palette.primaryColor().main, QColor(0xFFF68E1Eu));
    EXPECT_EQ(palette.primaryColor().light, QColor(0xFFE2F4FFu));
    EXPECT_EQ(palette.primaryColor().dark, QColor(0xFF2A6AB4u));
    EXPECT_EQ(palette.accentColor().surface, QColor(Qt::white));
    EXPECT_EQ(palette.accentColor().lightBlue, QColor(0xFFA7DDFFu));

    // The style sheet repeats colours checked elsewhere in this test: d0d1da is the placeholder
    // colour and 2a6ab4 the palette's dark primary.
    const zt_core::AppTheme theme = buildRodiTheme(*config);
    EXPECT_EQ(theme.colorScheme.primary, QColor::fromRgba(config->appInfo.primaryColorValue()));
    EXPECT_EQ(theme.palette.color(QPalette::PlaceholderText), QColor(0xFFD0D1DAu));
    EXPECT_TRUE(theme.styleSheet.contains("border-bottom: 1px solid #d0d1da"));
    EXPECT_TRUE(theme.styleSheet.contains("border-bottom: 0.5px solid #2a6ab4"));
    EXPECT_TRUE(theme.styleSheet.contains("border-bottom: 1px solid #ef4444"));

    QWidget root;
    // An empty theme is passed in, and the widget still ends up with the style sheet of
    // buildRodiTheme.
    applyRodiTheme(root, zt_core::AppTheme{});
    EXPECT_EQ(root.styleSheet(), theme.styleSheet);
    auto* field = new QLineEdit(&root);
    field->setPlaceholderText("Search");
    root.resize(300, 80);
    root.show();
    root.grab().save(screenshotPath("theme_field.png"));
}

TEST_F(StartupTest, AWindowManagerThatFailsIsPrintedAndTheWindowStillShows) {
    std::vector<QString> printed;
    // The sink refers to the local list, so it is reset right after the call, before the list can
    // go out of scope.
    zt_logging::setDebugConsoleSink([&printed](const QString& line) { printed.push_back(line); });
    QWidget window;
    window.resize(640, 480);
    // The second argument does the maximising. When it throws, the error is printed, nothing
    // leaves the function, and the window is shown at the size it already had.
    maximizeWindow(window, [](QWidget&) { throw std::runtime_error("no window manager"); });
    zt_logging::setDebugConsoleSink({});
    EXPECT_EQ(printed, std::vector<QString>{"Window maximize failed: no window manager"});
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.size(), QSize(640, 480));
}

// The order and refund handlers come with the engine of the service set (an
// engine rebuilt by a switch has them too); the start-up adds the credit
// settlement's and the customers' top-up.
TEST_F(StartupTest, TheProgramsOwnHandlersAreTheOrderAndThenTheRefundHandlerOfTheEngine) {
    auto outbox = std::make_shared<StartupTestOutbox>();
    std::vector<std::shared_ptr<zt_core::DIModule>> modules = rodiAppModules();
    modules.push_back(std::make_shared<StartupTestOutboxModule>(outbox));
    // No service set is passed, so the defaults apply and the list below holds only the four types
    // the start-up adds.
    EXPECT_TRUE(zt_testing::await(callbackDispatcher(modules)("any task", {})));
    EXPECT_EQ(outbox->registered, (std::vector<QString>{"credit_settlement", "sales_order_return_process", "sales_order_create", "add_balance"}));
    EXPECT_EQ(outbox->flushes, 1);
    // The engine is asked for by its own type, so the double registered under the interface does
    // not hide it.
    EXPECT_EQ(zt_core::CoreDependencyInjection::inject<zt_sync::SyncEngine>()->handledTypes(),
              (QStringList{"order", "refund_order"}));
}
