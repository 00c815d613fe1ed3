#pragma once

#include "zt_core/models/staff/permission_response.h"
#include "zt_core/models/store/user_detail.h"
#include "zt_core/models/user/user_info.h"
#include "zt_database/entities/employee_rows.h"
#include "zt_database/entities/permission_rows.h"

namespace zt_data_source {

// Staff rows as the screens and permission checks see them. An absent id is
// -1; absent texts are empty.
struct EmployeeExt {
    static zt_core::UserInfo toUserInfo(const zt_database::Employees& row);
    static zt_core::UserDetail toUserDetail(const zt_database::Employees& row);
};

struct PermissionExt {
    static zt_core::Permission toPermission(const zt_database::Permissions& row);
};

}  // namespace zt_data_source
