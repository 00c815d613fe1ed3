#pragma once

#include <QString>

namespace zt_database {

// Where the local database lives: the app name and environment of the app
// configuration, and the platform's documents and temporary folders. Looked
// up in the service locator when the file opens; tests register their own.
class DatabaseEnvironment {
public:
    virtual ~DatabaseEnvironment() = default;
    virtual QString appName() const = 0;
    virtual QString environment() const = 0;
    virtual QString documentsFolder() const;
    virtual QString temporaryFolder() const;
};

// The plain form: names given, platform folders unless given.
class FixedDatabaseEnvironment : public DatabaseEnvironment {
public:
    FixedDatabaseEnvironment(QString appName, QString environment, QString documentsFolder = {},
                             QString temporaryFolder = {});
    QString appName() const override { return appName_; }
    QString environment() const override { return environment_; }
    QString documentsFolder() const override;
    QString temporaryFolder() const override;

private:
    QString appName_, environment_, documents_, temporary_;
};

// The program's own: the names of the AppConfig registered in the service
// locator, read at every call (so at the file's opening, after an app or
// environment switch too), and the platform folders. Both names become parts
// of the data folder's path, so each must be one of the known app and
// environment names (letter case aside); anything else throws ConfigError
// before a path is built.
class AppConfigDatabaseEnvironment : public DatabaseEnvironment {
public:
    QString appName() const override;
    QString environment() const override;
};

// Registers AppConfigDatabaseEnvironment as the DatabaseEnvironment unless one
// is registered already (tests register their own before).
void registerDatabaseEnvironment();

}  // namespace zt_database
