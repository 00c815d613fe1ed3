/*
 * Merges two sources of change into one callback: the database connection's table notices,
 * filtered to the order table, and a watch on the unsynced outbox tasks. Both are started in the
 * constructor and end with the object.
 */
#include "rodi/domain/orders/local_order_changes.h"

#include <QObject>
#include <QSet>

#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_database/database/app_database.h"
#include "zt_database/database/db_helper.h"
#include "zt_database/database/watch_query.h"

namespace rodi {

LocalOrderChanges::LocalOrderChanges(std::shared_ptr<zt_database::AppDatabase> database,
                                     std::shared_ptr<zt_database::SyncOutboxDao> outbox, QString outboxTaskType,
                                     std::function<void()> onChange)
    : database_(std::move(database)) {
    orderTable_ = QObject::connect(&database_->connection(), &zt_database::DatabaseConnection::tablesUpdated,
                                   [onChange](const QSet<QString>& tables) {
                                       if (tables.contains(QLatin1String(kOrderTable))) onChange();
                                   });
    outbox_ = outbox->watchUnsyncedTasks(
        [seen = outboxSeen_, onChange](const zt_database::SyncOutboxDao::Records&) {
            if (!*seen) {
                *seen = true;
                return;
            }
            onChange();
        },
        std::move(outboxTaskType));
}

// The connection was made without a receiver object, so it must be cut by hand; the outbox watch
// is released with its member, before database_ is.
LocalOrderChanges::~LocalOrderChanges() { QObject::disconnect(orderTable_); }

std::unique_ptr<LocalOrderChanges> LocalOrderChanges::forCurrentDatabase(QString outboxTaskType,
                                                                         std::function<void()> onChange) {
    auto database = zt_database::DbHelper::instance().db();
    // The database is copied, not moved, because the second argument reads it too and argument
    // order is not fixed.
    return std::make_unique<LocalOrderChanges>(database, zt_database::SyncOutboxDao::forDatabase(database),
                                               std::move(outboxTaskType), std::move(onChange));
}

}  // namespace rodi
