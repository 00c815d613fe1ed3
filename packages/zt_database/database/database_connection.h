#pragma once

#ifndef Q_MOC_RUN
#include <atomic>
#include <condition_variable>
#include <coroutine>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>
#endif

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_database/database/statement_cache.h"

namespace SQLite {
class Database;
}

namespace zt_database {

class DatabaseConnection;
class ConnectionWorker;

// The transaction that a piece of work belongs to. While a transaction's work
// runs, its context is the current one on the calling thread; every await on
// the connection records the current context when it suspends and puts it
// back while the awaiting coroutine resumes, so the context follows the work
// across awaits on the database. Work that awaits something else (a timer, a
// network reply) resumes outside the transaction: keep transaction work to
// database statements.
struct TransactionContext : std::enable_shared_from_this<TransactionContext> {
    DatabaseConnection* connection = nullptr;
    bool finished = false;  // the transaction has ended; late resumptions run outside
    TransactionContext* parent = nullptr;  // null for the outermost transaction
    int depth = 0;                          // 0 for the outermost transaction

    const TransactionContext* root() const {
        const TransactionContext* c = this;
        while (c->parent) c = c->parent;
        return c;
    }
};

namespace detail {

TransactionContext*& currentContext();

class ContextScope {
public:
    explicit ContextScope(TransactionContext* context) : saved_(currentContext()) { currentContext() = context; }
    ~ContextScope() { currentContext() = saved_; }
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

private:
    TransactionContext* saved_;
};

template <typename T>
using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

}  // namespace detail

// The worker side of a connection: the open SQLite handle and the tables
// written since the last commit, one set per open transaction level.
class ConnectionWorker {
public:
    SQLite::Database& database();
    // Runs the opening steps the first time; afterwards throws the opening's
    // failure, if it failed, for every statement.
    void ensureOpen();

    // Transaction levels, for the change notifications: a level opens with
    // BEGIN or SAVEPOINT; closing merges its tables into the level below or
    // discards them when its writes were undone.
    void openLevel();
    void closeLevel(bool keepChanges);
    // After every job: outside a transaction, announce the tables written.
    void afterJob();

    // The worker of the connection whose handle `db` is, when the calling
    // thread is that worker; null anywhere else (a second connection, a
    // snapshot's).
    static ConnectionWorker* forDatabase(SQLite::Database& db);
    // The write statements this connection keeps prepared.
    StatementCache& statements() { return statements_; }
    // Tables emptied by the transaction that is open now: a write into one
    // may try a plain insert first. Forgotten when the transaction ends.
    void noteEmptied(const QString& table);
    // A table replaced whole by a schema change (dropped, another renamed to
    // its name): no row hook fires, so its watchers and the readers that keep
    // its rows in memory are told here. In the open transaction's level, like
    // a row change.
    void noteReplaced(const QString& table);
    bool wasEmptied(const QString& table) const { return !emptied_.isEmpty() && emptied_.contains(table); }
    // Writes made while an Unannounced of this worker lives are not told to
    // the watchers (the stock updates after a sale: the screens re-read on
    // their own, and a watch re-run per sale line is wasted work).
    class Unannounced {
    public:
        explicit Unannounced(ConnectionWorker* worker) : worker_(worker) {
            if (worker_) ++worker_->unannounced_;
        }
        ~Unannounced() {
            if (worker_) --worker_->unannounced_;
        }
        Unannounced(const Unannounced&) = delete;
        Unannounced& operator=(const Unannounced&) = delete;

    private:
        ConnectionWorker* worker_;
    };

