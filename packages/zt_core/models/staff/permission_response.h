#pragma once

#include <optional>

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_PERMISSION_DTO_FIELDS(F)                           \
    F(Int, permissionID, "permissionID")                      \
    F(Text, permissionForOrg, "permissionForOrg")             \
    F(Text, permissionName, "permissionName")                 \
    F(Text, permissionDescription, "permissionDescription")   \
    F(Text, displayName, "displayName")                       \
    F(Text, permissionForInterface, "permissionForInterface") \
    F(Int, isActive, "isActive")

// One permission, as the permission table keeps it.
struct PermissionDTO {
    ZT_PERMISSION_DTO_FIELDS(ZT_FIELD_DECLARE)

    static PermissionDTO fromJson(const Json& json);
};

#define ZT_PERMISSION_RESPONSE_FIELDS(F) F(RequiredList<PermissionDTO>, permissionsList, "permissionsList")

// The reply of the permission download.
struct PermissionResponse {
    ZT_PERMISSION_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static PermissionResponse fromJson(const Json& json);
};

// A permission as the employee permission checks read it, made from its row.
struct Permission {
    qint64 permissionID = -1;
    QString permissionName;
    std::optional<QString> displayName;
    std::optional<QString> permissionDescription;
    bool isActive = false;

    bool operator==(const Permission&) const = default;
};

}  // namespace zt_core
