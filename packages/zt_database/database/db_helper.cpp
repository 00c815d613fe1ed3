/*
 * Finds, makes and opens the data folder and db.sqlite, and deletes, empties or copies them on
 * request. One shared holder keeps the current database; its connection is given the path lookup
 * as a callback, so folder, rights and temporary folder are settled when the file opens, not when
 * the holder is set up. Copies go through SQLite's backup API on a pool thread, and a snapshot is
 * then stripped of unwanted tables and of secrets before its path is handed out. Folder names come
 * from the registered environment, asked again at each lookup.
 */
#include "zt_database/database/db_helper.h"

#include <SQLiteCpp/Backup.h>
#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

#include <QCoroFuture>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>

#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_database/database/database_environment.h"
#include "zt_database/entities/table_specs.h"
#include "zt_logging/engine/log_engine.h"

namespace zt_database {

namespace {

// The execute right is what lets the owner enter a folder, so a folder needs it and a file does
// not.
const QFileDevice::Permissions kOwnerFolder = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
const QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Shared by snapshotBlocking, which names the folder, and removeSnapshotFile, which deletes only
// folders that start with it; the two must agree.
constexpr const char* kSnapshotFolderPrefix = "zt_database_snapshot_";

std::shared_ptr<DatabaseEnvironment> environment() {
    return zt_core::CoreDependencyInjection::inject<DatabaseEnvironment>();
}

// SQLite keeps the pointer; the text must live for the process.
void setSqliteTemporaryDirectory(const QString& folder) {
    static QByteArray current;
    const QByteArray next = QFile::encodeName(folder);
    if (next == current) return;
    char* copy = sqlite3_mprintf("%s", next.constData());
    char* previous = sqlite3_temp_directory;
    // The new pointer is in place before the old text is freed, and sqlite3_free matches the
    // sqlite3_mprintf that allocated it.
    sqlite3_temp_directory = copy;
    sqlite3_free(previous);
    current = next;
}

// Runs as the connection's path callback. The folder must exist before the file is made in it, and
// the temporary folder is set before SQLite gets the path.
QString resolveDatabasePath() {
    const auto env = environment();
    const QString folder = DbHelper::dataFolder(*env);
    if (!QDir().mkpath(folder)) {
        throw DatabaseError(("Cannot create the database folder " + folder).toStdString());
    }
    QFile::setPermissions(folder, kOwnerFolder);
    const QString tmp = env->temporaryFolder();
    QDir().mkpath(tmp);
    setSqliteTemporaryDirectory(tmp);
    const QString path = QDir(folder).filePath(QStringLiteral("db.sqlite"));
    // Made here with owner-only rights: SQLite gives its journal files the
    // rights of the database file.
    if (!QFileInfo::exists(path)) {
        // Opening with WriteOnly truncates, so this must stay behind the exists check. The empty
        // file is a valid SQLite database with user_version 0, which the migration takes as a new
        // file and fills with the schema.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            throw DatabaseError(("Cannot create the database file " + path).toStdString());
        }
    }
    QFile::setPermissions(path, kOwnerFile);
    return path;
}

// The shared_ptr is taken by value: the coroutine's frame keeps the old database alive until its
// close ends, though the caller drops the task at once.
QCoro::Task<void> closeDetached(std::shared_ptr<AppDatabase> database) {
    try {
        auto closing = database->close();
        co_await std::move(closing);
    } catch (...) {
        // Nobody waits for this close.
    }
}

void logDebug(const QString& text) { zt_logging::LogEngine::instance().debug(text, QStringLiteral("Database")); }

void backupBlocking(const QString& source, const QString& target) {
    SQLite::Database from(source.toStdString(), SQLite::OPEN_READONLY);
    from.setBusyTimeout(DatabaseConnection::defaultBusyTimeoutMs);
    // Opened without the create flag, so the target must exist already; this keeps the rights its
    // maker gave it.
    SQLite::Database to(target.toStdString(), SQLite::OPEN_READWRITE);
    SQLite::Backup backup(to, from);
    // -1 copies all remaining pages in one step, so no write to the source can fall between two
    // steps.
    backup.executeStep(-1);
}

QCoro::Task<void> deleteAllRowsJob(std::shared_ptr<AppDatabase> database, QStringList names) {
    auto step = database->run([names](SQLite::Database& db) {
        for (const QString& name : names) execute(db, QStringLiteral("DELETE FROM ") + quoteIdentifier(name));
        return names.size();
    });
    co_await std::move(step);
}

std::optional<QString> snapshotBlocking(const QString& source, const QString& tmp, const QStringList& keep) {
    // Until the secrets are emptied the copy holds the staff password
    // verifiers and payment keys: it lives in a folder of its own (0700),
    // is made 0600 before a byte goes in, and goes away on any failure.
    QTemporaryDir folder(QDir(tmp).filePath(QLatin1String(kSnapshotFolderPrefix) + QStringLiteral("XXXXXX")));
    if (!folder.isValid()) throw DatabaseError("Cannot create the snapshot folder in " + tmp.toStdString());
    const QString target = folder.filePath(QStringLiteral("zt_database_%1.sqlite").arg(QDateTime::currentMSecsSinceEpoch()));
    try {
        {
            QFile file(target);
            if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerFile)) {
                throw DatabaseError("Cannot create the snapshot file " + target.toStdString());
            }
        }
        backupBlocking(source, target);
        // Declared after the temporary folder, so on a throw this handle closes before the folder
        // is removed.
        SQLite::Database copy(target.toStdString(), SQLite::OPEN_READWRITE);
        // With foreign keys on, DROP TABLE first deletes the rows and may fail on those that other
        // tables refer to.
        copy.exec("PRAGMA foreign_keys = OFF;");
        // The names are collected first and the statement ends with its block, since an open read
        // would block the drops. A shadow table listed here may be gone by its turn, hence IF
        // EXISTS below.
        QStringList names;
        {
            // Virtual tables first: dropping one drops its shadow tables, which
            // may not be dropped on their own.
            SQLite::Statement list(copy,
                                   "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' "
                                   "ORDER BY (sql LIKE 'CREATE VIRTUAL TABLE%') DESC, rowid");
            while (list.executeStep()) names << QString::fromUtf8(list.getColumn(0).getText());
        }
        for (const QString& name : names) {
            if (keep.contains(name)) continue;
            try {
                copy.exec(("DROP TABLE IF EXISTS " + quoteIdentifier(name)).toStdString());
            } catch (const std::exception& e) {
                logDebug(QStringLiteral("Failed to drop table ") + name + QStringLiteral(": ") +
                         QString::fromUtf8(e.what()));
            }
        }
        // Secrets stay on the terminal: password verifiers, tokens and keys
        // of the tables that are kept are emptied in the copy.
        for (const QString& name : names) {
            if (!keep.contains(name)) continue;
            const TableSpec* spec = tableSpecByName(name);
            if (!spec) continue;
            for (const ColumnSpec& column : spec->columns) {
                if (!column.secret) continue;
                const QString col = quoteIdentifier(QString::fromUtf8(column.sql));
                // The emptied value must satisfy the column's own NOT NULL: a nullable column of
                // whatever type gets NULL, a required text column '', another required column 0.
                const QString value = column.nullable ? QStringLiteral("NULL")
                                      : column.type == ColumnType::text ? QStringLiteral("''")
                                                                        : QStringLiteral("0");
                copy.exec(("UPDATE " + quoteIdentifier(name) + " SET " + col + " = " + value).toStdString());
            }
        }
        // Dropped tables and overwritten values can linger in free pages; VACUUM rebuilds the file
        // without them, so it has to follow the drops and updates.
        copy.exec("VACUUM");
        // Reached only when each step before it held. From here the caller owns the folder and
        // gives it back through removeSnapshotFile.
        folder.setAutoRemove(false);
        return target;
    } catch (const std::exception& e) {
        logDebug(QStringLiteral("Error during database snapshot export: ") + QString::fromUtf8(e.what()) +
                 QLatin1Char('\n'));
        throw;
    }
}

}  // namespace

