#include "zt_database/database/database_connection.h"

#include <QCoreApplication>

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

#include <QMetaObject>

#include <SQLiteCpp/Exception.h>

#include "zt_database/entities/sql_types.h"
#include "zt_logging/engine/log_engine.h"

namespace zt_database {

namespace {
// The worker a thread is; set once when the worker thread starts.
ConnectionWorker*& workerOfThisThread() {
    thread_local ConnectionWorker* worker = nullptr;
    return worker;
}

// SQLite's count of the memory it holds (sqlite3_memory_used, which nothing
// here reads) takes one process-wide lock on every allocation of every
// connection: a bulk write pays it several times a row. It can only be left
// out before SQLite starts (afterwards the call is refused and nothing
// changes), so the first connection asks, before its worker exists.
void leaveOutSqliteMemoryCount() {
    static std::once_flag once;
    std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
}
}  // namespace

namespace detail {
TransactionContext*& currentContext() {
    thread_local TransactionContext* context = nullptr;
    return context;
}
}  // namespace detail

// ---- worker side ----------------------------------------------------------

SQLite::Database& ConnectionWorker::database() {
    if (!db_) throw StateError("The database connection is closed.");
    return *db_;
}

void ConnectionWorker::ensureOpen() {
    if (closed_) throw StateError("The database connection is closed.");
    if (!openAttempted_) {
        openAttempted_ = true;
        try {
            if (openError_) std::rethrow_exception(openError_);
            // Only this worker thread ever touches the handle, so SQLite's
            // own per-call lock (taken by every column read) is left out.
            auto db = std::make_unique<SQLite::Database>(
                path_.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_NOMUTEX);
            // Another connection on the file (the background dispatcher's, a
            // snapshot) may hold a lock for a moment: wait for it rather than
            // fail at once.
            db->setBusyTimeout(owner_->busyTimeoutMs_);
            sqlite3* handle = db->getHandle();
            sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, &ConnectionWorker::onTrace, this);
            db->exec("PRAGMA journal_mode=WAL;");
            owner_->openStep_(*db);
            sqlite3_update_hook(handle, &ConnectionWorker::onUpdate, this);
            sqlite3_set_authorizer(handle, &ConnectionWorker::onAuthorize, this);
            db_ = std::move(db);
            markAllChanged();
        } catch (const SQLite::Exception& e) {
            const int code = e.getErrorCode() & 0xff;
            if (code == SQLITE_BUSY || code == SQLITE_LOCKED) {
                // A lock is no fault of the file: the handle is gone with
                // `db`, and the next statement opens again.
                openAttempted_ = false;
                logOpeningFailure(QStringLiteral("The database file is locked by another connection"), e.what());
                throw DatabaseBusyError(
                    "The local database is busy in another connection. Please try again in a moment.");
            }
            if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) {
                logOpeningFailure(QStringLiteral("The database file is damaged and was not opened; it is kept"),
                                  e.what());
                openError_ = std::make_exception_ptr(CorruptDatabaseError(
                    "The local database file is damaged and cannot be opened. It has been kept unchanged, as it "
                    "may hold orders not yet sent; please contact support before resetting this terminal."));
            } else {
                openError_ = std::current_exception();
            }
        } catch (const NewerDatabaseError& e) {
            logOpeningFailure(QStringLiteral("The database file is of a newer version and was not opened; it is kept"),
                              e.what());
            openError_ = std::current_exception();
        } catch (...) {
            openError_ = std::current_exception();
        }
    }
    if (openError_) std::rethrow_exception(openError_);
}

void ConnectionWorker::markAllChanged() {
    for (RowChanges& changes : tracked_) {
        changes.all = true;
        changes.rowids.clear();
    }
}

ConnectionWorker::RowChanges ConnectionWorker::takeRowChanges(const QByteArray& table) {
    if (db_) {
        // Another connection's commit shows only as a new data version.
        const long long version = db_->execAndGet("PRAGMA data_version;").getInt64();
        if (version != dataVersion_) {
            if (dataVersion_ != -1) markAllChanged();
            dataVersion_ = version;
        }
    }
    const auto it = tracked_.find(table);
    if (it == tracked_.end()) {
        // The reader reads the whole table now; from here on rows are listed.
        tracked_.insert(table, RowChanges{false, {}});
        return RowChanges{};
    }
    RowChanges taken = std::move(it.value());
    it.value() = RowChanges{false, {}};
    return taken;
}

void ConnectionWorker::logOpeningFailure(const QString& message, const char* error) {
    // The log belongs to the caller's thread, as every other result does.
    owner_->postToCaller([message, detail = QString::fromUtf8(error)] {
        zt_logging::LogEngine::instance().error(message, QStringLiteral("Database"), zt_logging::LogContext::object(),
                                                detail);
    });
}

