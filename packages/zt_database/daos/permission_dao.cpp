/*
 * Stores permissions and staff roles through two classes of the same shape. A ready row goes
 * through insert, which queues its own closure, while a downloaded record goes through insertDto
 * and BaseDao to writeOnWorker. Both routes end in upsertRow on the same table, so a change to how
 * a row is stored belongs there or in toRow, not in one route.
 */
#include "zt_database/daos/permission_dao.h"

#include <SQLiteCpp/Database.h>

namespace zt_database {

Permissions PermissionDao::toRow(const zt_core::PermissionDTO& dto) {
    Permissions row;
    row.permissionID = dto.permissionID;
    row.permissionForOrg = dto.permissionForOrg;
    row.permissionForInterface = dto.permissionForInterface;
    row.permissionName = dto.permissionName;
    row.displayName = dto.displayName;
    row.permissionDescription = dto.permissionDescription;
    // An exact test, not a test for non-zero: 1 gives true, while 0, 2 and -1 give false.
    row.isActive = dto.isActive == 1;
    return row;
}

QCoro::Task<std::vector<Permissions>> PermissionDao::getAll() {
    // Inactive permissions are included; there is no filter and no fixed order.
    auto statement = attachedDatabase().run(
        [](SQLite::Database& db) { return readAll<Permissions>(db, QStringLiteral("SELECT * FROM \"permission_entity\"")); });
    co_return co_await std::move(statement);
}

QCoro::Task<qint64> PermissionDao::insert(Permissions row) {
    table();
    // The row is moved into the closure, which then owns it until the write has run.
    auto statement = attachedDatabase().run([row = std::move(row)](SQLite::Database& db) {
        return upsertRow<PermissionEntityTable>(db, row);
    });
    co_return co_await std::move(statement);
}

QCoro::Task<qint64> PermissionDao::insertDto(zt_core::PermissionDTO dto) {
    // Not a coroutine itself: it hands on the task from insertOnWorker, so awaiting the result
    // awaits that write directly.
    return insertOnWorker(std::move(dto));
}

qint64 PermissionDao::writeOnWorker(SQLite::Database& db, const zt_core::PermissionDTO& dto) {
    return upsertRow<PermissionEntityTable>(db, toRow(dto));
}

Roles RoleDao::toRow(const zt_core::RoleDTO& dto) {
    Roles row;
    row.roleID = dto.roleID;
    row.roleForOrg = dto.roleForOrg;
    row.roleName = dto.roleName;
    row.displayName = dto.displayName;
    row.description = dto.description;
    // The same exact test as for permissions, so a role with 2 is stored as inactive.
    row.isActive = dto.isActive == 1;
    return row;
}

QCoro::Task<std::vector<Roles>> RoleDao::getAll() {
    auto statement = attachedDatabase().run(
        [](SQLite::Database& db) { return readAll<Roles>(db, QStringLiteral("SELECT * FROM \"role_entity\"")); });
    co_return co_await std::move(statement);
}

QCoro::Task<qint64> RoleDao::insert(Roles row) {
    table();
    auto statement = attachedDatabase().run(
        [row = std::move(row)](SQLite::Database& db) { return upsertRow<RoleEntityTable>(db, row); });
    co_return co_await std::move(statement);
}

QCoro::Task<qint64> RoleDao::insertDto(zt_core::RoleDTO dto) {
    return insertOnWorker(std::move(dto));
}

// Conversion and upsert happen in one synchronous call on the given connection, and the result of
// upsertRow is passed back unchanged.
qint64 RoleDao::writeOnWorker(SQLite::Database& db, const zt_core::RoleDTO& dto) {
    return upsertRow<RoleEntityTable>(db, toRow(dto));
}

}  // namespace zt_database
