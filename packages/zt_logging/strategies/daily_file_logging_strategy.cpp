/*
 * Writes events to size-limited log files, one strategy object per file prefix. On an enabled
 * strategy, log copies its event into a step on the write chain; the step formats the text,
 * rotates when the size limit would be passed, makes the folder and appends. The folder path and
 * the active file are remembered between calls, and the chain keeps two writes from changing the
 * active file at once. Failures to make, open, write or remove leave as LogFileError. The two
 * subclasses add only a prefix and a tag test.
 */
#include "zt_logging/strategies/daily_file_logging_strategy.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "zt_logging/strategies/file_logging_strategy.h"
#include "zt_logging/strategies/log_file_error.h"
#include "zt_logging/strategies/socket_file_logging_strategy.h"

namespace zt_logging {

namespace {

[[noreturn]] void fail(const QString& what) { throw LogFileError(what.toStdString()); }

// Compared exactly and shared by both shouldLog overrides, so no event is accepted by both files;
// "socket" in lower case counts as an application event.
const QString kSocketTag = QStringLiteral("Socket");

}  // namespace

QString LogFileEnvironment::platformDocumentsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

DailyFileLoggingStrategy::DailyFileLoggingStrategy(QString filePrefix, bool enabled, LogFileEnvironment environment)
    : filePrefix_(std::move(filePrefix)), enabled_(enabled), environment_(std::move(environment)) {
    minimumLevel_ = LogLevel::info;
    // An environment built with {} holds empty functions, and calling one would throw
    // std::bad_function_call, so both are filled in before first use.
    if (!environment_.documentsFolder) environment_.documentsFolder = &LogFileEnvironment::platformDocumentsFolder;
    if (!environment_.now) environment_.now = [] { return QDateTime::currentDateTime(); };
}

QString DailyFileLoggingStrategy::logDirectoryPath() {
    if (!logDirectory_) {
        const QString documents = environment_.documentsFolder();
        if (documents.isEmpty()) fail(QStringLiteral("No documents folder for the log files"));
        logDirectory_ = documents + QLatin1Char('/') + folderName_;
    }
    return *logDirectory_;
}

QString DailyFileLoggingStrategy::datedFileName() const {
    // Year first with padded months and days, so sorting the names as text also sorts the dated
    // files by day.
    return filePrefix_ + QLatin1Char('-') + environment_.now().date().toString(QStringLiteral("yyyy-MM-dd")) +
           QStringLiteral(".log");
}

void DailyFileLoggingStrategy::chooseDatedFile() { activeFile_ = logDirectoryPath() + QLatin1Char('/') + datedFileName(); }

QCoro::Task<void> DailyFileLoggingStrategy::initialize() {
    if (!enabled_) co_return;
    const QString directory = logDirectoryPath();
    if (!QDir().mkpath(directory)) fail(QStringLiteral("Could not create the log folder ") + directory);
    chooseDatedFile();
    cleanUp();
}

QCoro::Task<void> DailyFileLoggingStrategy::log(const LogEvent& event) {
    if (!enabled_) co_return;
    // The step owns its copy of the event: the caller's may be gone when it runs.
    WriteChain::Step step = [this, event]() { return write(event); };
    auto written = writeChain_.then(std::move(step));
    co_await std::move(written);
}

QCoro::Task<void> DailyFileLoggingStrategy::write(LogEvent event) {
    if (!activeFile_) chooseDatedFile();
    const QByteArray bytes = (event.toPrettyLine() + QLatin1Char('\n')).toUtf8();
    // The size is in UTF-8 bytes with the line break included. The check must come before the
    // append because it may switch the active file.
    rotateIfNeeded(bytes.size());
    // Repeated for each write, so a folder removed since the last one is made again.
    const QString directory = logDirectoryPath();
    if (!QDir().mkpath(directory)) fail(QStringLiteral("Could not create the log folder ") + directory);
    co_await appendToFile(*activeFile_, bytes);
}

void DailyFileLoggingStrategy::rotateIfNeeded(qint64 textSize) {
    const QFileInfo active(*activeFile_);
    // A missing file never rotates, however long the event. With 1,048,476 bytes on disk, a text
    // of 100 bytes lands exactly on the limit and stays, while 101 bytes start a new file.
    if (!active.exists() || active.size() + textSize <= kMaxFileSize) return;
    activeFile_ = logDirectoryPath() + QLatin1Char('/') + filePrefix_ + QLatin1Char('-') +
                  QString::number(environment_.now().toMSecsSinceEpoch()) + QStringLiteral(".log");
    cleanUp();
}

QCoro::Task<void> DailyFileLoggingStrategy::appendToFile(QString path, QByteArray bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        fail(QStringLiteral("Could not open %1: %2").arg(path, file.errorString()));
    }
    // QFile buffers, so a full disk may show up only at the flush; checking both keeps a lost
    // event from passing as written.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        fail(QStringLiteral("Could not write %1: %2").arg(path, file.errorString()));
    }
    file.close();
    co_return;
}

QStringList DailyFileLoggingStrategy::listLogFiles(const QString& directory) const {
    QStringList files;
    const QFileInfoList entries = QDir(directory).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& info : entries) {
        const QString name = info.fileName();
        if (name.startsWith(filePrefix_) && name.endsWith(QStringLiteral(".log"))) files << info.absoluteFilePath();
    }
    // Descending by text; all paths share one folder, so the names decide. A dated name with
    // "2025" comes ahead of a rotated one from that year, whose milliseconds start with "17".
    std::sort(files.begin(), files.end(), std::greater<QString>());
    return files;
}

void DailyFileLoggingStrategy::cleanUp() {
    const QStringList files = listLogFiles(logDirectoryPath());
    // Indexes 0 to 6 stay; with nine files, those at 7 and 8 are removed.
    for (qsizetype i = kMaxFiles; i < files.size(); ++i) {
        if (!QFile::remove(files[i])) fail(QStringLiteral("Could not remove the old log file ") + files[i]);
    }
}

QCoro::Task<std::optional<QString>> DailyFileLoggingStrategy::getLogDirectory() {
    if (!enabled_) co_return std::nullopt;
    co_return logDirectoryPath();
}

QCoro::Task<QStringList> DailyFileLoggingStrategy::getLogFiles() {
    const std::optional<QString> directory = co_await getLogDirectory();
    // The folder may not exist before initialize or the first write, which gives an empty list,
    // not an error.
    if (!directory || !QFileInfo(*directory).isDir()) co_return QStringList();
    co_return listLogFiles(*directory);
}

FileLoggingStrategy::FileLoggingStrategy(bool enabled, LogFileEnvironment environment)
    : DailyFileLoggingStrategy(QStringLiteral("app_log"), enabled, std::move(environment)) {}

bool FileLoggingStrategy::shouldLog(const LogEvent& event) const {
    return event.tag != kSocketTag && LoggingStrategy::shouldLog(event);
}

SocketFileLoggingStrategy::SocketFileLoggingStrategy(bool enabled, LogFileEnvironment environment)
    : DailyFileLoggingStrategy(QStringLiteral("socket_log"), enabled, std::move(environment)) {}

bool SocketFileLoggingStrategy::shouldLog(const LogEvent& event) const {
    return event.tag == kSocketTag && LoggingStrategy::shouldLog(event);
}

}  // namespace zt_logging
