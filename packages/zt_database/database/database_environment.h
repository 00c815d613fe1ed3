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

}  // namespace zt_database
