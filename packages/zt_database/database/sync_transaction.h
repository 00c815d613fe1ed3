#pragma once

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "zt_database/database/app_database.h"

namespace zt_database {

// The transaction a master-data sync empties and refills a table in
// (zt_core::SyncTransaction, the last argument of syncInterface): the work
// runs as one transaction of the database, a savepoint when the sync itself
// runs inside one, and a failure rolls the clear back with the save.
inline std::function<QCoro::Task<void>(std::function<QCoro::Task<void>()>)> syncTransaction(
    std::shared_ptr<AppDatabase> database) {
    return [database = std::move(database)](std::function<QCoro::Task<void>()> work) {
        return database->transaction<void>(std::move(work));
    };
}

}  // namespace zt_database
