#pragma once

#include <exception>
#include <functional>
#include <memory>

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "zt_database/database/database_connection.h"

namespace zt_database {

// A query that runs when started and again after every commit that touched
// one of its tables. Commits that arrive while it runs make it run once more
// afterwards, not once per commit. Destroying it ends the subscription; a
// result that arrives afterwards is dropped.
class WatchQuery : public QObject {
    Q_OBJECT
public:
    // The query runs on the worker and returns what to hand over on the
    // caller's thread.
    using ErasedQuery = std::function<std::function<void()>(SQLite::Database&)>;
    using ErrorHandler = std::function<void(std::exception_ptr)>;

    WatchQuery(DatabaseConnection* connection, QSet<QString> tables, ErasedQuery query, ErrorHandler onError);

    void start();
    const QSet<QString>& tables() const { return tables_; }

private:
    void onTablesUpdated(const QSet<QString>& tables);
    void launch();
    static QCoro::Task<void> runLoop(QPointer<WatchQuery> self);

    QPointer<DatabaseConnection> connection_;
    QSet<QString> tables_;
    ErasedQuery query_;
    ErrorHandler onError_;
    bool running_ = false;
    bool dirty_ = false;
};

// Typed front of WatchQuery: onData gets each result on the caller's thread.
template <typename T>
std::unique_ptr<WatchQuery> watchTables(DatabaseConnection* connection, const QStringList& tables,
                                        std::function<T(SQLite::Database&)> query,
                                        std::function<void(const T&)> onData,
                                        WatchQuery::ErrorHandler onError = {}) {
    WatchQuery::ErasedQuery erased = [query = std::move(query),
                                      onData = std::move(onData)](SQLite::Database& db) -> std::function<void()> {
        auto result = std::make_shared<T>(query(db));
        return [onData, result] { onData(*result); };
    };
    auto watch = std::make_unique<WatchQuery>(connection, QSet<QString>(tables.begin(), tables.end()),
                                              std::move(erased), std::move(onError));
    watch->start();
    return watch;
}

}  // namespace zt_database
