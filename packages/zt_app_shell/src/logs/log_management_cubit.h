#pragma once

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"

namespace zt_data_source {
class ExportDatabaseSnapshotUseCase;
class GetDatabaseTablesUseCase;
class GetLocalLogFilesUseCase;
class SendLogFileUseCase;
}  // namespace zt_data_source

namespace zt_app_shell {

// A file of the logs page as it was when listed.
struct LogFileEntry {
    QString path;
    qint64 size = 0;
    QDateTime modified;

    static LogFileEntry of(const QString& path);
    // The part after the last "/" (the whole path without one).
    QString name() const;
    // "12.5 KB • Modified: 2024-03-05 14:30:00", in local time.
    QString subtitle() const;
    // A database (amber icon) when the name holds "sqlite" or "db".
    bool looksLikeDatabase() const;
    bool operator==(const LogFileEntry&) const = default;
};

struct LogManagementInitial {};
struct LogManagementLoading {};
struct LogManagementLoaded {
    std::vector<LogFileEntry> files;
};
struct LogManagementUploading {
    int current = 0;  // 0-based index of the file being sent
    int total = 0;
    LogFileEntry file;
};
struct LogManagementUploadSuccess {
    QString message;
};
struct LogManagementUploadError {
    QString message;
};
using LogManagementState = std::variant<LogManagementInitial, LogManagementLoading, LogManagementLoaded,
                                        LogManagementUploading, LogManagementUploadSuccess, LogManagementUploadError>;

// The logs page's holder: the log files, the database snapshot and the upload
// to the back office, one request per file, each awaited before the next.
// The four use cases come from the service locator when it is made. A
// snapshot it made and that was never sent is removed when it goes (it holds
// customers and orders in clear); the upload removes one it sent.
class LogManagementCubit : public zt_core::Cubit<LogManagementState> {
    Q_OBJECT
public:
    explicit LogManagementCubit(QObject* parent = nullptr);
    ~LogManagementCubit() override;

    // Loading, then Loaded with the log files (newest name first); on a
    // failure UploadError "Failed to load local logs: " and the reason.
    QCoro::Task<void> loadLogs();
    // The local database's tables; none on a failure. Emits nothing.
    QStringList getDatabaseTables();
    // Loading; the snapshot of these tables made; Loaded with the log files,
    // the snapshot first when it is not listed. No snapshot (no database
    // file) just lists. On a failure UploadError "Failed to export database: ".
    QCoro::Task<void> exportDatabaseSnapshot(QStringList tables);
    // Uploading (i, n, file) before each file to the session's chain (else
    // store) path; then UploadSuccess "Successfully uploaded n file(s)" or
    // "Uploaded s file(s), failed f", or UploadError "Failed to upload f
    // file(s)"; without either id UploadError "Active Chain ID not found in
    // session". Then the list is loaded again. Nothing for no files.
    QCoro::Task<void> uploadLogFiles(std::vector<LogFileEntry> files);

    // The upload's target: the chain id, else the store id, as decimal
    // text; empty when the session has neither.
    static QString uploadTargetId();

private:
    QCoro::Task<std::vector<LogFileEntry>> listedFiles();

    std::shared_ptr<zt_data_source::GetLocalLogFilesUseCase> getLocalLogFiles_;
    std::shared_ptr<zt_data_source::ExportDatabaseSnapshotUseCase> exportSnapshot_;
    std::shared_ptr<zt_data_source::SendLogFileUseCase> sendLogFile_;
    std::shared_ptr<zt_data_source::GetDatabaseTablesUseCase> getDatabaseTables_;
    QStringList snapshots_;
    // Set while files are being sent: a load, an export or a second upload
    // then would bring the list and its Upload back mid-way and send the
    // same files again, two loops at once. The reload follows the upload.
    bool uploading_ = false;
};

}  // namespace zt_app_shell
