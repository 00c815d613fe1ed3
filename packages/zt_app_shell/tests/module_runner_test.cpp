/*
 * Starts the shell module inside a test process and checks the outcome: window placement, ready
 * steps, failed starts, detached errors, root rebuilds, the developer shortcut and the network
 * inspector. Most tests take a common set of options, change one of them, await runZtModule and
 * then look at the current window, its scope and the navigator key. Window, navigator key, log
 * sinks, asset root and inspector are shared across the process, so tests put back what they
 * change. Results that may arrive after the awaited start are polled for with spinUntil instead of
 * being read at once.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <qcoro/qcorotimer.h>

#include "shell_test_fixture.h"
#include "zt_app_shell/src/module_runner.h"
#include "zt_app_shell/src/network_inspector/network_inspector_overlays.h"
#include "zt_core/network/network_inspector.h"
#include "zt_core/network/sql_network_inspector_storage.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/services/platform_share.h"
#include "zt_auth/session/session_cubit.h"
#include "zt_core/config/app_config_loader.h"
#include "zt_core/cubits/state_holder.h"
#include "zt_core/widgets/developer_access_code.h"
#include "zt_core/locale/locale_cubit.h"
#include "zt_core/locale/locale_util.h"
#include "zt_core/navigation/navigator.h"
#include "zt_logging/console/developer_console.h"
#include "zt_testing/log_capture.h"

using namespace zt_app_shell;

namespace {

// An app-wide state holder of the test.
class RunnerTestShiftCubit : public zt_core::Cubit<int> {
public:
    RunnerTestShiftCubit() : Cubit(0) {}
};

// The object name is what a later test compares to prove that the manager's navigator key is this
// very widget. The developer dialog and page are also searched for beneath it.
QWidget* runnerTestRouter(AppScope&) {
    auto* navigator = new zt_core::Navigator();
    navigator->setObjectName("rootNavigator");
    navigator->pushPage(new QLabel("home"), "/");
    return navigator;
}

// Hands a synthetic press straight to the handler, so no widget needs keyboard focus. The result
// tells whether the press was taken as the shortcut.
bool runnerTestPress(int key, Qt::KeyboardModifiers mods) {
    QKeyEvent event(QEvent::KeyPress, key, mods);
    return AppScope::handleDeveloperShortcut(event);
}

}  // namespace

// Base of the runner tests. A start failure lands in failures instead of a message box, and log
// records reach collected only in a test that adds collectLogs() to its ready steps.
class ModuleRunnerTest : public ShellTest {
protected:
    void TearDown() override {
        // The window goes before the base fixture takes down what it set up. Deleting a null
        // pointer does nothing, so tests that end without a window need no special case.
        delete ZtModuleWindow::current();
        ShellTest::TearDown();
    }
    // A working start with one app-wide holder, the test router and a failure handler. Each call
    // returns a fresh value, so a test can change its copy without affecting another.
    ZtModuleOptions options() {
        ZtModuleOptions o;
        o.blocFactories = {ztBlocFactory<RunnerTestShiftCubit>([] { return new RunnerTestShiftCubit(); })};
        o.router = &runnerTestRouter;
        o.showWindow = [](ZtModuleWindow& w) { w.show(); };
        // The handler writes into the fixture through this, so it must not be called after the
        // test object is gone.
        o.onStartFailure = [this](const QString& message) { failures.push_back(message); };
        return o;
    }
    // The log engine as the ready hook leaves it: collecting for the test.
    ReadyStep collectLogs() {
        return ReadyStep{"logs", [this]() -> QCoro::Task<void> {
                             auto initialising = zt_logging::LogEngine::instance().initialize(
                                 "rodi", "prod", zt_logging::LogContext::object(), {collected});
                             co_await std::move(initialising);
                         }};
    }
    std::vector<QString> failures;
    // Shared with the log engine once collectLogs() has run. The fixture keeps its own reference
    // so that a test can read the records after the start.
    std::shared_ptr<zt_testing::CollectingStrategy> collected = std::make_shared<zt_testing::CollectingStrategy>();
};

// Shown and not maximized (nothing maximizes it on a screen without a window
// manager), the window lies inside the screen's free area: a 1366 x 768
// laptop with a 30 px panel keeps its bottom bar.
TEST_F(ModuleRunnerTest, TheWindowOpensWithinTheScreensFreeArea) {
    zt_testing::await(runZtModule(options()));
    ZtModuleWindow* window = ZtModuleWindow::current();
    ASSERT_NE(window, nullptr);
    const QRect free = window->screen()->availableGeometry();
    // Lets pending show and move events be handled first, so that the frame geometry read next
    // belongs to the shown window.
    QCoreApplication::processEvents();
    EXPECT_TRUE(free.contains(window->frameGeometry()))
        << window->geometry().x() << "," << window->geometry().y() << " " << window->geometry().width() << "x"
        << window->geometry().height() << " in " << free.x() << "," << free.y() << " " << free.width() << "x" << free.height();
    // Pairs of free area and expected window. The window starts at the area's top left corner and
    // is cut to the area when 1280 x 800 does not fit: 1366 x 738 keeps the width of 1280 but gets
    // a height of 738, and 1024 x 600 is filled completely.
    const struct {
        QRect free;
        QRect window;
    } cases[] = {
        {QRect(0, 0, 1366, 738), QRect(0, 0, 1280, 738)},
        {QRect(0, 30, 1366, 738), QRect(0, 30, 1280, 738)},  // the panel on top
        {QRect(0, 0, 1920, 1040), QRect(0, 0, 1280, 800)},
        {QRect(0, 0, 1024, 600), QRect(0, 0, 1024, 600)},
    };
    // These calls pass no margins. The call after the loop does: the height becomes 738 - 24 - 4 =
    // 710, the width of 1280 still fits into 1366 - 4 - 4 = 1358, and the origin moves to (4, 24).
    for (const auto& c : cases) EXPECT_EQ(ZtModuleWindow::initialGeometry(c.free), c.window) << c.free.width() << "x" << c.free.height();
    // A frame of 4 px and a 24 px title bar come off the free area too.
    EXPECT_EQ(ZtModuleWindow::initialGeometry(QRect(0, 0, 1366, 738), QMargins(4, 24, 4, 4)), QRect(4, 24, 1280, 710));
}

TEST_F(ModuleRunnerTest, TheReadyHookRunsBeforeTheWindowAndAThrowingStepDoesNotStopIt) {
    std::vector<QString> steps;
    ZtModuleOptions o = options();
    // Log collection has to be the first step, because the failure of the second is looked up in
    // collected. The third step proves that the hook goes on after the throw.
    o.onReady = {collectLogs(),
                 {"handlers", [&steps]() -> QCoro::Task<void> {
                      steps.push_back("handlers");
                      throw std::runtime_error("no outbox engine");
                      // Not reached, but it makes the lambda a coroutine. The exception therefore
                      // travels in the returned task instead of leaving the call itself.
                      co_return;
                  }},
                 {"display", [&steps]() -> QCoro::Task<void> {
                      EXPECT_EQ(ZtModuleWindow::current(), nullptr);  // no page before the hook completed
                      steps.push_back("display");
                      co_return;
                  }}};
    zt_testing::await(runZtModule(std::move(o)));
    EXPECT_EQ(steps, (std::vector<QString>{"handlers", "display"}));
    ASSERT_NE(ZtModuleWindow::current(), nullptr);
    EXPECT_TRUE(ZtModuleWindow::current()->isVisible());
    EXPECT_EQ(ZtModuleWindow::current()->windowTitle(), QGuiApplication::applicationDisplayName());
    // Two titles are in play: the native window carries the application's display name, while the
    // scope carries the configured name.
    EXPECT_EQ(ZtModuleWindow::current()->scope()->windowTitle(), "rodi");  // the app configuration's name
    EXPECT_EQ(manager().navigatorKey()->objectName(), "rootNavigator");
    // Exactly one record is expected, so the steps that succeed must log nothing under this tag.
    const auto failed = collected->withTag("runZtModule");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed.front().message, "Ready step \"handlers\" failed");
    // A failing ready step is not a failed start, so the start failure handler must stay silent.
    EXPECT_TRUE(failures.empty());
}

// An empty asset folder makes the configuration load fail. That happens ahead of the ready hook,
// so neither the step nor the window may come about.
TEST_F(ModuleRunnerTest, AFailedStartIsLoggedAndShownAndNoWindowAppears) {
    zt_testing::TempFolder emptyAssets;
    // The setter returns the root it replaces, which is kept for putting back.
    const QString previous = zt_core::AppConfigLoader::setAssetRoot(emptyAssets.path());
    bool readyRan = false;
    ZtModuleOptions o = options();
    o.onReady = {{"never", [&readyRan]() -> QCoro::Task<void> {
                      readyRan = true;
                      co_return;
                  }}};
    zt_testing::await(runZtModule(std::move(o)));
    // Restored before the first assertion: a failing ASSERT leaves the function at once and would
    // hand the empty root on to later tests.
    zt_core::AppConfigLoader::setAssetRoot(previous);
    EXPECT_FALSE(readyRan);
    EXPECT_EQ(ZtModuleWindow::current(), nullptr);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_TRUE(failures.front().contains("default.json is missing"));
    // Read from the fixture's own log, because collected is filled only after a ready step and
    // none runs here.
    const auto fatal = log.logs().withTag("runZtModule");
    ASSERT_EQ(fatal.size(), 1u);
    EXPECT_EQ(fatal.front().level, zt_logging::LogLevel::fatal);
    EXPECT_EQ(fatal.front().message, "Unhandled zoned error");
}

TEST_F(ModuleRunnerTest, WithoutAFailureHandlerTheErrorWindowIsShown) {
    zt_testing::TempFolder emptyAssets;
    const QString previous = zt_core::AppConfigLoader::setAssetRoot(emptyAssets.path());
    ZtModuleOptions o = options();
    // Without a handler the start falls back to its own message box.
    o.onStartFailure = nullptr;
    zt_testing::await(runZtModule(std::move(o)));
    zt_core::AppConfigLoader::setAssetRoot(previous);
    QMessageBox* box = nullptr;
    // The start hands back no pointer to the box, so it is searched for among the top-level
    // widgets by object name. Hidden ones do not count.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == "startFailureWindow" && w->isVisible()) box = qobject_cast<QMessageBox*>(w);
    }
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "The application could not start.");
    EXPECT_TRUE(box->informativeText().contains("default.json is missing"));
    box->disconnect();  // closing it would end the test program with code 1
    delete box;
}

TEST_F(ModuleRunnerTest, AnErrorInDetachedWorkOfTheZoneIsLoggedAsFatal) {
    // The task is not awaited here, and the lambda object is gone when this statement ends. It
    // captures nothing, since a capture used after the suspension would dangle. The timer is a
    // local of the coroutine and lives on with it.
    runInModuleZone([]() -> QCoro::Task<void> {
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(5);
        // Suspends first, so the throw comes from the event loop later and not from within the
        // runInModuleZone call.
        co_await timer;
        throw std::runtime_error("socket handler broke");
    }());
    ASSERT_TRUE(zt_testing::spinUntil([this] { return !log.logs().withTag("runZtModule").empty(); }));
    const auto event = log.logs().withTag("runZtModule").front();
    EXPECT_EQ(event.level, zt_logging::LogLevel::fatal);
    EXPECT_EQ(event.message, "Unhandled zoned error");
    ASSERT_TRUE(event.error.has_value());
    EXPECT_TRUE(event.error->contains("socket handler broke"));
}

TEST_F(ModuleRunnerTest, RaisingTheCounterRebuildsTheRootAndItsStateHolders) {
    zt_testing::await(runZtModule(options()));
    ZtModuleWindow* window = ZtModuleWindow::current();
    ASSERT_NE(window, nullptr);
    // A QPointer turns null when its object is destroyed. That is how the old root and its holders
    // are seen to be gone after the switch, where raw pointers would dangle.
    QPointer<AppScope> first = window->scope();
    QPointer<zt_auth::SessionCubit> session = &first->sessionCubit();
    QPointer<RunnerTestShiftCubit> shift = first->holder<RunnerTestShiftCubit>();
    ASSERT_TRUE(shift);
    EXPECT_EQ(first->holder<RunnerTestShiftCubit>(), shift.data());  // one per root
    EXPECT_EQ(first->holder<zt_core::LocaleCubit>(), nullptr);      // not an app-wide factory
    EXPECT_EQ(AppScope::of(manager().navigatorKey()), first.data());
    // Gives the first root a language that must not survive the switch.
    first->localeCubit().change("hi");

    // The switch rebuilds the root inside the same window, so window stays valid while its scope
    // has to be fetched again.
    zt_testing::await(manager().switchAppAndEnv("rodi", "staging"));
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(session.isNull());
    EXPECT_TRUE(shift.isNull());
    AppScope* second = window->scope();
    ASSERT_NE(second, nullptr);
    // One switch has taken place since the start, hence 1.
    EXPECT_EQ(second->property("restartCounter").toInt(), 1);
    EXPECT_NE(second->holder<RunnerTestShiftCubit>(), nullptr);
    EXPECT_TRUE(std::holds_alternative<zt_auth::SessionInitial>(second->sessionCubit().state()));
    EXPECT_EQ(AppScope::of(manager().navigatorKey()), second);
    // The new locale holder starts from the language saved now: the switch
    // cleared every preference, the choice of "hi" with them.
    EXPECT_EQ(second->localeCubit().state().locale, zt_core::LocaleUtil::instance().languageCode());
    // Needed beside the comparison above, which would also hold if "hi" were still the saved
    // language.
    EXPECT_NE(second->localeCubit().state().locale, "hi");
}

TEST_F(ModuleRunnerTest, ControlShiftZeroOpensTheDeveloperAccessDialog) {
    zt_testing::await(runZtModule(options()));
    QWidget* navigator = manager().navigatorKey();
    const auto dialogOpen = [navigator] {
        return navigator->findChild<QWidget*>("developerPasswordDialog") != nullptr;
    };
    struct Case {
        const char* what;
        int key;
        Qt::KeyboardModifiers mods;
    };
    // Near misses: one modifier lacking, one too many, or the wrong digit. Each must be refused
    // and open nothing, so the modifiers have to match exactly.
    for (const Case& c : {Case{"Shift + 0", Qt::Key_0, Qt::ShiftModifier},
                          Case{"Ctrl + 0", Qt::Key_0, Qt::ControlModifier},
                          Case{"Ctrl + Shift + Alt + 0", Qt::Key_0,
                               Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier},
                          Case{"Ctrl + Shift + 1", Qt::Key_1, Qt::ControlModifier | Qt::ShiftModifier}}) {
        EXPECT_FALSE(runnerTestPress(c.key, c.mods)) << c.what;
        EXPECT_FALSE(dialogOpen()) << c.what;
    }
    // As a keyboard types it: Shift turns 0 into ")".
    zt_core::DeveloperAccessCode::storeCode(*zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>(),
                                            "qa@2468");
    // Comes after the code is stored and before the dialog opens. The same reset at the end keeps
    // this state from reaching later tests.
    zt_core::DeveloperAccessCode::resetSharedForTesting();
    EXPECT_TRUE(runnerTestPress(Qt::Key_ParenRight, Qt::ControlModifier | Qt::ShiftModifier));
    ASSERT_TRUE(dialogOpen());

    // The right code closes the dialog and opens what the developer hook opens.
    auto* field = navigator->findChild<QLineEdit*>("developerPasswordField");
    ASSERT_NE(field, nullptr);
    QTest::keyClicks(field, "qa@2468");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(zt_testing::spinUntil([&] { return !dialogOpen(); }));
    EXPECT_NE(navigator->findChild<QWidget*>("developerPage"), nullptr);
    zt_core::DeveloperAccessCode::resetSharedForTesting();
}

TEST_F(ModuleRunnerTest, WithoutAShownNavigatorTheShortcutDoesNothing) {
    // No module was started, so even the right keys are refused and the press is reported as not
    // taken.
    EXPECT_FALSE(runnerTestPress(Qt::Key_0, Qt::ControlModifier | Qt::ShiftModifier));
}

TEST_F(ModuleRunnerTest, AFactoryWhosePartsAreMissingMakesNoHolder) {
    ZtModuleOptions o = options();
    // The return type is spelled out because a lambda returning only nullptr would otherwise yield
    // std::nullptr_t and not a holder pointer.
    o.blocFactories = {ztBlocFactory<RunnerTestShiftCubit>([]() -> RunnerTestShiftCubit* { return nullptr; })};
    zt_testing::await(runZtModule(std::move(o)));
    ZtModuleWindow* window = ZtModuleWindow::current();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->scope(), nullptr);
    EXPECT_EQ(window->scope()->holder<RunnerTestShiftCubit>(), nullptr);
    EXPECT_EQ(window->scope()->holder<RunnerTestShiftCubit>(), nullptr) << "asked again, still none";
}

// The inspector's start at the module runner: the bubble over the first
// screen when chosen, and a file that is no database never stops the till.
TEST_F(ModuleRunnerTest, TheInspectorStartsInTheDataFolderAndItsBubbleShowsWhenChosen) {
    zt_core::NetworkInspector::instance().resetForTesting();
    // What an older version left at the application data root goes.
    const QString legacy = zt_core::SqlNetworkInspectorStorage::legacyFilePath();
    // Opening a file for writing creates the file but not its folders. An empty file is enough, as
    // only its existence is checked later.
    QDir().mkpath(QFileInfo(legacy).absolutePath());
    {
        QFile old(legacy);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    }
    ZtModuleOptions o = options();
    o.onReady = {{"choices", []() -> QCoro::Task<void> {
                      // Stored from a ready step, so both choices are in place before the window
                      // appears.
                      const auto prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
                      prefs->putBool("inspector_bubble", true);
                      prefs->putBool("enable_chucker", true);
                      co_return;
                  }}};
    zt_testing::await(runZtModule(std::move(o)));
    ASSERT_NE(ZtModuleWindow::current(), nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([] { return NetworkInspectorBubble::current() != nullptr; }));
    // The bubble lies inside the module window and is no top-level window of its own.
    EXPECT_EQ(NetworkInspectorBubble::current()->window(), ZtModuleWindow::current());
    ASSERT_TRUE(zt_testing::spinUntil([] { return zt_core::NetworkInspector::instance().storage() != nullptr; }));
    EXPECT_TRUE(QFileInfo::exists(documentsFolder() + "/.rodi/prod/network_inspector.sqlite"));
    EXPECT_FALSE(QFileInfo::exists(legacy));
    EXPECT_TRUE(zt_core::PlatformShare::isInstalled());
    // The bubble, the share handler and the inspector are reached through static calls, not
    // through the fixture, so they are put back by hand.
    NetworkInspectorBubble::hide();
    zt_core::PlatformShare::install(nullptr);
    zt_core::NetworkInspector::instance().resetForTesting();
}

TEST_F(ModuleRunnerTest, ABrokenInspectorFileNeverStopsTheTill) {
    zt_core::NetworkInspector::instance().resetForTesting();
    const QString folder = documentsFolder() + "/.rodi/prod";
    QDir().mkpath(folder);
    {
        // An SQLite database begins with a fixed header text, which a run of 'x' does not match.
        // The enclosing block closes the file, and so flushes it, before the module starts.
        QFile broken(folder + "/network_inspector.sqlite");
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write(QByteArray(8192, 'x'));
    }
    std::vector<QString> inspectorFailures;
    // Keeps only the inspector's entries. The sink refers to a local vector, so it has to be
    // replaced before this function returns.
    zt_logging::setDeveloperLogSink([&inspectorFailures](const zt_logging::DeveloperLogEntry& entry) {
        if (entry.name == "NetworkInspector") inspectorFailures.push_back(entry.message);
    });
    zt_testing::await(runZtModule(options()));
    ASSERT_NE(ZtModuleWindow::current(), nullptr);
    EXPECT_TRUE(ZtModuleWindow::current()->isVisible());
    EXPECT_TRUE(failures.empty());
    // The inspector may report its failure after the start has completed, so the entry is waited
    // for.
    EXPECT_TRUE(zt_testing::spinUntil([&] { return !inspectorFailures.empty(); }));
    zt_logging::setDeveloperLogSink({});
    // The unusable file leaves the inspector without storage, while the window is up and no start
    // failure was reported.
    EXPECT_EQ(zt_core::NetworkInspector::instance().storage(), nullptr);
    EXPECT_EQ(NetworkInspectorBubble::current(), nullptr);  // not chosen
    zt_core::PlatformShare::install(nullptr);
    zt_core::NetworkInspector::instance().resetForTesting();
}
