/*
 * Keeps the fields of a department-user record in one list, from which the struct gets its members
 * and the source file its JSON code.
 */
#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

// Each row gives the kind of value, the member name and the JSON key; the two names may differ, as
// id is stored under "ID".
#define ZT_DEPARTMENT_USER_CONFIG_FIELDS(F) \
    F(Int, id, "ID") \
    F(Int, departmentID, "departmentID") \
    F(Int, userID, "userID") \
    F(Text, creationTimeLocal, "creationTimeLocal") \
    F(Text, creationTimeUTC, "creationTimeUTC") \
    F(Int, creationUser, "creationUser") \
    F(Text, lastUpdatedAtLocal, "lastUpdatedAtLocal") \
    F(Text, lastUpdatedAtUTC, "lastUpdatedAtUTC") \
    F(Int, updationUser, "updationUser") \
    F(Text, timezone, "timezone") \
    F(Int, isActive, "isActive")

// A user admitted to a department.
struct DepartmentUserConfig {
    ZT_DEPARTMENT_USER_CONFIG_FIELDS(ZT_FIELD_DECLARE)

    static DepartmentUserConfig fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
