/*
 * Runs the two file strategies against a temporary documents folder and a clock the test can move,
 * then checks names, sizes and contents on disk. Tests of a single strategy call its initialize
 * and log directly, which bypasses shouldLog; the last four go through the log engine to cover
 * failure reports, switched-off strategies and the export. The direct tests take expected texts
 * and sizes from toPrettyLine, so they do not pin the layout itself. Prefilled files stand for
 * earlier days and full logs.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "engine_test_support.h"
#include "zt_logging/strategies/file_logging_strategy.h"
#include "zt_logging/strategies/log_file_error.h"
#include "zt_logging/strategies/socket_file_logging_strategy.h"
#include "zt_testing/test_support.h"

using namespace zt_logging;
using namespace zt_logging_test;

namespace {

const QDateTime kNow(QDate(2025, 6, 1), QTime(10, 0, 0));

QString logFileText(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

void writeFile(const QString& path, qint64 size) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(size, 'x'));
}

// Builds an info event with a fixed time, so two calls with the same text give the same pretty
// line and a test can rebuild the expected output.
LogEvent event(const QString& message, const QString& tag = "Billing") {
    LogEvent e;
    e.level = LogLevel::info;
    e.tag = tag;
    e.message = message;
    e.timestamp = kNow;
    return e;
}

// The same bytes write() counts and appends: the pretty text and a line break, in UTF-8.
qint64 textSize(const LogEvent& e) { return (e.toPrettyLine() + "\n").toUtf8().size(); }

// The first write waits until the test opens the gate.
class SlowFirstWrite : public FileLoggingStrategy {
public:
    using FileLoggingStrategy::FileLoggingStrategy;
    ManualGate gate;

protected:
    QCoro::Task<void> appendToFile(QString path, QByteArray bytes) override {
        // Only the first call waits at the gate; the counter goes up before the wait, so a later
        // call would pass straight through.
        if (calls_++ == 0) co_await gate.wait();
        co_await FileLoggingStrategy::appendToFile(path, bytes);
    }

private:
    int calls_ = 0;
};

class FileStrategyTest : public EngineFixture {
protected:
    LogFileEnvironment env() {
        // Both functions read the fixture's members at call time, so a test that moves now also
        // moves the clock of a strategy built earlier; the strategy must not outlive the fixture.
        return LogFileEnvironment{[this] { return docs.path(); }, [this] { return now; }};
    }
    QString logs(const QString& name = {}) const { return docs.path() + "/logs" + (name.isEmpty() ? "" : "/" + name); }
    // Sorted ascending by name, the opposite of getLogFiles.
    QStringList namesOnDisk() const { return QDir(logs()).entryList(QDir::Files, QDir::Name); }

    zt_testing::TempFolder docs;
    QDateTime now = kNow;
};

}  // namespace

TEST_F(FileStrategyTest, WritesPrettyEventsIntoTodaysFile) {
    FileLoggingStrategy strategy(true, env());
    zt_testing::await(strategy.initialize());
    EXPECT_TRUE(QFileInfo(logs()).isDir());
    // Chosen but not created yet; the first write creates it.
    EXPECT_EQ(strategy.activeFile(), logs("app_log-2025-06-01.log"));
    zt_testing::await(strategy.log(event("one")));
    zt_testing::await(strategy.log(event("two")));
    EXPECT_EQ(logFileText(logs("app_log-2025-06-01.log")),
              event("one").toPrettyLine() + "\n" + event("two").toPrettyLine() + "\n");
}

TEST_F(FileStrategyTest, TheFirstWriteChoosesTheFileWithoutInitialise) {
    SocketFileLoggingStrategy strategy(true, env());
    zt_testing::await(strategy.log(event("frame", "Socket")));
    EXPECT_EQ(namesOnDisk(), QStringList{"socket_log-2025-06-01.log"});
}

TEST_F(FileStrategyTest, AcceptanceByTagAndLevel) {
    FileLoggingStrategy app(true, env());
    SocketFileLoggingStrategy socket(true, env());
    struct Case {
        LogLevel level;
        QString tag;
        bool app, socket;
    };
    // The row "socket" in lower case shows that the tag test is exact, and the row with an empty
    // tag that an untagged event belongs to the application log.
    const std::vector<Case> cases = {{LogLevel::info, "Billing", true, false},    {LogLevel::debug, "Billing", false, false},
                                     {LogLevel::warning, "Socket", false, true},  {LogLevel::debug, "Socket", false, false},
                                     {LogLevel::error, "socket", true, false},    {LogLevel::fatal, "", true, false}};
    for (const auto& c : cases) {
        LogEvent e = event("m", c.tag);
        e.level = c.level;
        EXPECT_EQ(app.shouldLog(e), c.app) << c.tag.toStdString();
        EXPECT_EQ(socket.shouldLog(e), c.socket) << c.tag.toStdString();
    }
}

TEST_F(FileStrategyTest, RotatesWhenTheNextEventWouldPassTheLimit) {
    QDir().mkpath(logs());
    const LogEvent e = event("after the limit");
    // Ends at exactly 1,048,576 bytes: stays.
    writeFile(logs("app_log-2025-06-01.log"), DailyFileLoggingStrategy::kMaxFileSize - textSize(e));
    FileLoggingStrategy strategy(true, env());
    zt_testing::await(strategy.initialize());
    zt_testing::await(strategy.log(e));
    EXPECT_EQ(QFileInfo(logs("app_log-2025-06-01.log")).size(), DailyFileLoggingStrategy::kMaxFileSize);
    EXPECT_EQ(namesOnDisk().size(), 1);

    // One byte more: the event starts a rotated file named by the epoch milliseconds.
    now = now.addSecs(5);
    zt_testing::await(strategy.log(event("x")));
    const QString rotated = "app_log-" + QString::number(now.toMSecsSinceEpoch()) + ".log";
    // The clock was moved by five seconds, so the name proves that the milliseconds are read at
    // rotation, not at construction.
    EXPECT_EQ(strategy.activeFile(), logs(rotated));
    EXPECT_EQ(logFileText(logs(rotated)), event("x").toPrettyLine() + "\n");
    EXPECT_EQ(QFileInfo(logs("app_log-2025-06-01.log")).size(), DailyFileLoggingStrategy::kMaxFileSize);
}

TEST_F(FileStrategyTest, ALargeFileOfTodayRotatesOnTheFirstEvent) {
    QDir().mkpath(logs());
    // 1,048,000 bytes leave room for 576 more; the message alone has 600, so the sum passes
    // 1,048,576 whatever the layout adds.
    writeFile(logs("app_log-2025-06-01.log"), 1048000);
    FileLoggingStrategy strategy(true, env());
    zt_testing::await(strategy.initialize());
    LogEvent big = event(QString(600, 'a'));
    zt_testing::await(strategy.log(big));
    EXPECT_EQ(QFileInfo(logs("app_log-2025-06-01.log")).size(), 1048000);
    // Ascending order puts the rotated name first, as its digits start with "17" and the date with
    // "20".
    EXPECT_EQ(namesOnDisk(), (QStringList{"app_log-" + QString::number(kNow.toMSecsSinceEpoch()) + ".log",
                                          "app_log-2025-06-01.log"}));
}

TEST_F(FileStrategyTest, StartWithNineFilesKeepsSevenOfItsOwnKind) {
    QDir().mkpath(logs());
    // Nine days of each kind: the application strategy keeps 09 down to 03 and removes 02 and 01,
    // the last two in descending order.
    for (int day = 1; day <= 9; ++day) writeFile(logs(QString("app_log-2025-05-0%1.log").arg(day)), 10);
    for (int day = 1; day <= 9; ++day) writeFile(logs(QString("socket_log-2025-05-0%1.log").arg(day)), 10);
    // Has the prefix but not the ".log" ending, so it is neither counted nor removed.
    writeFile(logs("app_log-notes.txt"), 10);
    FileLoggingStrategy strategy(true, env());
    zt_testing::await(strategy.initialize());
    const QStringList left = namesOnDisk();
    EXPECT_FALSE(left.contains("app_log-2025-05-01.log"));
    EXPECT_FALSE(left.contains("app_log-2025-05-02.log"));
    EXPECT_TRUE(left.contains("app_log-2025-05-03.log"));
    EXPECT_EQ(left.filter("socket_log-").size(), 9);
    EXPECT_TRUE(left.contains("app_log-notes.txt"));
    EXPECT_EQ(zt_testing::await(strategy.getLogFiles()).size(), 7);
}

TEST_F(FileStrategyTest, RotatedFilesAreTheFirstToGo) {
    QDir().mkpath(logs());
    // Days 21 to 27 and today's file make eight; today's is filled to the limit so that the next
    // event of any length rotates.
    for (int day = 1; day <= 7; ++day) writeFile(logs(QString("app_log-2025-05-2%1.log").arg(day)), 10);
    writeFile(logs("app_log-2025-06-01.log"), DailyFileLoggingStrategy::kMaxFileSize);
    FileLoggingStrategy strategy(true, env());
    zt_testing::await(strategy.initialize());  // eight files: the oldest day goes
    ASSERT_EQ(zt_testing::await(strategy.getLogFiles()).size(), 7);

    // The clean-up of this rotation sees seven files, since the rotated one does not exist until
    // the append that follows.
    zt_testing::await(strategy.log(event(QString(100, 'a'))));
    const QString first = "app_log-" + QString::number(now.toMSecsSinceEpoch()) + ".log";
    EXPECT_EQ(zt_testing::await(strategy.getLogFiles()).size(), 8);  // nothing deleted by the first rotation
    // Fills the rotated file, so that the next event rotates again; this time eight files are on
    // disk.
    writeFile(logs(first), DailyFileLoggingStrategy::kMaxFileSize);
    now = now.addSecs(60);
    zt_testing::await(strategy.log(event("b")));
    const QStringList left = namesOnDisk();
    // Its name sorts below the dated ones, so it stands at index 7 in descending order and is
    // removed, while dated files from earlier days stay.
    EXPECT_FALSE(left.contains(first));
    EXPECT_TRUE(left.contains("app_log-2025-05-22.log"));
    EXPECT_TRUE(left.contains("app_log-2025-06-01.log"));
}

TEST_F(FileStrategyTest, WritesStayInCallOrderWhenTheFirstIsSlow) {
    SlowFirstWrite strategy(true, env());
    zt_testing::await(strategy.initialize());
    // QCoro tasks start at the call, so the first write is already waiting at the gate when the
    // second is queued.
    auto first = strategy.log(event("first"));
    auto second = strategy.log(event("second"));
    EXPECT_FALSE(QFileInfo::exists(logs("app_log-2025-06-01.log")));  // the second waits behind the first
    // Resumes the held write inside this call, and the chain goes on to the second from there.
    strategy.gate.open();
    zt_testing::await(std::move(first));
    zt_testing::await(std::move(second));
    const QString text = logFileText(logs("app_log-2025-06-01.log"));
    EXPECT_EQ(text, event("first").toPrettyLine() + "\n" + event("second").toPrettyLine() + "\n");
}

TEST_F(FileStrategyTest, AFailedWriteDoesNotStopLaterWrites) {
    auto& engine = LogEngine::instance();
    auto strategy = std::make_shared<FileLoggingStrategy>(true, env());
    zt_testing::await(engine.initialize("rodi", "dev", LogContext::object(), {strategy}));
    // Make the active file unwritable: a folder in its place.
    const QString active = logs("app_log-2025-06-01.log");
    // The engine's own start event has already created the file, so it has to go before a folder
    // can take its name.
    QFile::remove(active);
    ASSERT_TRUE(QDir().mkpath(active));
    console.clear();
    // QFile cannot open a folder for writing, so appendToFile throws; the engine reports that on
    // the debug console instead of passing it on to the caller.
    zt_testing::await(engine.log(LogLevel::error, "lost", "Billing"));
    ASSERT_EQ(console.size(), 1u);
    EXPECT_TRUE(console[0].contains("Logging strategy failed: zt_logging::FileLoggingStrategy"));

    ASSERT_TRUE(QDir(active).removeRecursively());
    zt_testing::await(engine.log(LogLevel::error, "kept", "Billing"));
    const QString text = logFileText(active);
    EXPECT_TRUE(text.contains("Billing: kept"));
    EXPECT_FALSE(text.contains("Billing: lost"));
    // Still one line: the chain ran the later write and no second failure was reported.
    EXPECT_EQ(console.size(), 1u);
}

TEST_F(FileStrategyTest, SwitchedOffCreatesNothingAndExportsNothing) {
    auto& engine = LogEngine::instance();
    zt_testing::await(engine.initialize("rodi", "dev", LogContext::object(),
                                        {std::make_shared<FileLoggingStrategy>(false, env()),
                                         std::make_shared<SocketFileLoggingStrategy>(false, env())}));
    zt_testing::await(engine.log(LogLevel::error, "x", "Billing"));
    // Not even start-up makes the folder, since initialize and log return at once when disabled.
    EXPECT_FALSE(QFileInfo::exists(logs()));
    EXPECT_TRUE(zt_testing::await(engine.getLogFiles()).isEmpty());
    EXPECT_EQ(zt_testing::await(engine.getLogDirectoryPath()), std::nullopt);
    EXPECT_EQ(zt_testing::await(engine.exportLogs()), std::nullopt);
}

TEST_F(FileStrategyTest, ExportListsTheAppLogFirstThenTheOthers) {
    auto& engine = LogEngine::instance();
    zt_testing::await(engine.initialize("rodi", "dev", LogContext::object(),
                                        {std::make_shared<FileLoggingStrategy>(true, env()),
                                         std::make_shared<SocketFileLoggingStrategy>(true, env())}));
    // Goes to the socket file only; the application file has its content from the engine's start
    // event.
    zt_testing::await(engine.log(LogLevel::warning, "ping", "Socket"));
    const QString app = logFileText(logs("app_log-2025-06-01.log"));
    const QString socket = logFileText(logs("socket_log-2025-06-01.log"));
    ASSERT_FALSE(app.isEmpty());
    ASSERT_FALSE(socket.isEmpty());

    // The application log leads here, whereas getLogFiles lists the socket file first.
    const auto path = zt_testing::await(engine.exportLogs());
    ASSERT_EQ(path, logs("shared_logs.txt"));
    EXPECT_EQ(logFileText(*path), "===== app_log-2025-06-01.log =====\n" + app + "\n\n" +
                                  "===== socket_log-2025-06-01.log =====\n" + socket + "\n\n");
    // The export is no log file itself, and a second export replaces it.
    EXPECT_EQ(zt_testing::await(engine.getLogFiles()).size(), 2);
    EXPECT_EQ(logFileText(*zt_testing::await(engine.exportLogs("shared_logs.txt"))), logFileText(*path));
}

TEST_F(FileStrategyTest, ExportRefusesAFileThatIsNotUtf8) {
    auto& engine = LogEngine::instance();
    zt_testing::await(engine.initialize("rodi", "dev", LogContext::object(), {std::make_shared<FileLoggingStrategy>(true, env())}));
    // Prefix and ending match, so the export takes this file along with the day's own.
    QFile f(logs("app_log-2025-05-31.log"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The byte 0xFF occurs nowhere in valid UTF-8, so decoding has to fail.
    f.write("\xff\xfe bad");
    // Closed first, so the buffered bytes are on disk before the export reads them.
    f.close();
    EXPECT_THROW(zt_testing::await(engine.exportLogs()), LogFileError);
}
