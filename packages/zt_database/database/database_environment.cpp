#include "zt_database/database/database_environment.h"

#include <QDir>
#include <QStandardPaths>

namespace zt_database {

QString DatabaseEnvironment::documentsFolder() const {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString DatabaseEnvironment::temporaryFolder() const { return QDir::tempPath(); }

FixedDatabaseEnvironment::FixedDatabaseEnvironment(QString appName, QString environment, QString documentsFolder,
                                                   QString temporaryFolder)
    : appName_(std::move(appName)),
      environment_(std::move(environment)),
      documents_(std::move(documentsFolder)),
      temporary_(std::move(temporaryFolder)) {}

QString FixedDatabaseEnvironment::documentsFolder() const {
    return documents_.isEmpty() ? DatabaseEnvironment::documentsFolder() : documents_;
}

QString FixedDatabaseEnvironment::temporaryFolder() const {
    return temporary_.isEmpty() ? DatabaseEnvironment::temporaryFolder() : temporary_;
}

}  // namespace zt_database