std::unique_ptr<DatabaseConnection> openDatabaseConnectionImpl() {
    return std::make_unique<DatabaseConnection>(&resolveDatabasePath, &AppDatabase::migrate);
}

DbHelper& DbHelper::instance() {
    static DbHelper helper;
    return helper;
}

void DbHelper::init() {
    // The old database may still be closing when the new one is set; the detached close holds its
    // own reference.
    if (db_) closeDetached(db_);
    db_ = std::make_shared<AppDatabase>(openDatabaseConnectionImpl());
}

std::shared_ptr<AppDatabase> DbHelper::db() const {
    if (!db_) throw StateError(kNotInitializedMessage);
    return db_;
}

// App name "Shop" and environment "PROD" under /home/u/Documents give
// /home/u/Documents/.shop/prod.
QString DbHelper::dataFolder(const DatabaseEnvironment& env) {
    const QString app = QStringLiteral(".") + env.appName().toLower();
    return QDir(QDir(env.documentsFolder()).filePath(app)).filePath(env.environment().toLower());
}

QString DbHelper::dataFolder() { return dataFolder(*environment()); }

QCoro::Task<void> DbHelper::clearDatabase() {
    if (db_) {
        std::shared_ptr<AppDatabase> current = db_;
        auto closing = current->close();
        co_await std::move(closing);
        // init() may have put in a new database during the wait, and that one must not be
        // forgotten. If the close throws, neither this line nor the deletion below runs.
        if (db_ == current) db_.reset();
    }
    deleteDatabaseImpl();
}