    // The rows of a table changed since its reader last asked, for a reader
    // that keeps some of the table's columns in memory (the product search).
    // `all` when that reader must read the whole table again: the first time,
    // after the table was dropped or altered, after more rows changed than
    // are worth listing, after another connection wrote to the file, and
    // after the file was opened again. A table is tracked from its first
    // question on; writes made while it was not are covered by `all`.
    struct RowChanges {
        bool all = true;
        std::vector<long long> rowids;  // in the order written, repeats possible
    };
    RowChanges takeRowChanges(const QByteArray& table);
    // State that a reader keeps for this connection under a key (the search
    // mirror of a table); made at the first call, dropped with the worker.
    template <typename T>
    T& readerState(const QByteArray& key) {
        std::shared_ptr<void>& slot = readerStates_[QByteArray(typeid(T).name()) + '/' + key];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

private:
    friend class DatabaseConnection;
    static constexpr std::size_t kTrackedRowsAtMost = 4096;
    void markAllChanged();
    static void onUpdate(void* self, int op, const char* dbName, const char* table, long long rowid);
    static int onTrace(unsigned type, void* self, void* p, void* x);
    void logOpeningFailure(const QString& message, const char* error);
    static int onAuthorize(void* self, int action, const char* table, const char* b, const char* c, const char* d);

    DatabaseConnection* owner_ = nullptr;
    std::unique_ptr<SQLite::Database> db_;
    QString path_;
    std::exception_ptr openError_;
    bool openAttempted_ = false;
    bool closed_ = false;
    std::vector<QSet<QString>> pending_{QSet<QString>{}};
    QByteArray droppingTable_;  // the table of the DROP TABLE being prepared
    StatementCache statements_;  // finalised before the handle closes
    QSet<QString> emptied_;
    // The table the last row change put into the open level's set (cleared
    // whenever the levels change), so a bulk write skips the repeat inserts.
    QByteArray lastAnnounced_;
    int unannounced_ = 0;
    QHash<QByteArray, RowChanges> tracked_;
    long long dataVersion_ = -1;
    QHash<QByteArray, std::shared_ptr<void>> readerStates_;
};

// One SQLite connection owned by one worker thread. Statements run there one
// after the other in the order submitted; results come back to the thread
// that created the connection through its event loop, so callers await them
// and never block. The file opens at the first statement.
class DatabaseConnection : public QObject {
    Q_OBJECT
public:
    // Runs on the creating thread at the first statement: gives the file path
    // (creating folders as needed). May throw; the statement then fails.
    using PathResolver = std::function<QString()>;
    // Runs on the worker right after the journal statement, before any other
    // statement (schema creation or upgrade).
    using OpenStep = std::function<void(SQLite::Database&)>;

    DatabaseConnection(PathResolver resolvePath, OpenStep openStep, QObject* parent = nullptr);
    ~DatabaseConnection() override;

    // Awaitable result of fn(SQLite::Database&) run on the worker.
    template <typename Fn>
    auto run(Fn fn);
    // The same, always outside any transaction's work (watch queries).
    template <typename Fn>
    auto runOutside(Fn fn);

    // Runs work() as one transaction: BEGIN IMMEDIATE at the outermost level,
    // a savepoint when called inside another transaction's work. Statements of
    // other callers wait until the outermost transaction ends. Work that
    // throws undoes its own level and the failure reaches the caller.
    template <typename T>
    QCoro::Task<T> transaction(std::function<QCoro::Task<T>()> work);

    // Ends the connection after the statements already submitted; later
    // statements fail.
    QCoro::Task<void> close();
    bool isClosed() const { return closeRequested_; }

    // How long a statement waits for a lock that another connection on the
    // same file holds before it fails; read when the file opens.
    void setBusyTimeout(int milliseconds) { busyTimeoutMs_ = milliseconds; }
    static constexpr int defaultBusyTimeoutMs = 5000;

    std::thread::id workerThreadId() const { return thread_.get_id(); }
    // Jobs the worker has run so far (statements, transaction steps, chunks
    // of a bulk write): the round trips a piece of work took (tests, benchmarks).
    long jobsRun() const { return jobsRun_.load(); }
    // Called on the worker with the text of every statement it starts (tests).
    void setStatementObserver(std::function<void(const QString&)> observer);
    // A delete in `fromTable` is also announced as a change of `alsoTable`.
    void addDeletePropagation(const QString& fromTable, const QString& alsoTable);
    // The context of the transaction whose work is running now on this
    // thread, when it is one of this connection's; null otherwise.
    TransactionContext* currentTransaction() const;

signals:
    // After a commit (or a write outside any transaction) that touched tables;
    // never for writes that were rolled back.
    void tablesUpdated(const QSet<QString>& tables);

private:
    template <typename R>
    friend class WorkerAwaiter;
    friend class ConnectionWorker;
    friend class AcquireAwaiter;
    using Job = std::function<void(ConnectionWorker&)>;

