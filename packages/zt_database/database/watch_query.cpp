/*
 * Reruns a query when its tables change and passes each result on, one round at a time. A commit
 * signal either starts the loop or, while it runs, only sets dirty_, which the loop checks after
 * each round.
 */
#include "zt_database/database/watch_query.h"

#include "zt_logging/engine/log_engine.h"

namespace zt_database {

WatchQuery::WatchQuery(DatabaseConnection* connection, QSet<QString> tables, ErasedQuery query,
                       ErrorHandler onError)
    : connection_(connection), tables_(std::move(tables)), query_(std::move(query)), onError_(std::move(onError)) {
    connect(connection, &DatabaseConnection::tablesUpdated, this, &WatchQuery::onTablesUpdated);
}

void WatchQuery::start() { launch(); }

void WatchQuery::onTablesUpdated(const QSet<QString>& tables) {
    if (!tables.intersects(tables_)) return;
    if (running_) {
        dirty_ = true;
        return;
    }
    launch();
}

void WatchQuery::launch() {
    // Set before the loop starts, because with a closed connection the loop ends within this call
    // and sets it back to false.
    running_ = true;
    runLoop(QPointer<WatchQuery>(this));
}

QCoro::Task<void> WatchQuery::runLoop(QPointer<WatchQuery> self) {
    do {
        // Cleared before the query starts, so a commit during the round is not lost. Three commits
        // during one round lead to one more round.
        self->dirty_ = false;
        QPointer<DatabaseConnection> connection = self->connection_;
        if (!connection || connection->isClosed()) break;
        std::function<void()> deliver;
        std::exception_ptr failure;
        try {
            auto round = connection->runOutside(self->query_);
            deliver = co_await round;
        } catch (...) {
            failure = std::current_exception();
        }
        // The object may have been destroyed during the await; the guarded pointer lives in the
        // coroutine's own frame and tells.
        if (!self) co_return;
        if (failure) {
            if (self->onError_) {
                self->onError_(failure);
            } else {
                try {
                    std::rethrow_exception(failure);
                } catch (const std::exception& e) {
                    zt_logging::LogEngine::instance().error("Watch query failed", "Database", zt_logging::LogContext::object(),
                                                            QString::fromUtf8(e.what()));
                } catch (...) {
                    zt_logging::LogEngine::instance().error("Watch query failed", "Database");
                }
            }
        } else if (deliver) {
            deliver();
        }
        // Checked again because the callback itself may destroy the watch.
        if (!self) co_return;
    } while (self->dirty_);
    if (self) self->running_ = false;
}

}  // namespace zt_database

#include "moc_watch_query.cpp"
