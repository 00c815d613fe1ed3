/*
 * Copies employee and permission rows into the records callers work with, putting fixed values in
 * place of absent optionals; the functions share no state and can be called in any order.
 */
#include "zt_data_source/extensions/employee_ext.h"

namespace zt_data_source {

zt_core::UserInfo EmployeeExt::toUserInfo(const zt_database::Employees& row) {
    return {row.id.value_or(-1), row.userName};
}

zt_core::UserDetail EmployeeExt::toUserDetail(const zt_database::Employees& row) {
    zt_core::UserDetail detail;
    detail.id = row.id.value_or(-1);
    detail.userName = row.userName;
    detail.firstName = row.firstName.value_or(QString());
    detail.lastName = row.lastName.value_or(QString());
    detail.dob = row.dob.value_or(QString());
    detail.email = row.email.value_or(QString());
    detail.phone = row.phone.value_or(QString());
    detail.gender = row.gender.value_or(QString());
    return detail;
}

zt_core::Permission PermissionExt::toPermission(const zt_database::Permissions& row) {
    // Values are matched by position, not by name, so this order must follow the order in which
    // Permission takes them.
    return {row.permissionID, row.permissionName, row.displayName, row.permissionDescription, row.isActive};
}

}  // namespace zt_data_source
