#pragma once

#include "zt_database/entities/row_support.h"
#include "zt_database/entities/tables.h"

// Rows of the staff rights: permissions, roles and which staff member holds
// which permission.

namespace zt_database {

#define ZT_PERMISSION_FIELDS(X)                         \
    X(qint64, permissionID)                             \
    X(std::optional<QString>, permissionForOrg)         \
    X(std::optional<QString>, permissionForInterface)   \
    X(QString, permissionName)                          \
    X(std::optional<QString>, displayName)              \
    X(std::optional<QString>, permissionDescription)    \
    X(bool, isActive)

struct Permissions {
    ZT_ROW_CLASS_BODY(Permissions, PermissionEntityTable, ZT_PERMISSION_FIELDS)
};

#define ZT_ROLE_FIELDS(X)                    \
    X(qint64, roleID)                        \
    X(std::optional<QString>, roleForOrg)    \
    X(QString, roleName)                     \
    X(std::optional<QString>, displayName)   \
    X(std::optional<QString>, description)   \
    X(bool, isActive)

struct Roles {
    ZT_ROW_CLASS_BODY(Roles, RoleEntityTable, ZT_ROLE_FIELDS)
};

#define ZT_USERS_PERMISSIONS_MAPPING_FIELDS(X) \
    X(qint64, userID)                          \
    X(qint64, permissionID)                    \
    X(bool, isActive)

// One grant: a staff member (employee id) holding a permission.
struct UsersPermissionsMapping {
    ZT_ROW_CLASS_BODY(UsersPermissionsMapping, UsersPermissionsMappingEntityTable, ZT_USERS_PERMISSIONS_MAPPING_FIELDS)
};

#define ZT_ROLE_PERMISSIONS_MAPPING_FIELDS(X)        \
    X(qint64, id)                                   \
    X(qint64, roleID)                               \
    X(qint64, permissionID)                         \
    X(QString, permissionName)                      \
    X(std::optional<QString>, displayName)          \
    X(std::optional<QString>, permissionDescription) \
    X(bool, isActive)

// A permission a role carries. Part of the schema only: no accessor reads or
// writes it, and a staff member's rights come from the grants above alone.
struct RolePermissionsMapping {
    ZT_ROW_CLASS_BODY(RolePermissionsMapping, RolePermissionsMappingEntityTable, ZT_ROLE_PERMISSIONS_MAPPING_FIELDS)
};

}  // namespace zt_database
