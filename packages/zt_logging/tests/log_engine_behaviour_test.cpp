/*
 * Drives the one shared log engine through initialisation, merging of contexts, routing to
 * strategies, error reporting and the death of the process. Where a collecting strategy without a
 * raised level is started with the engine, the engine's own start event sits at index 0 and the
 * test's events follow from index 1. The fixture's console vector receives events logged before
 * initialisation and reports of failed strategies, while its developer vector receives what the
 * console strategy and an early printStacktrace write. File contents are read back from a
 * temporary folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "engine_test_support.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_logging/engine/logging_setup.h"
#include "zt_logging/engine/print_stacktrace.h"
#include "zt_logging/strategies/console_logging_strategy.h"
#include "zt_logging/strategies/file_logging_strategy.h"
#include "zt_logging/strategies/socket_file_logging_strategy.h"
#include "zt_testing/test_support.h"

using namespace zt_logging;
using namespace zt_logging_test;

namespace {

class FailingInit : public LoggingStrategy {
public:
    QCoro::Task<void> initialize() override {
        throw std::runtime_error("no documents folder");
        co_return;
    }
    QCoro::Task<void> log(const LogEvent&) override { co_return; }
};

// A missing file also reads as empty, so a check that a text is absent means something only next
// to one that another text is present.
QString engineLogText(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

}  // namespace

using LogEngineBehaviour = EngineFixture;

TEST_F(LogEngineBehaviour, BeforeInitialisationAnEventReachesTheConsoleOnly) {
    zt_testing::TempFolder docs;
    // This clock only names the files; the engine stamps its events by the fixture's clock, which
    // is set to the same day.
    LogFileEnvironment env{[&] { return docs.path(); }, [] { return QDateTime(QDate(2025, 6, 1), QTime(10, 0)); }};
    auto& engine = LogEngine::instance();
    zt_testing::await(engine.log(LogLevel::error, "Early", "Boot"));
    ASSERT_EQ(console.size(), 1u);
    EXPECT_EQ(console[0], "2025-06-01T10:00:00.000 [ERROR] [Boot] Early");
    EXPECT_TRUE(developer.empty());

    // The file strategy handed over afterwards writes what comes later, and
    // nothing of the early event is kept back for it.
    zt_testing::await(engine.initialize("rodi", "dev", LogContext::object(),
                                        {std::make_shared<FileLoggingStrategy>(true, env)}));
    zt_testing::await(engine.log(LogLevel::error, "Later", "Boot"));
    const QString app = engineLogText(docs.path() + "/logs/app_log-2025-06-01.log");
    EXPECT_TRUE(app.contains("Later"));
    EXPECT_FALSE(app.contains("Early"));
    EXPECT_EQ(console.size(), 1u);
}

TEST_F(LogEngineBehaviour, CallContextOverridesGlobalInPlaceAndNullRemoves) {
    auto& engine = LogEngine::instance();
    auto all = std::make_shared<CollectingStrategy>();
    // nlohmann::json reads a list of pairs that each start with a text as an object.
    zt_testing::await(engine.initialize("rodi", "dev", LogContext{{"serial_number", "S1"}, {"model_number", "M"}}, {all}));
    ASSERT_EQ(all->events.size(), 1u);
    EXPECT_EQ(all->events[0].message, "Log engine initialized");
    EXPECT_EQ(all->events[0].tag, "LogEngine");
    EXPECT_EQ(all->events[0].context["strategy_count"], 1);
    EXPECT_TRUE(engine.isInitialized());

    engine.setGlobalContext("store_id", "7");
    LogContext call = LogContext{{"serial_number", "override"}, {"extra", true}};
    zt_testing::await(engine.log(LogLevel::info, "m", "t", call));
    const LogContext& ctx = all->events.back().context;
    std::vector<std::string> keys;
    for (const auto& [k, v] : ctx.items()) keys.push_back(k);
    // Overriding keeps the place the key had in the global context. initialize adds app_name,
    // environment and author after the caller's keys, store_id was set later, and extra, new in
    // this call, ends up last.
    EXPECT_EQ(keys, (std::vector<std::string>{"serial_number", "model_number", "app_name", "environment", "author",
                                              "store_id", "extra"}));
    EXPECT_EQ(ctx["serial_number"], "override");
    EXPECT_EQ(engine.globalContext()["serial_number"], "S1");  // for that event only

    engine.setGlobalContext("store_id", nullptr);
    zt_testing::await(engine.log(LogLevel::info, "m", "t"));
    EXPECT_FALSE(all->events.back().context.contains("store_id"));
}

TEST_F(LogEngineBehaviour, AThrowingStrategyDoesNotStopTheNext) {
    auto& engine = LogEngine::instance();
    // The raised level keeps the engine's start event out of this list, so the one event counted
    // is the test's own.
    auto after = std::make_shared<CollectingStrategy>(LogLevel::warning);
    zt_testing::await(engine.initialize("rodi", "dev", LogContext::object(), {std::make_shared<Throwing>(), after}));
    console.clear();
    zt_testing::await(engine.log(LogLevel::warning, "Paper low", "PrintHelper"));
    ASSERT_EQ(after->events.size(), 1u);
    EXPECT_EQ(after->events[0].message, "Paper low");
    ASSERT_EQ(console.size(), 1u);
    EXPECT_TRUE(console[0].startsWith("Logging strategy failed: ") && console[0].contains("Throwing | disk full\n"))
        << console[0].toStdString();
}

TEST_F(LogEngineBehaviour, AFailingInitialiseStopsThereAndStaysUninitialised) {
    auto& engine = LogEngine::instance();
    auto before = std::make_shared<CollectingStrategy>();
    EXPECT_THROW(zt_testing::await(engine.initialize("rodi", "dev", LogContext::object(),
                                                     {before, std::make_shared<FailingInit>()})),
                 std::runtime_error);
    EXPECT_FALSE(engine.isInitialized());
    // The start event is logged only after the strategies are initialised, so even the one ahead
    // of the failing one has received nothing.
    EXPECT_TRUE(before->events.empty());
}

TEST_F(LogEngineBehaviour, SocketEventsGoToTheSocketLogAndConsoleOnly) {
    zt_testing::TempFolder docs;
    LogFileEnvironment env{[&] { return docs.path(); }, [] { return QDateTime(QDate(2025, 6, 1), QTime(10, 0)); }};
    auto& engine = LogEngine::instance();
    zt_testing::await(engine.initialize("rodi", "dev", LogContext::object(),
                                        {std::make_shared<ConsoleLoggingStrategy>(true),
                                         std::make_shared<FileLoggingStrategy>(true, env),
                                         std::make_shared<SocketFileLoggingStrategy>(true, env)}));
    // Drops the start event, so that the counts and indexes below refer to the two socket events.
    developer.clear();
    zt_testing::await(engine.log(LogLevel::warning, "Reconnecting", "Socket"));
    // The console strategy takes debug and up, the file strategies info and up, which is why this
    // event is missing from the socket log.
    zt_testing::await(engine.log(LogLevel::debug, "Frame", "Socket"));
    const QString app = engineLogText(docs.path() + "/logs/app_log-2025-06-01.log");
    const QString socket = engineLogText(docs.path() + "/logs/socket_log-2025-06-01.log");
    EXPECT_TRUE(app.contains("Log engine initialized"));
    EXPECT_FALSE(app.contains("Reconnecting"));
    EXPECT_TRUE(socket.contains("Socket: Reconnecting"));
    EXPECT_FALSE(socket.contains("Frame"));
    ASSERT_EQ(developer.size(), 2u);  // both reach the console
    EXPECT_EQ(developer[0].name, "Socket");
    EXPECT_EQ(developer[0].level, 900);
    EXPECT_EQ(developer[1].level, 500);
    EXPECT_TRUE(developer[1].message.contains("[DEBUG] [Socket] Frame | context={app_name: rodi"));

    const QStringList files = zt_testing::await(engine.getLogFiles());
    // The socket file comes first although its strategy was handed over last, so this order does
    // not follow that of the strategies.
    EXPECT_EQ(files, (QStringList{docs.path() + "/logs/socket_log-2025-06-01.log",
                                  docs.path() + "/logs/app_log-2025-06-01.log"}));
    EXPECT_EQ(zt_testing::await(engine.getLogDirectoryPath()), docs.path() + "/logs");
}

TEST_F(LogEngineBehaviour, ConsoleSwitchedOffWritesNothing) {
    auto& engine = LogEngine::instance();
    zt_testing::await(engine.initialize("rodi", "dev", LogContext::object(), {std::make_shared<ConsoleLoggingStrategy>(false)}));
    // The strategy still accepts this event in shouldLog, since its switch is tested in log alone.
    zt_testing::await(engine.log(LogLevel::error, "x", "y"));
    EXPECT_TRUE(developer.empty());
}

TEST_F(LogEngineBehaviour, PrintStacktrace) {
    auto& engine = LogEngine::instance();
    printStacktrace(std::runtime_error("before"), std::nullopt, "Early");
    ASSERT_EQ(developer.size(), 1u);  // the developer log only: nothing to log into yet
    EXPECT_EQ(developer[0].name, "Early");
    EXPECT_TRUE(console.empty());

    auto all = std::make_shared<CollectingStrategy>();
    zt_testing::await(engine.initialize("rodi", "dev", LogContext::object(), {all}));
    // An exception_ptr hides the type of what it holds, yet the event's message is the what() text
    // of the exception inside.
    printStacktrace(std::make_exception_ptr(std::logic_error("bad state")), QString("#0 here"));
    ASSERT_EQ(all->events.size(), 2u);
    EXPECT_EQ(all->events[1].level, LogLevel::error);
    EXPECT_EQ(all->events[1].tag, "printStacktrace");
    EXPECT_EQ(all->events[1].message, "bad state");
    EXPECT_EQ(all->events[1].stackTrace, "#0 here");
    // Without a trace from the caller the event still carries one. The event is already collected
    // when the call returns, so nothing is awaited.
    printStacktrace(QString("text failure"), std::nullopt, "Sync");
    EXPECT_EQ(all->events[2].tag, "Sync");
    EXPECT_TRUE(all->events[2].stackTrace.has_value());
}

namespace {
QCoro::Task<int> failsLater() {
    // Stored in the task rather than thrown at the call; without the co_return below this would be
    // a plain function and throw before runGuarded got its argument.
    throw std::runtime_error("lost sale");
    co_return 1;
}
}  // namespace

TEST_F(LogEngineBehaviour, GuardedZoneLogsWhatItsWorkThrows) {
    auto& engine = LogEngine::instance();
    auto all = std::make_shared<CollectingStrategy>();
    zt_testing::await(engine.initialize("rodi", "dev", LogContext::object(), {all}));
    // The task has already failed when runGuarded receives it, so the event is collected without
    // an await.
    runGuarded(failsLater());
    // The callable form tells by its result whether the work ran through: false after an
    // exception, true otherwise.
    EXPECT_FALSE(runGuarded([] { throw std::runtime_error("sync failure"); }, "ModuleRunner"));
    EXPECT_TRUE(runGuarded([] {}));
    ASSERT_EQ(all->events.size(), 3u);
    EXPECT_EQ(all->events[1].level, LogLevel::fatal);
    EXPECT_EQ(all->events[1].message, "Unhandled zoned error");
    EXPECT_EQ(all->events[1].error, "lost sale");
    EXPECT_EQ(all->events[2].tag, "ModuleRunner");
    EXPECT_EQ(all->events[2].error, "sync failure");
}

namespace {
// A Qt message handler is a plain function pointer and cannot capture, so what it sees goes into a
// variable at file scope.
std::vector<QString> previousSaw;
void previousHandler(QtMsgType, const QMessageLogContext&, const QString& message) { previousSaw.push_back(message); }
}  // namespace

TEST_F(LogEngineBehaviour, QtWarningsAreLoggedThenPassedToThePreviousHandler) {
    auto& engine = LogEngine::instance();
    auto all = std::make_shared<CollectingStrategy>();
    zt_testing::await(engine.initialize("rodi", "dev", LogContext::object(), {all}));
    // The engine passes messages on to the handler it finds at installation, so the test's own
    // must be in place first. The one returned here is put back at the end.
    const QtMessageHandler original = qInstallMessageHandler(&previousHandler);
    previousSaw.clear();
    zt_testing::await(engine.installErrorHandlers());
    qWarning("QObject::connect: No such signal");
    qDebug("chatter");
    engine.uninstallErrorHandlers();
    // Restored before the assertions, since a failing ASSERT leaves the test at once and would
    // keep this handler for the tests after it.
    qInstallMessageHandler(original);

    // The start event and the warning: the debug message is passed on to the previous handler but
    // not logged.
    ASSERT_EQ(all->events.size(), 2u);
    const LogEvent& e = all->events[1];
    EXPECT_EQ(e.level, LogLevel::error);
    EXPECT_EQ(e.tag, "QtMessageHandler");
    EXPECT_EQ(e.message, "QObject::connect: No such signal");
    // Qt gives messages logged without a category the name "default".
    EXPECT_EQ(e.context["library"], "default");
    EXPECT_TRUE(e.context.contains("context"));
    EXPECT_EQ(previousSaw, (std::vector<QString>{"QObject::connect: No such signal", "chatter"}));
}

TEST_F(LogEngineBehaviour, StartUpSetUpBuildsTheThreeOutputsInOrder) {
    zt_testing::TempFolder docs;
    // The optional left empty appears as "unknown" in the context below, and the empty clock
    // function is replaced by the system clock in the strategy's constructor.
    LoggingSetup setup{"rodi", "prod", {"S1", "D1", "Maker", "M1", "1.2.3", std::nullopt}, true, true,
                       LogFileEnvironment{[&] { return docs.path(); }, {}}};
    zt_testing::await(setUpLogging(setup));
    auto& engine = LogEngine::instance();
    ASSERT_EQ(engine.strategies().size(), 3u);
    EXPECT_NE(dynamic_cast<ConsoleLoggingStrategy*>(engine.strategies()[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<FileLoggingStrategy*>(engine.strategies()[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<SocketFileLoggingStrategy*>(engine.strategies()[2].get()), nullptr);
    // Compared as one string, because the order of the keys counts too.
    EXPECT_EQ(engine.globalContext().dump(),
              R"({"serial_number":"S1","device_serial_number":"D1","manufacturer":"Maker","model_number":"M1",)"
              R"("app_version":"1.2.3","build_time_utc":"unknown","app_name":"rodi","environment":"prod","author":"Sellory POS"})");
    EXPECT_TRUE(QDir(docs.path() + "/logs").exists());
    ASSERT_EQ(developer.size(), 1u);  // "Log engine initialized" on the console
    EXPECT_TRUE(developer[0].message.contains("Log engine initialized | context={serial_number: S1"));
}

namespace {
// Runs only in the child process of the death test, so its engine state and handlers never touch
// the parent.
[[noreturn]] void crashWithFileLogging(const QString& documents) {
    auto& engine = LogEngine::instance();
    LogFileEnvironment env{[documents] { return documents; }, [] { return QDateTime(QDate(2025, 6, 1), QTime(10, 0)); }};
    zt_testing::await(engine.initialize("rodi", "dev", LogContext::object(), {std::make_shared<FileLoggingStrategy>(true, env)}));
    zt_testing::await(engine.installErrorHandlers());
    try {
        throw std::runtime_error("till crashed");
    } catch (...) {
        // Called inside the catch, where the exception is still current, so a terminate handler
        // can read it through std::current_exception.
        std::terminate();
    }
}
}  // namespace

TEST_F(LogEngineBehaviour, AnUncaughtExceptionIsOnDiskBeforeTheProcessEnds) {
    zt_testing::TempFolder docs;
    const QString documents = docs.path();
    EXPECT_DEATH(crashWithFileLogging(documents), "");
    // The child wrote into the parent's temporary folder, so the file is still there after its
    // death. The write chain finishes a write that never suspends before log returns, so the text
    // reaches the file without an event loop.
    const QString text = engineLogText(documents + "/logs/app_log-2025-06-01.log");
    EXPECT_TRUE(text.contains("TerminateHandler: Unhandled platform error")) << text.toStdString();
    EXPECT_TRUE(text.contains("Error: till crashed"));
}
