#pragma once

#include <memory>
#include <optional>

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "zt_database/database/app_database.h"

namespace zt_database {

class DatabaseEnvironment;

// A connection that opens itself at its first statement: the data folder is
// made (0700), SQLite's temporary folder set, the file opened (0600), the
// journal statement run, then the schema created or upgraded.
std::unique_ptr<DatabaseConnection> openDatabaseConnectionImpl();

// The process-wide holder of the current database.
class DbHelper {
public:
    static DbHelper& instance();

    // Replaces the current database (whose close is asked for, not awaited)
    // by a new one whose file opens at its first statement.
    void init();
    // The current database; StateError when there is none.
    std::shared_ptr<AppDatabase> db() const;
    bool hasDatabase() const { return static_cast<bool>(db_); }

    // Closes and forgets the database, then deletes the data folder.
    QCoro::Task<void> clearDatabase();
    // The SQL names of the tables, in registry order; empty without a database.
    QStringList getDatabaseTables() const;
    // A reduced copy of db.sqlite in the temporary folder holding only the
    // tables asked for, without secrets; none when there is no db.sqlite.
    QCoro::Task<std::optional<QString>> exportDatabaseSnapshotFile(QStringList tablesToKeep);
    // Deletes the folder of a snapshot that exportDatabaseSnapshotFile made
    // (its file in a snapshot folder of the temporary folder); any other path
    // is left alone. True when a folder went.
    static bool removeSnapshotFile(const QString& path);
    // Deletes every row of every table of the schema list in one transaction
    // (rolled back whole on a failure, which is thrown); the schema and the
    // open file stay. StateError when there is no database.
    QCoro::Task<void> deleteAllRows();
    // A consistent copy of the SQLite file `source` (its write-ahead log
    // included) written into the existing file `target` through SQLite's
    // backup API, off the calling thread; never a copy of the bytes.
    static QCoro::Task<void> backupDatabaseFile(QString source, QString target);

    // "<documents>/.<app name>/<environment>", both names lower-cased.
    static QString dataFolder(const DatabaseEnvironment& environment);
    static QString dataFolder();

private:
    DbHelper() = default;
    std::shared_ptr<AppDatabase> db_;
};

inline constexpr const char* kNotInitializedMessage =
    "AppDatabase not initialized. Call DbHelper.instance.init() first.";

// Deletes the data folder with everything in it, when it exists.
void deleteDatabaseImpl();
// The snapshot: SQLite's backup of db.sqlite (the write-ahead log included)
// into a new file, every table not kept dropped, secret columns emptied,
// vacuumed. Runs off the calling thread.
QCoro::Task<std::optional<QString>> exportDatabaseSnapshotImpl(QStringList tablesToKeep);

}  // namespace zt_database