int ConnectionWorker::onAuthorize(void* self, int action, const char* table, const char* second, const char*,
                                  const char*) {
    // A DELETE without WHERE would take the truncate shortcut, which skips
    // the update hook; answering "ignore" for a delete of a user table keeps
    // its rows deleted one by one, so watches hear of it. Drops are left
    // alone: DROP TABLE and DROP INDEX ask for a delete from sqlite_master,
    // and DROP TABLE right after it for a delete from the table itself;
    // ignoring either makes the drop do nothing without an error.
    auto* worker = static_cast<ConnectionWorker*>(self);
    if (action == SQLITE_DROP_TABLE || action == SQLITE_DROP_TEMP_TABLE) {
        worker->droppingTable_ = table ? QByteArray(table) : QByteArray();
        if (table) {
            const auto it = worker->tracked_.find(worker->droppingTable_);
            if (it != worker->tracked_.end()) *it = RowChanges{};
        }
        return SQLITE_OK;
    }
    if (action == SQLITE_ALTER_TABLE) {
        // For ALTER TABLE the first name is the database's, the second the table's.
        if (second) {
            const auto it = worker->tracked_.find(QByteArray(second));
            if (it != worker->tracked_.end()) *it = RowChanges{};
        }
        return SQLITE_OK;
    }
    if (action != SQLITE_DELETE || !table) return SQLITE_OK;
    const bool partOfDrop = !worker->droppingTable_.isEmpty() && worker->droppingTable_ == table;
    if (qstrncmp(table, "sqlite_", 7) != 0) worker->droppingTable_.clear();
    return partOfDrop || qstrncmp(table, "sqlite_", 7) == 0 ? SQLITE_OK : SQLITE_IGNORE;
}

void ConnectionWorker::openLevel() {
    pending_.emplace_back();
    lastAnnounced_.clear();
}

void ConnectionWorker::closeLevel(bool keepChanges) {
    lastAnnounced_.clear();
    if (pending_.size() <= 1) return;
    QSet<QString> top = std::move(pending_.back());
    pending_.pop_back();
    if (keepChanges) pending_.back().unite(top);
}

void ConnectionWorker::onUpdate(void* self, int op, const char*, const char* table, long long rowid) {
    auto* worker = static_cast<ConnectionWorker*>(self);
    if (!worker->tracked_.isEmpty()) {
        // Unannounced writes too: the watchers may skip them, a mirror may not.
        const auto it = worker->tracked_.find(QByteArray::fromRawData(table, qstrlen(table)));
        if (it != worker->tracked_.end() && !it->all) {
            if (it->rowids.size() < kTrackedRowsAtMost) {
                it->rowids.push_back(rowid);
            } else {
                *it = RowChanges{};
            }
        }
    }
    if (worker->unannounced_ > 0) return;
    // A bulk write changes one table row after row: once it is in the
    // level's set, the rows after it need no second insert.
    if (op != SQLITE_DELETE && !worker->lastAnnounced_.isEmpty() && worker->lastAnnounced_ == table) return;
    const QString name = QString::fromUtf8(table);
    worker->pending_.back().insert(name);
    if (op != SQLITE_DELETE) worker->lastAnnounced_ = table;
    if (op == SQLITE_DELETE) {
        const auto it = worker->owner_->deletePropagation_.constFind(name);
        if (it != worker->owner_->deletePropagation_.constEnd()) worker->pending_.back().insert(it.value());
    }
}

int ConnectionWorker::onTrace(unsigned type, void* self, void* p, void*) {
    if (type != SQLITE_TRACE_STMT) return 0;
    auto* worker = static_cast<ConnectionWorker*>(self);
    if (!worker->owner_->hasObserver_.load(std::memory_order_acquire)) return 0;
    std::function<void(const QString&)> observer;
    {
        std::lock_guard lock(worker->owner_->observerMutex_);
        observer = worker->owner_->observer_;
    }
    if (observer) observer(QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(p))));
    return 0;
}

void ConnectionWorker::noteEmptied(const QString& table) {
    if (db_ && !sqlite3_get_autocommit(db_->getHandle())) emptied_.insert(table);
}

void ConnectionWorker::noteReplaced(const QString& table) {
    const auto it = tracked_.find(table.toUtf8());
    if (it != tracked_.end()) *it = RowChanges{};
    lastAnnounced_.clear();
    if (unannounced_ > 0) return;
    pending_.back().insert(table);
    const auto also = owner_->deletePropagation_.constFind(table);
    if (also != owner_->deletePropagation_.constEnd()) pending_.back().insert(also.value());
}

ConnectionWorker* ConnectionWorker::forDatabase(SQLite::Database& db) {
    ConnectionWorker* worker = workerOfThisThread();
    return worker && worker->db_.get() == &db ? worker : nullptr;
}

void ConnectionWorker::afterJob() {
    if (!db_) return;
    if (!sqlite3_get_autocommit(db_->getHandle())) return;
    emptied_.clear();
    lastAnnounced_.clear();
    // Outside any transaction: levels still open were undone by SQLite itself.
    while (pending_.size() > 1) pending_.pop_back();
    if (pending_.front().isEmpty()) return;
    QSet<QString> tables = std::move(pending_.front());
    pending_.front().clear();
    owner_->notifyTables(std::move(tables));
}

// ---- caller side ----------------------------------------------------------

