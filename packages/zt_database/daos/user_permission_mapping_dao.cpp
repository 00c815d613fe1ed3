/*
 * Reads and writes the links between staff and permissions. Each read is one SQL statement run on
 * the connection's worker, with its arguments copied into the lambda, and its rows come back to
 * the awaiting caller. The permission check builds on the per-user read, and both write paths end
 * in the same upsert.
 */
#include "zt_database/daos/user_permission_mapping_dao.h"

#include <SQLiteCpp/Database.h>

namespace zt_database {

namespace {

// Runs on the worker. The inner join drops a mapping whose permission row does not exist, and a
// user with no active grant gives an empty list.
std::vector<Permissions> grantedPermissions(SQLite::Database& db, qint64 userId) {
    std::vector<Permissions> out;
    for (const ResultRow& r : selectRows(db,
                                         QStringLiteral("SELECT p.* FROM \"permission_entity\" p INNER JOIN "
                                                        "\"users_permissions_mapping_entity\" m ON m.\"permission_i_d\" = "
                                                        "p.\"permission_i_d\" WHERE m.\"user_i_d\" = ? AND m.\"is_active\" = 1"),
                                         {userId})) {
        out.push_back(Permissions::read(r));
    }
    return out;
}

}  // namespace

// Both the employee's and the mapping's active flags must be 1: an inactive employee with an
// active grant is left out, and so is an active employee whose grant was switched off.
QCoro::Task<std::vector<Employees>> UserPermissionMappingDao::getEmployeeListByPermission(QString permissionName) {
    auto statement = attachedDatabase().run([permissionName](SQLite::Database& db) {
        return readAll<Employees>(db,
                                  QStringLiteral("SELECT e.* FROM \"employee_entity\" e INNER JOIN "
                                                 "\"users_permissions_mapping_entity\" m ON m.\"user_i_d\" = e.\"id\" "
                                                 "INNER JOIN \"permission_entity\" p ON p.\"permission_i_d\" = "
                                                 "m.\"permission_i_d\" WHERE p.\"permission_name\" = ? AND "
                                                 "e.\"is_active\" = 1 AND m.\"is_active\" = 1"),
                                  {permissionName});
    });
    // The task is a named local that is then moved, not a temporary inside the co_await, because
    // g++ 12 destroys such temporaries twice.
    co_return co_await std::move(statement);
}

QCoro::Task<std::vector<Permissions>> UserPermissionMappingDao::getPermissionsByUser(qint64 userId) {
    auto statement = attachedDatabase().run([userId](SQLite::Database& db) { return grantedPermissions(db, userId); });
    co_return co_await std::move(statement);
}

// Unlike getPermissionsByUser, this does not filter on is_active, so switched-off grants are
// returned too.
QCoro::Task<std::vector<UsersPermissionsMapping>> UserPermissionMappingDao::getMappingsByUser(qint64 userId) {
    auto statement = attachedDatabase().run([userId](SQLite::Database& db) {
        return readAll<UsersPermissionsMapping>(
            db, QStringLiteral("SELECT * FROM \"users_permissions_mapping_entity\" WHERE \"user_i_d\" = ?"), {userId});
    });
    co_return co_await std::move(statement);
}

QCoro::Task<bool> UserPermissionMappingDao::hasPermission(qint64 userId) {
    auto granted = getPermissionsByUser(userId);
    const std::vector<Permissions> permissions = co_await std::move(granted);
    // Holding other permissions is not enough: a user granted only "manage_revert_day" in lower
    // case gets false, as does a user with no grants.
    for (const Permissions& p : permissions) {
        if (p.permissionName == QLatin1String("MANAGE_REVERT_DAY")) co_return true;
    }
    co_return false;
}

QCoro::Task<qint64> UserPermissionMappingDao::insert(UsersPermissionsMapping row) {
    // Builds the lazily made table object on the calling thread. Its slot in AppDatabase has no
    // lock, so it must not be first built from the worker.
    table();
    auto statement = attachedDatabase().run([row = std::move(row)](SQLite::Database& db) { return upsertRow<UsersPermissionsMappingEntityTable>(db, row); });
    co_return co_await std::move(statement);
}

QCoro::Task<qint64> UserPermissionMappingDao::insertDto(zt_core::UserPermissionMappingDto dto) {
    return insertOnWorker(std::move(dto));
}

qint64 UserPermissionMappingDao::writeOnWorker(SQLite::Database& db, const zt_core::UserPermissionMappingDto& dto) {
    // Only these three fields come from the DTO; whatever else the row holds keeps its default.
    UsersPermissionsMapping row;
    row.userID = dto.userID;
    row.permissionID = dto.permissionID;
    row.isActive = dto.isActive;
    return upsertRow<UsersPermissionsMappingEntityTable>(db, row);
}

}  // namespace zt_database
