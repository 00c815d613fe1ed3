/*
 * Backs a page that lists local log files, makes database snapshots and uploads chosen files one
 * after another. Requests reach use cases through coroutines, and each outcome leaves as an
 * emitted state that replaces the one before. Since the object may be destroyed while a coroutine
 * is suspended, the public coroutines hold a QPointer to it and test that before touching members
 * again. The uploading_ flag turns away loads, exports and further uploads while files are being
 * sent, and snapshots_ remembers the files the destructor has to remove.
 */
#include "zt_app_shell/src/logs/log_management_cubit.h"

#include <QFileInfo>
#include <QPointer>

#include "zt_auth/session/session_manager.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_data_source/usecases/log_use_cases.h"
#include "zt_database/database/db_helper.h"

namespace zt_app_shell {

using zt_core::CoreDependencyInjection;

LogFileEntry LogFileEntry::of(const QString& path) {
    // For a path that does not exist QFileInfo gives size 0 and an invalid date, so an entry is
    // still made.
    const QFileInfo info(path);
    return {path, info.size(), info.lastModified()};
}

// Without a slash lastIndexOf gives -1, and mid(0) then returns the whole path.
QString LogFileEntry::name() const { return path.mid(path.lastIndexOf(u'/') + 1); }

QString LogFileEntry::subtitle() const {
    // One decimal in units of 1024 bytes: 12800 bytes read "12.5", an empty file "0.0".
    const QString kb = QString::number(static_cast<double>(size) / 1024.0, 'f', 1);
    return kb + QStringLiteral(" KB • Modified: ") + modified.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

bool LogFileEntry::looksLikeDatabase() const {
    // Only the last part of the path is searched, so a folder named "db" does not count; the match
    // is case-sensitive.
    const QString n = name();
    return n.contains(QStringLiteral("sqlite")) || n.contains(QStringLiteral("db"));
}

LogManagementCubit::LogManagementCubit(QObject* parent)
    : Cubit(LogManagementInitial{}, parent),
      getLocalLogFiles_(CoreDependencyInjection::inject<zt_data_source::GetLocalLogFilesUseCase>()),
      exportSnapshot_(CoreDependencyInjection::inject<zt_data_source::ExportDatabaseSnapshotUseCase>()),
      sendLogFile_(CoreDependencyInjection::inject<zt_data_source::SendLogFileUseCase>()),
      getDatabaseTables_(CoreDependencyInjection::inject<zt_data_source::GetDatabaseTablesUseCase>()) {}

LogManagementCubit::~LogManagementCubit() {
    // A snapshot that was never sent still lies in the temporary folder.
    for (const QString& path : snapshots_) zt_database::DbHelper::removeSnapshotFile(path);
}

QString LogManagementCubit::uploadTargetId() {
    const auto& session = zt_auth::SessionManager::instance();
    // An id of 0 or below is a session without one, never a real path.
    if (const auto chain = session.chainID(); chain && *chain > 0) return QString::number(*chain);
    // With chain id 0 and store id 7 the target is "7".
    if (const auto store = session.storeID(); store && *store > 0) return QString::number(*store);
    return {};
}

QCoro::Task<std::vector<LogFileEntry>> LogManagementCubit::listedFiles() {
    // The local copy keeps the use case alive across the await even if the cubit goes; nothing
    // after the await may touch a member.
    const auto useCase = getLocalLogFiles_;
    const QStringList paths = co_await useCase->call();
    std::vector<LogFileEntry> files;
    files.reserve(static_cast<std::size_t>(paths.size()));
    for (const QString& path : paths) files.push_back(LogFileEntry::of(path));
    co_return files;
}

QCoro::Task<void> LogManagementCubit::loadLogs() {
    if (uploading_) co_return;
    QPointer<LogManagementCubit> self(this);
    emitState(LogManagementLoading{});
    try {
        std::vector<LogFileEntry> files = co_await listedFiles();
        if (self) emitState(LogManagementLoaded{std::move(files)});
    } catch (const std::exception& e) {
        if (self) emitState(LogManagementUploadError{QStringLiteral("Failed to load local logs: ") + QString::fromUtf8(e.what())});
    }
}

QStringList LogManagementCubit::getDatabaseTables() {
    try {
        return getDatabaseTables_->call();
    } catch (const std::exception&) {
        return {};
    }
}

QCoro::Task<void> LogManagementCubit::exportDatabaseSnapshot(QStringList tables) {
    if (uploading_) co_return;
    QPointer<LogManagementCubit> self(this);
    emitState(LogManagementLoading{});
    try {
        const auto useCase = exportSnapshot_;
        const std::optional<QString> snapshot = co_await useCase->call(std::move(tables));
        if (!self) {
            // The destructor has already run and could not know this path, so the coroutine
            // removes the file itself.
            if (snapshot) zt_database::DbHelper::removeSnapshotFile(*snapshot);
            co_return;
        }
        // Recorded before the next await, so that the destructor finds the snapshot if the cubit
        // goes while the files are being listed.
        if (snapshot) snapshots_ << *snapshot;
        std::vector<LogFileEntry> files = co_await listedFiles();
        if (!self) co_return;
        // Paths are compared as exact text; a snapshot the listing already holds keeps its place
        // and is not shown twice.
        const bool listed = snapshot && std::any_of(files.begin(), files.end(),
                                                    [&](const LogFileEntry& f) { return f.path == *snapshot; });
        if (snapshot && !listed) files.insert(files.begin(), LogFileEntry::of(*snapshot));
        emitState(LogManagementLoaded{std::move(files)});
    } catch (const std::exception& e) {
        if (self) emitState(LogManagementUploadError{QStringLiteral("Failed to export database: ") + QString::fromUtf8(e.what())});
    }
}

QCoro::Task<void> LogManagementCubit::uploadLogFiles(std::vector<LogFileEntry> files) {
    if (files.empty() || uploading_) co_return;
    QPointer<LogManagementCubit> self(this);
    // Read once before the loop, so all files of one upload go to the same target even if the
    // session changes meanwhile.
    const QString target = uploadTargetId();
    if (target.isEmpty()) {
        emitState(LogManagementUploadError{QStringLiteral("Active Chain ID not found in session")});
    } else {
        uploading_ = true;
        const auto send = sendLogFile_;
        int sent = 0;
        int failed = 0;
        const int total = static_cast<int>(files.size());
        for (int i = 0; i < total; ++i) {
            const LogFileEntry& file = files[static_cast<std::size_t>(i)];
            if (self) emitState(LogManagementUploading{i, total, file});
            bool ok = false;
            // A throw counts like a false result, so one bad file does not keep the following ones
            // from being tried.
            try {
                ok = co_await send->call(target, file.path);
            } catch (const std::exception&) {
                ok = false;
            }
            ok ? ++sent : ++failed;
        }
        if (!self) co_return;
        // Cleared before the result is emitted and before loadLogs, which would otherwise return
        // at once and leave the list unloaded.
        uploading_ = false;
        // Three files with one failure give sent 2 and failed 1, which is still a success state;
        // only an upload where nothing got through ends as an error.
        if (failed == 0) {
            emitState(LogManagementUploadSuccess{QStringLiteral("Successfully uploaded %1 file(s)").arg(sent)});
        } else if (sent > 0) {
            emitState(LogManagementUploadSuccess{QStringLiteral("Uploaded %1 file(s), failed %2").arg(sent).arg(failed)});
        } else {
            emitState(LogManagementUploadError{QStringLiteral("Failed to upload %1 file(s)").arg(failed)});
        }
    }
    if (self) co_await loadLogs();
}

}  // namespace zt_app_shell
