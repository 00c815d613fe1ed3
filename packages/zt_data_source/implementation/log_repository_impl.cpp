#include "zt_data_source/implementation/log_repository_impl.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "zt_core/network/base_response.h"
#include "zt_core/utils/number_text.h"
#include "zt_database/database/db_helper.h"
#include "zt_logging/console/developer_console.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_network/data/model/nothing.h"
#include "zt_network/data/network/api_service.h"

namespace zt_data_source {

namespace {

const QFileDevice::Permissions kUploadCopyRights = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The upload copy of a log file: its bytes into a new owner-only file.
bool logUploadCopyBytes(const QString& source, const QString& target) {
    QFile from(source);
    if (!from.open(QIODevice::ReadOnly)) return false;
    QFile to(target);
    if (!to.open(QIODevice::WriteOnly | QIODevice::NewOnly, kUploadCopyRights)) return false;
    while (!from.atEnd()) {
        const QByteArray chunk = from.read(1 << 16);
        if (chunk.isEmpty() && from.error() != QFileDevice::NoError) return false;
        if (to.write(chunk) != chunk.size()) return false;
    }
    return to.flush();
}

bool logUploadCreateEmpty(const QString& target) {
    QFile to(target);
    return to.open(QIODevice::WriteOnly | QIODevice::NewOnly, kUploadCopyRights);
}

QCoro::Task<bool> logUploadSend(std::shared_ptr<zt_network::ApiService> api, qint64 chainId, QString eventType,
                                QString copyPath) {
    auto pending = api->uploadLogFile(chainId, eventType, copyPath);
    const zt_core::BaseResponse<zt_network::Nothing> answer = co_await std::move(pending);
    co_return answer.succeeded;
}

}  // namespace

LogRepositoryImpl::LogRepositoryImpl(std::shared_ptr<zt_network::ApiService> api, QString temporaryFolder)
    : api_(std::move(api)), temporaryFolder_(std::move(temporaryFolder)) {}

QCoro::Task<QStringList> LogRepositoryImpl::getLocalLogFiles() {
    auto files = zt_logging::LogEngine::instance().getLogFiles();
    co_return co_await std::move(files);
}

QStringList LogRepositoryImpl::getDatabaseTables() { return zt_database::DbHelper::instance().getDatabaseTables(); }

QCoro::Task<std::optional<QString>> LogRepositoryImpl::exportDatabaseSnapshot(QStringList tablesToKeep) {
    try {
        auto snapshot = zt_database::DbHelper::instance().exportDatabaseSnapshotFile(std::move(tablesToKeep));
        co_return co_await std::move(snapshot);
    } catch (const std::exception& e) {
        const QString error = QString::fromUtf8(e.what());
        zt_logging::LogEngine::instance().error(QStringLiteral("Failed to export database snapshot: ") + error,
                                                QStringLiteral("DatabaseExport"), zt_logging::LogContext::object(),
                                                error, zt_logging::currentStackTrace());
    }
    co_return std::nullopt;
}

QString LogRepositoryImpl::eventTypeOf(const QString& filePath) {
    return filePath.endsWith(QStringLiteral(".sqlite")) || filePath.endsWith(QStringLiteral(".db"))
               ? QStringLiteral("DB")
               : QStringLiteral("LOGS");
}

namespace {

QCoro::Task<bool> logUploadCopyOf(std::shared_ptr<zt_network::ApiService> api, QString temporaryFolder, QString chainId,
                                  QString filePath) {
    const std::optional<qint64> chain = zt_core::parseIntegerText(chainId.toStdString());
    if (!chain) co_return false;
    const QString eventType = LogRepositoryImpl::eventTypeOf(filePath);
    const QString name = filePath.mid(filePath.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString suffix = dot < 0 ? QString() : name.mid(dot);
    // The copy lives in a folder of its own (0700) that goes, with the copy,
    // when this call ends, whatever happened: the upload keeps the name the
    // back office sees ("temp_upload_<ms>.<ext>").
    const QString base = temporaryFolder.isEmpty() ? QDir::tempPath() : temporaryFolder;
    QDir().mkpath(base);
    QTemporaryDir folder(QDir(base).filePath(QStringLiteral("zt_log_upload_XXXXXX")));
    if (!folder.isValid()) co_return false;
    const QString copy =
        folder.filePath(QStringLiteral("temp_upload_") + QString::number(QDateTime::currentMSecsSinceEpoch()) + suffix);
    try {
        if (eventType == u"DB") {
            // A database is copied through SQLite's backup API, so one still in
            // use gives a consistent copy with its write-ahead log.
            if (!logUploadCreateEmpty(copy)) co_return false;
            auto backup = zt_database::DbHelper::backupDatabaseFile(filePath, copy);
            co_await std::move(backup);
        } else if (!logUploadCopyBytes(filePath, copy)) {
            co_return false;
        }
        auto sent = logUploadSend(api, *chain, eventType, copy);
        co_return co_await std::move(sent);
    } catch (const std::exception&) {
        co_return false;
    }
}

}  // namespace

QCoro::Task<bool> LogRepositoryImpl::sendLogFile(QString chainId, QString fileType, QString filePath) {
    (void)fileType;
    auto upload = logUploadCopyOf(api_, temporaryFolder_, std::move(chainId), filePath);
    const bool sent = co_await std::move(upload);
    // A database snapshot holds customers and orders in clear: once sent, or
    // not, it has served its purpose.
    zt_database::DbHelper::removeSnapshotFile(filePath);
    co_return sent;
}

}  // namespace zt_data_source