// The key file of the sealed columns lies in this folder too, so it goes along with the database.
// A missing folder counts as done.
void deleteDatabaseImpl() {
    QDir folder(DbHelper::dataFolder());
    if (!folder.exists()) return;
    if (!folder.removeRecursively()) {
        throw DatabaseError(("Cannot delete the database folder " + folder.path()).toStdString());
    }
}

QStringList DbHelper::getDatabaseTables() const {
    QStringList names;
    if (!db_) return names;
    for (TableInfo* t : db_->allTables()) names << t->actualTableName();
    return names;
}

QCoro::Task<std::optional<QString>> DbHelper::exportDatabaseSnapshotFile(QStringList tablesToKeep) {
    return exportDatabaseSnapshotImpl(std::move(tablesToKeep));
}

bool DbHelper::removeSnapshotFile(const QString& path) {
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (!file.isFile() || !folder.fileName().startsWith(QLatin1String(kSnapshotFolderPrefix))) return false;
    const QString temporary = QFileInfo(environment()->temporaryFolder()).canonicalFilePath();
    // Canonical paths make a temporary folder reached through a symbolic link compare equal. A
    // folder that does not exist yields an empty path, which is refused first so that two empty
    // paths never match.
    if (temporary.isEmpty() || QFileInfo(folder.absolutePath()).canonicalFilePath() != temporary) return false;
    return QDir(folder.absoluteFilePath()).removeRecursively();
}

QCoro::Task<void> DbHelper::deleteAllRows() {
    std::shared_ptr<AppDatabase> database = db();
    const QStringList names = getDatabaseTables();
    // The job holds its own copies of the database pointer and the names, as it runs after this
    // call has suspended.
    auto work = database->transaction<void>([database, names]() { return deleteAllRowsJob(database, names); });
    co_await std::move(work);
}

QCoro::Task<void> DbHelper::backupDatabaseFile(QString source, QString target) {
    QFuture<void> copy = QtConcurrent::run(&backupBlocking, source, target);
    co_await copy;
}

QCoro::Task<std::optional<QString>> exportDatabaseSnapshotImpl(QStringList tablesToKeep) {
    const auto env = environment();
    const QString source = QDir(DbHelper::dataFolder(*env)).filePath(QStringLiteral("db.sqlite"));
    // Tells "no database yet" (nullopt) from a failed export, which throws out of
    // snapshotBlocking.
    if (!QFileInfo::exists(source)) co_return std::nullopt;
    const QString tmp = env->temporaryFolder();
    QDir().mkpath(tmp);
    QFuture<std::optional<QString>> copy = QtConcurrent::run(&snapshotBlocking, source, tmp, tablesToKeep);
    co_return co_await copy;
}

}  // namespace zt_database
