/*
 * Declares a user repository that works over one network service, four database accessors and a
 * preferences store, handed in by the constructor and held as shared pointers. Apart from the
 * logged-in user id, which is a plain call, the operations return QCoro tasks, so a caller has to
 * co_await them to get the result or the exception. The collaborators are forward declared, which
 * keeps their headers out of the files that include this one.
 */
#pragma once

#include <memory>

#include "zt_data_source/repository/user_repository.h"

namespace zt_core {
class AppPreference;
}
namespace zt_database {
class EmployeeDao;
class PermissionDao;
class RoleDao;
class UserPermissionMappingDao;
}  // namespace zt_database
namespace zt_network {
class ApiService;
}

namespace zt_data_source {

class UserRepositoryImpl : public UserRepository {
public:
    UserRepositoryImpl(std::shared_ptr<zt_network::ApiService> api, std::shared_ptr<zt_database::EmployeeDao> employees,
                       std::shared_ptr<zt_database::PermissionDao> permissions,
                       std::shared_ptr<zt_database::RoleDao> roles,
                       std::shared_ptr<zt_database::UserPermissionMappingDao> mappings,
                       std::shared_ptr<zt_core::AppPreference> preferences);

    QCoro::Task<std::vector<zt_core::UserInfo>> getEmployees() override;
    QCoro::Task<std::vector<zt_core::UserDetail>> getAllEmployeesDetail() override;
    // The name is taken by value so that a coroutine body owns its copy across suspension points,
    // where a reference to a caller's temporary would dangle.
    QCoro::Task<std::vector<zt_core::UserInfo>> getEmployeeListByPermission(QString permissionName) override;
    QCoro::Task<std::vector<zt_core::Permission>> getPermissionListByEmployee(qint64 userId) override;
    QCoro::Task<std::vector<zt_core::Permission>> getPermissions() override;
    QCoro::Task<std::set<qint64>> getActivePermissionIdsForEmployee(qint64 userId) override;
    QCoro::Task<zt_core::UserInfo> getUserInfo(qint64 userId) override;
    QCoro::Task<zt_core::UserInfo> getLoggedInUser() override;
    qint64 getLoggedInUserId() override;
    QCoro::Task<std::vector<zt_core::UserInfo>> getEmployeesByRoleNames(QStringList roleNames) override;
    // The optional lets a caller tell a missing role name from an empty one.
    QCoro::Task<std::optional<QString>> getRoleNameForUser(qint64 userId) override;
    QCoro::Task<int> setLoginStatus(qint64 userId, qint64 status) override;
    QCoro::Task<zt_core::UserInfo> verifyUser(QString password, QString userName) override;
    QCoro::Task<qint64> insetUsers(std::vector<zt_core::UserDTO> users) override;
    QCoro::Task<zt_core::UserResponse> getEmployeeFromNetwork(qint64 storeId) override;
    QCoro::Task<zt_core::PermissionResponse> getEmployeePermissionFromNetwork(qint64 storeId) override;
    QCoro::Task<zt_core::RoleResponse> getEmployeeRoleFromNetwork(qint64 storeId) override;
    QCoro::Task<qint64> insertPermissions(std::vector<zt_core::PermissionDTO> permissions) override;
    QCoro::Task<qint64> insertRoles(std::vector<zt_core::RoleDTO> roles) override;

private:
    // A suspended member coroutine reaches these fields through this, so the repository has to
    // outlive its running tasks.
    std::shared_ptr<zt_network::ApiService> api_;
    std::shared_ptr<zt_database::EmployeeDao> employees_;
    std::shared_ptr<zt_database::PermissionDao> permissions_;
    std::shared_ptr<zt_database::RoleDao> roles_;
    std::shared_ptr<zt_database::UserPermissionMappingDao> mappings_;
    std::shared_ptr<zt_core::AppPreference> preferences_;
};

}  // namespace zt_data_source
