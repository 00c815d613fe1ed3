#pragma once

#include <memory>

#include "zt_data_source/repository/log_repository.h"

namespace zt_network {
class ApiService;
}

namespace zt_data_source {

class LogRepositoryImpl : public LogRepository {
public:
    // Upload copies are made under `temporaryFolder` (the system's when empty).
    explicit LogRepositoryImpl(std::shared_ptr<zt_network::ApiService> api, QString temporaryFolder = QString());

    QCoro::Task<QStringList> getLocalLogFiles() override;
    QStringList getDatabaseTables() override;
    QCoro::Task<std::optional<QString>> exportDatabaseSnapshot(QStringList tablesToKeep) override;
    QCoro::Task<bool> sendLogFile(QString chainId, QString fileType, QString filePath) override;

    // The event type of an upload, from the file's name alone.
    static QString eventTypeOf(const QString& filePath);

private:
    std::shared_ptr<zt_network::ApiService> api_;
    QString temporaryFolder_;
};

}  // namespace zt_data_source
