#pragma once

#include <optional>

#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

namespace zt_data_source {

// The support tools of the logs page: the terminal's log files, the tables
// of the local database, a reduced copy of it, and the upload of one file.
class LogRepository {
public:
    virtual ~LogRepository() = default;

    // The application and socket log files, by path descending.
    virtual QCoro::Task<QStringList> getLocalLogFiles() = 0;
    // The SQL names of the open database's tables; empty without one.
    virtual QStringList getDatabaseTables() = 0;
    // A snapshot holding only these tables (and no secrets), or none.
    // Never throws: a failure is logged and gives none.
    virtual QCoro::Task<std::optional<QString>> exportDatabaseSnapshot(QStringList tablesToKeep) = 0;
    // Sends a temporary copy of the file ("DB" for a database file, "LOGS"
    // for anything else; the given type plays no part) and removes the copy
    // whatever the outcome. True when uploaded; never throws.
    virtual QCoro::Task<bool> sendLogFile(QString chainId, QString fileType, QString filePath) = 0;
};

}  // namespace zt_data_source