DatabaseConnection::DatabaseConnection(PathResolver resolvePath, OpenStep openStep, QObject* parent)
    : QObject(parent), resolvePath_(std::move(resolvePath)), openStep_(std::move(openStep)) {
    leaveOutSqliteMemoryCount();
    worker_.owner_ = this;
    thread_ = std::thread([this] { workerLoop(); });
}

DatabaseConnection::~DatabaseConnection() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        queue_.push_back([](ConnectionWorker& w) {
            w.statements_.clear();
            w.db_.reset();
            w.closed_ = true;
        });
    }
    wake_.notify_one();
    thread_.join();
}

void DatabaseConnection::workerLoop() {
    workerOfThisThread() = &worker_;
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return !queue_.empty() || stop_; });
            if (queue_.empty()) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        // Counted before it runs: its result reaches the caller from inside it.
        jobsRun_.fetch_add(1);
        job(worker_);
    }
}

void DatabaseConnection::enqueue(Job job) {
    if (!openRequested_) {
        openRequested_ = true;
        // The path (and its folders) is settled on this thread, before the
        // worker touches the file.
        try {
            worker_.path_ = resolvePath_();
        } catch (...) {
            worker_.openError_ = std::current_exception();
        }
    }
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void DatabaseConnection::dispatch(const TransactionContext* route, Job job) {
    if (active_ && (!route || route->root() != active_)) {
        waiting_.push_back(Waiting{std::move(job), {}, nullptr, nullptr});
        return;
    }
    enqueue(std::move(job));
}

void DatabaseConnection::postToCaller(std::function<void()> fn) {
    QMetaObject::invokeMethod(this, std::move(fn), Qt::QueuedConnection);
}

void DatabaseConnection::postResumption(std::function<void()> fn) {
    QObject* receiver = QCoreApplication::instance();
    QMetaObject::invokeMethod(receiver ? receiver : static_cast<QObject*>(this), std::move(fn), Qt::QueuedConnection);
}

void DatabaseConnection::notifyTables(QSet<QString> tables) {
    postToCaller([this, tables = std::move(tables)] { emit tablesUpdated(tables); });
}

bool DatabaseConnection::tryAcquire(TransactionContext* context) {
    if (active_) return false;
    active_ = context;
    return true;
}

void DatabaseConnection::waitForAcquire(std::coroutine_handle<> h, TransactionContext* context,
                                        TransactionContext* resumeContext) {
    waiting_.push_back(Waiting{{}, h, context, resumeContext});
}

void DatabaseConnection::releaseTransaction() {
    active_ = nullptr;
    while (!active_ && !waiting_.empty()) {
        Waiting next = std::move(waiting_.front());
        waiting_.pop_front();
        if (next.job) {
            enqueue(std::move(next.job));
        } else {
            active_ = next.context;
            detail::ContextScope scope(next.resumeContext);
            next.acquirer.resume();
        }
    }
}

TransactionContext* DatabaseConnection::currentTransaction() const {
    TransactionContext* c = detail::currentContext();
    return (c && c->connection == this) ? c : nullptr;
}

QCoro::Task<void> DatabaseConnection::control(TransactionContext* context, TransactionContext* resume, Control kind) {
    const int depth = context->depth;
    auto job = onWorker<void>(context, resume, [kind, depth](ConnectionWorker& w) {
        SQLite::Database& db = w.database();
        const std::string savepoint = "zt_sp" + std::to_string(depth);
        switch (kind) {
            case Control::begin:
                db.exec(depth == 0 ? std::string("BEGIN IMMEDIATE") : "SAVEPOINT " + savepoint);
                w.openLevel();
                break;
            case Control::commit:
                db.exec(depth == 0 ? std::string("COMMIT") : "RELEASE " + savepoint);
                w.closeLevel(true);
                break;
            case Control::rollback:
                w.closeLevel(false);
                if (depth == 0) {
                    if (!sqlite3_get_autocommit(db.getHandle())) db.exec("ROLLBACK");
                } else {
                    db.exec("ROLLBACK TO " + savepoint);
                    db.exec("RELEASE " + savepoint);
                }
                break;
        }
    });
    co_await std::move(job);
}

QCoro::Task<void> DatabaseConnection::close() {
    if (closeRequested_) co_return;
    closeRequested_ = true;
    // Submitted like any statement, so it runs after what is already queued
    // and after an open transaction has ended.
    openRequested_ = true;  // a connection never used is not opened just to close it
    auto job = onWorker<void>(nullptr, detail::currentContext(), [](ConnectionWorker& w) {
        w.statements_.clear();
        w.db_.reset();
        w.closed_ = true;
    });
    job.skipOpening();
    co_await std::move(job);
}

void DatabaseConnection::setStatementObserver(std::function<void(const QString&)> observer) {
    std::lock_guard lock(observerMutex_);
    observer_ = std::move(observer);
    hasObserver_.store(bool(observer_), std::memory_order_release);
}

void DatabaseConnection::addDeletePropagation(const QString& fromTable, const QString& alsoTable) {
    deletePropagation_.insert(fromTable, alsoTable);
}

}  // namespace zt_database

#include "moc_database_connection.cpp"
