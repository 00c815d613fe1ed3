/*
 * Declares the accessors of permissions and staff roles, both built on BaseDao with a row type, a
 * downloaded record type and a table. Callers use the public reads and inserts, while BaseDao
 * calls back into the protected overrides to store a record.
 */
#pragma once

#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "zt_core/models/staff/permission_response.h"
#include "zt_core/models/staff/role_response.h"
#include "zt_database/daos/base_dao.h"
#include "zt_database/entities/permission_rows.h"

namespace zt_database {

// The permission master, upserted by permission id.
class PermissionDao : public BaseDao<Permissions, zt_core::PermissionDTO, PermissionEntityTable> {
public:
    using BaseDao::BaseDao;

    PermissionEntityTable& table() override { return attachedDatabase().permissionEntity(); }

    QCoro::Task<std::vector<Permissions>> getAll();
    // Takes a row whose isActive is already a boolean, so the test for 1 made in toRow plays no
    // part here.
    QCoro::Task<qint64> insert(Permissions row);
    // Active exactly when the record's isActive is 1.
    QCoro::Task<qint64> insertDto(zt_core::PermissionDTO dto) override;

    static Permissions toRow(const zt_core::PermissionDTO& dto);

protected:
    // Belongs together with writeOnWorker: a class that answers true has to store the whole record
    // in that one synchronous call.
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::PermissionDTO& dto) override;
};

// The staff roles, upserted by role id.
class RoleDao : public BaseDao<Roles, zt_core::RoleDTO, RoleEntityTable> {
public:
    using BaseDao::BaseDao;

    RoleEntityTable& table() override { return attachedDatabase().roleEntity(); }

    QCoro::Task<std::vector<Roles>> getAll();
    QCoro::Task<qint64> insert(Roles row);
    // Active exactly when the record's isActive is 1.
    QCoro::Task<qint64> insertDto(zt_core::RoleDTO dto) override;

    // Static, so a record can be converted without a database or an accessor object.
    static Roles toRow(const zt_core::RoleDTO& dto);

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::RoleDTO& dto) override;
};

}  // namespace zt_database
