#pragma once

#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"

namespace zt_core {

// One staff role. Unlike the tolerant records its values are taken as they
// stand: "roleID" must be a JSON integer (3.0 is not), "roleName",
// "description", "views" and "actions" texts; "isActive" (1 when absent),
// "roleForOrg" and "displayName" ("" when absent) may be missing but not of
// another kind; "permissions" must be a list of objects. Anything else fails
// the whole reply.
struct RoleDTO {
    qint64 roleID = -1;
    QString roleName;
    QString roleForOrg;
    QString description;
    qint64 isActive = 1;
    QString displayName;

    static RoleDTO fromJson(const Json& json);
};

// The reply of the role download.
struct RoleResponse {
    std::vector<RoleDTO> data;

    static RoleResponse fromJson(const Json& json);
};

}  // namespace zt_core
