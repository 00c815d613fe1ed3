#pragma once

#include <optional>
#include <set>
#include <vector>

#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include "zt_core/models/staff/permission_response.h"
#include "zt_core/models/store/user_detail.h"
#include "zt_core/models/user/user_info.h"

namespace zt_core {
struct RoleDTO;
struct RoleResponse;
struct UserDTO;
struct UserResponse;
}  // namespace zt_core

namespace zt_data_source {

// The store's staff, their roles and permissions as held locally, their
// download, the local staff login and the signed-in flag.
class UserRepository {
public:
    virtual ~UserRepository() = default;

    virtual QCoro::Task<std::vector<zt_core::UserInfo>> getEmployees() = 0;
    virtual QCoro::Task<std::vector<zt_core::UserDetail>> getAllEmployeesDetail() = 0;
    virtual QCoro::Task<std::vector<zt_core::UserInfo>> getEmployeeListByPermission(QString permissionName) = 0;
    virtual QCoro::Task<std::vector<zt_core::Permission>> getPermissionListByEmployee(qint64 userId) = 0;
    virtual QCoro::Task<std::vector<zt_core::Permission>> getPermissions() = 0;
    virtual QCoro::Task<std::set<qint64>> getActivePermissionIdsForEmployee(qint64 userId) = 0;
    // Fails with "User not found with user id : <id>".
    virtual QCoro::Task<zt_core::UserInfo> getUserInfo(qint64 userId) = 0;
    // Fails with "User not found" when nobody is signed in.
    virtual QCoro::Task<zt_core::UserInfo> getLoggedInUser() = 0;
    // The session's "user_id", -1 when absent or not a whole number.
    virtual qint64 getLoggedInUserId() = 0;
    virtual QCoro::Task<std::vector<zt_core::UserInfo>> getEmployeesByRoleNames(QStringList roleNames) = 0;
    virtual QCoro::Task<std::optional<QString>> getRoleNameForUser(qint64 userId) = 0;
    // Status 1 signs every other member out in the same transaction.
    virtual QCoro::Task<int> setLoginStatus(qint64 userId, qint64 status) = 0;
    // The active member of that name (any case, surrounding spaces ignored)
    // whose verifier matches the typed password; fails with "Incorrect
    // username or password." otherwise.
    virtual QCoro::Task<zt_core::UserInfo> verifyUser(QString password, QString userName) = 0;
    // Stores a staff download; returns the employee rows written.
    virtual QCoro::Task<qint64> insetUsers(std::vector<zt_core::UserDTO> users) = 0;
    virtual QCoro::Task<zt_core::UserResponse> getEmployeeFromNetwork(qint64 storeId) = 0;
    virtual QCoro::Task<zt_core::PermissionResponse> getEmployeePermissionFromNetwork(qint64 storeId) = 0;
    virtual QCoro::Task<zt_core::RoleResponse> getEmployeeRoleFromNetwork(qint64 storeId) = 0;
    // The permission and role downloads, upserted by id (one transaction
    // each); rows the reply leaves out stay.
    virtual QCoro::Task<qint64> insertPermissions(std::vector<zt_core::PermissionDTO> permissions) = 0;
    virtual QCoro::Task<qint64> insertRoles(std::vector<zt_core::RoleDTO> roles) = 0;
};

}  // namespace zt_data_source