    struct Waiting {
        Job job;                            // a statement waiting for the transaction to end
        std::coroutine_handle<> acquirer;   // or a transaction waiting to begin
        TransactionContext* context = nullptr;
        TransactionContext* resumeContext = nullptr;
    };

    void dispatch(const TransactionContext* route, Job job);
    void enqueue(Job job);
    void postToCaller(std::function<void()> fn);
    // A waiting coroutine's resumption, delivered even when this connection is
    // gone by then (closed at a logout or a test's end): an event posted to a
    // deleted receiver is dropped, and the coroutine would never end.
    void postResumption(std::function<void()> fn);
    void workerLoop();
    void releaseTransaction();
    bool tryAcquire(TransactionContext* context);
    void waitForAcquire(std::coroutine_handle<> h, TransactionContext* context, TransactionContext* resumeContext);
    void notifyTables(QSet<QString> tables);

    enum class Control { begin, commit, rollback };
    template <typename R, typename Fn>
    auto onWorker(const TransactionContext* route, TransactionContext* resume, Fn fn);
    QCoro::Task<void> control(TransactionContext* context, TransactionContext* resume, Control kind);

    PathResolver resolvePath_;
    OpenStep openStep_;
    int busyTimeoutMs_ = defaultBusyTimeoutMs;
    bool openRequested_ = false;
    bool closeRequested_ = false;
    TransactionContext* active_ = nullptr;
    std::deque<Waiting> waiting_;

    // Worker queue.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    bool stop_ = false;
    std::atomic<long> jobsRun_{0};
    std::mutex observerMutex_;
    std::function<void(const QString&)> observer_;
    std::atomic<bool> hasObserver_{false};  // read for every statement the worker starts
    QHash<QString, QString> deletePropagation_;
    ConnectionWorker worker_;
    std::thread thread_;
};

// Suspends the awaiting coroutine while fn runs on the worker, then resumes
// it on the creating thread with its transaction context back in place.
template <typename R>
class WorkerAwaiter {
public:
    WorkerAwaiter(DatabaseConnection* connection, std::function<R(ConnectionWorker&)> fn, bool explicitContext,
                  const TransactionContext* route, TransactionContext* resume)
        : connection_(connection), fn_(std::move(fn)), explicit_(explicitContext), route_(route), resume_(resume) {}

