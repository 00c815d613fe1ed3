/*
 * Gives the logs page one small callable object per action, each sharing ownership of a
 * LogRepository and forwarding its call there. Three return the repository's own task for the
 * caller to await; the table list comes back directly.
 */
#pragma once

#include <memory>
#include <optional>

#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include "zt_data_source/repository/log_repository.h"

namespace zt_data_source {

// The four steps of the logs page, each a pass-through to the log repository.
class GetLocalLogFilesUseCase {
public:
    explicit GetLocalLogFilesUseCase(std::shared_ptr<LogRepository> repository) : repository_(std::move(repository)) {}
    // This is not a coroutine, so the task does not hold the repository; an owner must live until
    // it finishes.
    QCoro::Task<QStringList> call() { return repository_->getLocalLogFiles(); }

private:
    std::shared_ptr<LogRepository> repository_;
};

class GetDatabaseTablesUseCase {
public:
    explicit GetDatabaseTablesUseCase(std::shared_ptr<LogRepository> repository) : repository_(std::move(repository)) {}
    // Runs to its end on the calling thread.
    QStringList call() { return repository_->getDatabaseTables(); }

private:
    std::shared_ptr<LogRepository> repository_;
};

class ExportDatabaseSnapshotUseCase {
public:
    explicit ExportDatabaseSnapshotUseCase(std::shared_ptr<LogRepository> repository)
        : repository_(std::move(repository)) {}
    // The list names the tables to keep, not those to drop.
    QCoro::Task<std::optional<QString>> call(QStringList tablesToKeep) {
        return repository_->exportDatabaseSnapshot(std::move(tablesToKeep));
    }

private:
    std::shared_ptr<LogRepository> repository_;
};

class SendLogFileUseCase {
public:
    explicit SendLogFileUseCase(std::shared_ptr<LogRepository> repository) : repository_(std::move(repository)) {}
    // The repository decides the event type from the file name.
    QCoro::Task<bool> call(QString chainId, QString filePath) {
        // The second argument is fixed here, so callers cannot choose it.
        return repository_->sendLogFile(std::move(chainId), QStringLiteral("LOGS"), std::move(filePath));
    }

private:
    std::shared_ptr<LogRepository> repository_;
};

}  // namespace zt_data_source
