#pragma once

#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "zt_core/models/staff/user_response.h"
#include "zt_database/daos/base_dao.h"
#include "zt_database/entities/employee_rows.h"
#include "zt_database/entities/permission_rows.h"

namespace zt_database {

// Which staff member holds which permission, one row per (user, permission).
// A grant counts when it is active; the permission's own flag is not asked.
class UserPermissionMappingDao
    : public BaseDao<UsersPermissionsMapping, zt_core::UserPermissionMappingDto, UsersPermissionsMappingEntityTable> {
public:
    using BaseDao::BaseDao;

    UsersPermissionsMappingEntityTable& table() override { return attachedDatabase().usersPermissionsMappingEntity(); }

    // The active staff holding the named permission (exact name) by an active grant.
    QCoro::Task<std::vector<Employees>> getEmployeeListByPermission(QString permissionName);
    QCoro::Task<std::vector<Permissions>> getPermissionsByUser(qint64 userId);
    QCoro::Task<std::vector<UsersPermissionsMapping>> getMappingsByUser(qint64 userId);
    // Whether the member holds "MANAGE_REVERT_DAY" (exact).
    QCoro::Task<bool> hasPermission(qint64 userId);
    // Upsert on the pair: a grant written twice is one row.
    QCoro::Task<qint64> insert(UsersPermissionsMapping row);
    QCoro::Task<qint64> insertDto(zt_core::UserPermissionMappingDto dto) override;

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::UserPermissionMappingDto& dto) override;
};

}  // namespace zt_database
