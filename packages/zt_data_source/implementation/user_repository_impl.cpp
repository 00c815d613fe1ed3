#include "zt_data_source/implementation/user_repository_impl.h"

#include <stdexcept>

#include "zt_core/models/staff/role_response.h"
#include "zt_core/models/staff/user_response.h"
#include "zt_core/network/base_response.h"
#include "zt_data_source/implementation/repository_calls.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/services/password_encryption.h"
#include "zt_core/utils/number_text.h"
#include "zt_data_source/extensions/master_data_mappers.h"
#include "zt_database/daos/employee_dao.h"
#include "zt_database/daos/permission_dao.h"
#include "zt_database/daos/user_permission_mapping_dao.h"
#include "zt_network/data/network/api_service.h"

namespace zt_data_source {

using zt_core::getData;

namespace {

std::vector<zt_core::UserInfo> userRepositoryInfos(const std::vector<zt_database::Employees>& rows) {
    std::vector<zt_core::UserInfo> out;
    out.reserve(rows.size());
    for (const auto& row : rows) out.push_back(EmployeeExt::toUserInfo(row));
    return out;
}

std::vector<zt_core::Permission> userRepositoryPermissions(const std::vector<zt_database::Permissions>& rows) {
    std::vector<zt_core::Permission> out;
    out.reserve(rows.size());
    for (const auto& row : rows) out.push_back(PermissionExt::toPermission(row));
    return out;
}

}  // namespace

UserRepositoryImpl::UserRepositoryImpl(std::shared_ptr<zt_network::ApiService> api,
                                       std::shared_ptr<zt_database::EmployeeDao> employees,
                                       std::shared_ptr<zt_database::PermissionDao> permissions,
                                       std::shared_ptr<zt_database::RoleDao> roles,
                                       std::shared_ptr<zt_database::UserPermissionMappingDao> mappings,
                                       std::shared_ptr<zt_core::AppPreference> preferences)
    : api_(std::move(api)),
      employees_(std::move(employees)),
      permissions_(std::move(permissions)),
      roles_(std::move(roles)),
      mappings_(std::move(mappings)),
      preferences_(std::move(preferences)) {}

QCoro::Task<std::vector<zt_core::UserInfo>> UserRepositoryImpl::getEmployees() {
    auto read = employees_->getAll();
    const auto rows = co_await std::move(read);
    co_return userRepositoryInfos(rows);
}

QCoro::Task<std::vector<zt_core::UserDetail>> UserRepositoryImpl::getAllEmployeesDetail() {
    auto read = employees_->getAll();
    const auto rows = co_await std::move(read);
    std::vector<zt_core::UserDetail> out;
    out.reserve(rows.size());
    for (const auto& row : rows) out.push_back(EmployeeExt::toUserDetail(row));
    co_return out;
}

QCoro::Task<std::vector<zt_core::UserInfo>> UserRepositoryImpl::getEmployeeListByPermission(QString permissionName) {
    auto read = mappings_->getEmployeeListByPermission(permissionName);
    const auto rows = co_await std::move(read);
    std::vector<zt_core::UserInfo> out;
    for (const auto& row : rows) {
        if (row.id) out.push_back(EmployeeExt::toUserInfo(row));
    }
    co_return out;
}

QCoro::Task<std::vector<zt_core::Permission>> UserRepositoryImpl::getPermissionListByEmployee(qint64 userId) {
    auto read = mappings_->getPermissionsByUser(userId);
    const auto rows = co_await std::move(read);
    co_return userRepositoryPermissions(rows);
}

QCoro::Task<std::vector<zt_core::Permission>> UserRepositoryImpl::getPermissions() {
    auto read = permissions_->getAll();
    const auto rows = co_await std::move(read);
    co_return userRepositoryPermissions(rows);
}

QCoro::Task<std::set<qint64>> UserRepositoryImpl::getActivePermissionIdsForEmployee(qint64 userId) {
    auto read = mappings_->getMappingsByUser(userId);
    const auto rows = co_await std::move(read);
    std::set<qint64> ids;
    for (const auto& row : rows) {
        if (row.isActive) ids.insert(row.permissionID);
    }
    co_return ids;
}

QCoro::Task<zt_core::UserInfo> UserRepositoryImpl::getUserInfo(qint64 userId) {
    auto read = employees_->getUser(userId);
    const auto row = co_await std::move(read);
    if (!row) throw std::runtime_error("User not found with user id : " + std::to_string(userId));
    co_return EmployeeExt::toUserInfo(*row);
}

QCoro::Task<zt_core::UserInfo> UserRepositoryImpl::getLoggedInUser() {
    auto read = employees_->getLoggedInUser();
    const auto row = co_await std::move(read);
    if (!row) throw std::runtime_error("User not found");
    co_return EmployeeExt::toUserInfo(*row);
}

qint64 UserRepositoryImpl::getLoggedInUserId() {
    // The session writes the id as text; an integer stored by an older build
    // reads too.
    const std::optional<zt_core::PrefValue> stored = preferences_->getDynamic(QStringLiteral("user_id"));
    if (!stored) return -1;
    if (const auto* number = std::get_if<qint64>(&*stored)) return *number;
    if (const auto* text = std::get_if<QString>(&*stored)) {
        return zt_core::parseIntegerText(text->toStdString()).value_or(-1);
    }
    return -1;
}

QCoro::Task<std::vector<zt_core::UserInfo>> UserRepositoryImpl::getEmployeesByRoleNames(QStringList roleNames) {
    std::set<QString> wanted;
    for (const QString& name : roleNames) wanted.insert(name.trimmed().toLower());
    if (wanted.empty()) co_return std::vector<zt_core::UserInfo>{};
    auto readRoles = roles_->getAll();
    const auto roles = co_await std::move(readRoles);
    std::set<qint64> roleIds;
    for (const auto& role : roles) {
        if (wanted.count(role.roleName.trimmed().toLower())) roleIds.insert(role.roleID);
    }
    if (roleIds.empty()) co_return std::vector<zt_core::UserInfo>{};
    auto readEmployees = employees_->getAll();
    const auto rows = co_await std::move(readEmployees);
    std::vector<zt_core::UserInfo> out;
    for (const auto& row : rows) {
        if (row.roleID && roleIds.count(*row.roleID) && row.isActive == 1) out.push_back(EmployeeExt::toUserInfo(row));
    }
    co_return out;
}

QCoro::Task<std::optional<QString>> UserRepositoryImpl::getRoleNameForUser(qint64 userId) {
    auto readUser = employees_->getUser(userId);
    const auto row = co_await std::move(readUser);
    if (!row || !row->roleID) co_return std::nullopt;
    auto readRoles = roles_->getAll();
    const auto roles = co_await std::move(readRoles);
    for (const auto& role : roles) {
        if (role.roleID == *row->roleID) co_return role.roleName;
    }
    co_return std::nullopt;
}

QCoro::Task<int> UserRepositoryImpl::setLoginStatus(qint64 userId, qint64 status) {
    auto write = employees_->setLoggedInStatus(status, userId);
    co_return co_await std::move(write);
}

QCoro::Task<zt_core::UserInfo> UserRepositoryImpl::verifyUser(QString password, QString userName) {
    // The digest is compared in constant time by the accessor; neither the
    // typed password nor the digest is logged.
    const QString digest = zt_core::PasswordEncryption::password(password);
    auto read = employees_->verifyUser(digest, userName.trimmed());
    const auto row = co_await std::move(read);
    if (!row) throw std::runtime_error("Incorrect username or password.");
    co_return EmployeeExt::toUserInfo(*row);
}

namespace {

QCoro::Task<qint64> userRepositoryWriteStaff(std::shared_ptr<zt_database::EmployeeDao> employees,
                                             std::shared_ptr<zt_database::UserPermissionMappingDao> mappings,
                                             std::shared_ptr<std::vector<zt_core::UserDTO>> users, qint64 signedIn) {
    // An answer listing nobody grants nothing to replace: emptying the links
    // for it would take every stored member's permissions away.
    if (!users->empty()) {
        auto links = zt_core::UserPermissionMappingDto::linksOf(*users);
        auto replaceLinks = mappings->replaceAllFromNetwork(std::move(links));
        co_await std::move(replaceLinks);
    }
    // Each listed member upserted (signed out, its own active flag); a member
    // the answer leaves out keeps its row, so an empty answer locks nobody out.
    auto writeStaff = employees->insertFromNetwork(std::move(*users));
    const qint64 written = co_await std::move(writeStaff);
    // The member signed in on this terminal stays signed in across the rewrite.
    if (signedIn != -1) {
        auto restore = employees->setLoggedInStatus(1, signedIn);
        co_await std::move(restore);
    }
    co_return written;
}

}  // namespace

QCoro::Task<qint64> UserRepositoryImpl::insetUsers(std::vector<zt_core::UserDTO> users) {
    // Links, staff rows and the signed-in mark change in one transaction: a
    // row that fails keeps the staff and links the last download stored.
    auto list = std::make_shared<std::vector<zt_core::UserDTO>>(std::move(users));
    const qint64 signedIn = getLoggedInUserId();
    return mappings_->sharedDatabase()->transaction<qint64>(
        [employees = employees_, mappings = mappings_, list, signedIn]() {
            return userRepositoryWriteStaff(employees, mappings, list, signedIn);
        });
}

QCoro::Task<zt_core::UserResponse> UserRepositoryImpl::getEmployeeFromNetwork(qint64 storeId) {
    return serverData(api_, &zt_network::ApiService::getEmployees, storeId);
}

QCoro::Task<zt_core::PermissionResponse> UserRepositoryImpl::getEmployeePermissionFromNetwork(qint64 storeId) {
    return serverData(api_, &zt_network::ApiService::getEmployeePermissions, storeId);
}

QCoro::Task<zt_core::RoleResponse> UserRepositoryImpl::getEmployeeRoleFromNetwork(qint64 storeId) {
    return serverData(api_, &zt_network::ApiService::getEmployeeRoles, storeId);
}

QCoro::Task<qint64> UserRepositoryImpl::insertPermissions(std::vector<zt_core::PermissionDTO> permissions) {
    return accessorResult(permissions_, &zt_database::PermissionDao::insertFromNetwork, std::move(permissions));
}

QCoro::Task<qint64> UserRepositoryImpl::insertRoles(std::vector<zt_core::RoleDTO> roles) {
    return accessorResult(roles_, &zt_database::RoleDao::insertFromNetwork, std::move(roles));
}

}  // namespace zt_data_source
