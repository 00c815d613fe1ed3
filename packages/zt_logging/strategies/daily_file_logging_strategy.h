#pragma once

#include <functional>
#include <optional>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "zt_logging/strategies/logging_strategy.h"
#include "zt_logging/strategies/write_chain.h"

namespace zt_logging {

// What a file strategy takes from its surroundings: the documents folder and
// the clock (the date in the file name, the milliseconds of a rotated name).
struct LogFileEnvironment {
    // The documents folder; by default the platform's.
    std::function<QString()> documentsFolder;
    // Now, in local time; by default the system clock.
    std::function<QDateTime()> now;

    static QString platformDocumentsFolder();
};

// The common body of the application and socket log files: "<prefix>-YYYY-MM-DD.log"
// in "<documents>/logs", a new "<prefix>-<epoch ms>.log" when the next event would
// pass the size limit, at most `maxFiles` files of the prefix, one write after
// another through the write chain. No file handle stays open between writes.
class DailyFileLoggingStrategy : public LoggingStrategy {
public:
    static constexpr qint64 kMaxFileSize = 1048576;
    static constexpr int kMaxFiles = 7;

    const QString& folderName() const { return folderName_; }
    const QString& filePrefix() const { return filePrefix_; }
    bool enabled() const { return enabled_; }
    // The file the next write goes to, once chosen.
    const std::optional<QString>& activeFile() const { return activeFile_; }

    // Creates the log folder, chooses today's file and removes the surplus files.
    QCoro::Task<void> initialize() override;
    QCoro::Task<void> log(const LogEvent& event) override;

    // None when disabled; otherwise "<documents>/logs" (not created here).
    QCoro::Task<std::optional<QString>> getLogDirectory();
    // The full paths of this strategy's files, newest name first.
    QCoro::Task<QStringList> getLogFiles();

protected:
    DailyFileLoggingStrategy(QString filePrefix, bool enabled, LogFileEnvironment environment);
    // Appends the bytes to the file, creating it when missing; throws on failure.
    // Virtual so that a test can make one write slow or fail.
    virtual QCoro::Task<void> appendToFile(QString path, QByteArray bytes);

private:
    QCoro::Task<void> write(LogEvent event);
    QString logDirectoryPath();
    QString datedFileName() const;
    void chooseDatedFile();
    void rotateIfNeeded(qint64 textSize);
    QStringList listLogFiles(const QString& directory) const;
    void cleanUp();

    QString folderName_ = QStringLiteral("logs");
    QString filePrefix_;
    bool enabled_;
    LogFileEnvironment environment_;
    std::optional<QString> logDirectory_;
    std::optional<QString> activeFile_;
    WriteChain writeChain_;
};

}  // namespace zt_logging