    void skipOpening() { open_ = false; }
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) {
        if (!explicit_) {
            TransactionContext* current = detail::currentContext();
            resumeHold_ = current ? current->shared_from_this() : nullptr;
            resume_ = current;
            route_ = (current && current->connection == connection_ && !current->finished) ? current : nullptr;
        } else if (resume_) {
            resumeHold_ = resume_->shared_from_this();
        }
        connection_->dispatch(route_, [this, h](ConnectionWorker& worker) {
            try {
                if (open_) worker.ensureOpen();
                if constexpr (std::is_void_v<R>) {
                    fn_(worker);
                } else {
                    result_.emplace(fn_(worker));
                }
            } catch (...) {
                error_ = std::current_exception();
            }
            worker.afterJob();
            std::shared_ptr<TransactionContext> resume = resumeHold_;
            connection_->postResumption([h, resume] {
                // A context whose transaction has ended no longer holds anything.
                TransactionContext* context = resume.get();
                while (context && context->finished) context = context->parent;
                detail::ContextScope scope(context);
                h.resume();
            });
        });
    }
    R await_resume() {
        if (error_) std::rethrow_exception(error_);
        if constexpr (!std::is_void_v<R>) return std::move(*result_);
    }

private:
    DatabaseConnection* connection_;
    std::function<R(ConnectionWorker&)> fn_;
    bool explicit_;
    bool open_ = true;
    const TransactionContext* route_;
    TransactionContext* resume_;
    std::shared_ptr<TransactionContext> resumeHold_;
    std::optional<detail::Stored<R>> result_;
    std::exception_ptr error_;
};

// Waits until no other transaction holds the connection.
class AcquireAwaiter {
public:
    AcquireAwaiter(DatabaseConnection* connection, TransactionContext* context, TransactionContext* resume)
        : connection_(connection), context_(context), resume_(resume) {}
    bool await_ready() { return connection_->tryAcquire(context_); }
    void await_suspend(std::coroutine_handle<> h) { connection_->waitForAcquire(h, context_, resume_); }
    void await_resume() const noexcept {}

private:
    DatabaseConnection* connection_;
    TransactionContext* context_;
    TransactionContext* resume_;
};

template <typename R, typename Fn>
auto DatabaseConnection::onWorker(const TransactionContext* route, TransactionContext* resume, Fn fn) {
    return WorkerAwaiter<R>(this, std::function<R(ConnectionWorker&)>(std::move(fn)), true, route, resume);
}

template <typename Fn>
auto DatabaseConnection::run(Fn fn) {
    using R = std::invoke_result_t<Fn&, SQLite::Database&>;
    return WorkerAwaiter<R>(
        this,
        std::function<R(ConnectionWorker&)>([fn = std::move(fn)](ConnectionWorker& w) mutable -> R {
            return fn(w.database());
        }),
        false, nullptr, nullptr);
}

template <typename Fn>
auto DatabaseConnection::runOutside(Fn fn) {
    using R = std::invoke_result_t<Fn&, SQLite::Database&>;
    return WorkerAwaiter<R>(
        this,
        std::function<R(ConnectionWorker&)>([fn = std::move(fn)](ConnectionWorker& w) mutable -> R {
            return fn(w.database());
        }),
        true, nullptr, nullptr);
}

template <typename T>
QCoro::Task<T> DatabaseConnection::transaction(std::function<QCoro::Task<T>()> work) {
    TransactionContext* resume = detail::currentContext();
    TransactionContext* outer = currentTransaction();
    auto context = std::make_shared<TransactionContext>();
    context->connection = this;
    context->parent = outer;
    context->depth = outer ? outer->depth + 1 : 0;
    TransactionContext* ctx = context.get();

    if (!outer) {
        AcquireAwaiter acquire(this, ctx, resume);
        co_await acquire;
    }

    std::exception_ptr failure;
    bool begun = false;
    try {
        {
                auto step = control(ctx, resume, Control::begin);
                co_await std::move(step);
            }
        begun = true;
    } catch (...) {
        failure = std::current_exception();
    }

    std::optional<detail::Stored<T>> value;
    if (begun) {
        try {
            std::optional<QCoro::Task<T>> task;
            {
                detail::ContextScope scope(ctx);
                task.emplace(work());
            }
            if constexpr (std::is_void_v<T>) {
                co_await std::move(*task);
                value.emplace();
            } else {
                value.emplace(co_await std::move(*task));
            }
        } catch (...) {
            failure = std::current_exception();
        }
        if (!failure) {
            try {
                {
                auto step = control(ctx, resume, Control::commit);
                co_await std::move(step);
            }
            } catch (...) {
                failure = std::current_exception();
            }
        }
        if (failure) {
            try {
                {
                auto step = control(ctx, resume, Control::rollback);
                co_await std::move(step);
            }
            } catch (...) {
                // The level may already be gone (SQLite undoes some failures itself).
            }
        }
    }
    context->finished = true;
    if (!outer) releaseTransaction();
    if (failure) std::rethrow_exception(failure);
    if constexpr (!std::is_void_v<T>) co_return std::move(*value);
}

}  // namespace zt_database
