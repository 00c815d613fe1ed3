#include "zt_auth/staff/permission_use_cases.h"

#include <set>

#include "zt_core/models/order/answers/ongoing_order_dto.h"
#include "zt_core/utils/dev_log.h"
#include "zt_database/daos/employee_dao.h"
#include "zt_data_source/extensions/master_data_mappers.h"
#include "zt_data_source/repository/dedo_dodi_order_repository.h"
#include "zt_data_source/repository/user_repository.h"

namespace zt_auth {

namespace {

// Holds the repository itself: the caller may drop the use case at once.
QCoro::Task<bool> permissionHeldBy(std::shared_ptr<zt_data_source::UserRepository> users,
                                   std::optional<qint64> employeeId, QString key) {
    // Nobody signed in holds no right: a guard must then ask someone who does.
    if (!employeeId) co_return false;
    auto readAll = users->getPermissions();
    const std::vector<zt_core::Permission> permissions = co_await std::move(readAll);
    const zt_core::Permission* permission = nullptr;
    for (const auto& p : permissions) {
        if (p.permissionName == key) {
            permission = &p;
            break;
        }
    }
    if (!permission || permission->isActive) co_return true;
    const qint64 id = permission->permissionID;
    auto readOwn = users->getPermissionListByEmployee(*employeeId);
    const std::vector<zt_core::Permission> own = co_await std::move(readOwn);
    for (const auto& p : own) {
        if (p.permissionID == id) co_return true;
    }
    co_return false;
}

QCoro::Task<bool> grantedToEmployee(std::shared_ptr<zt_data_source::UserRepository> users, qint64 employeeId,
                                    QString key) {
    auto readOwn = users->getPermissionListByEmployee(employeeId);
    const std::vector<zt_core::Permission> own = co_await std::move(readOwn);
    for (const auto& p : own) {
        if (p.permissionName == key) co_return true;
    }
    co_return false;
}

QCoro::Task<std::vector<zt_core::UserInfo>> activeEmployeesOf(std::shared_ptr<zt_database::EmployeeDao> employees) {
    auto read = employees->getAll();
    const zt_database::EmployeeDao::Rows rows = co_await std::move(read);
    std::vector<zt_core::UserInfo> out;
    for (const auto& row : rows) {
        if (row.isActive == 1) out.push_back(zt_data_source::EmployeeExt::toUserInfo(row));
    }
    co_return out;
}

QCoro::Task<std::vector<zt_core::OngoingOrderDTO>> ongoingOrdersOf(
    std::shared_ptr<zt_data_source::DedoDodiOrderRepository> orders) {
    try {
        auto read = orders->getOngoingOrders();
        co_return co_await std::move(read);
    } catch (const std::exception& e) {
        zt_core::DevLog::write(QStringLiteral("Error fetching ongoing orders: ") + QString::fromUtf8(e.what()));
        throw;
    }
}

}  // namespace

QCoro::Task<zt_core::Resource<bool>> VerifyEmployeePermissionUseCase::call(std::optional<qint64> employeeId,
                                                                           QString key) {
    return zt_core::blockResource<bool>(permissionHeldBy(users_, employeeId, std::move(key)));
}

QCoro::Task<zt_core::Resource<bool>> VerifyEmployeePermissionUseCase::grantedTo(qint64 employeeId, QString key) {
    return zt_core::blockResource<bool>(grantedToEmployee(users_, employeeId, std::move(key)));
}

QCoro::Task<zt_core::Resource<std::vector<zt_core::UserInfo>>> GetEmployeeByPermissionUseCase::getAllEmployee() {
    return zt_core::blockResource<std::vector<zt_core::UserInfo>>(activeEmployeesOf(employees_));
}

QCoro::Task<zt_core::Resource<std::vector<zt_core::UserInfo>>> GetEmployeeByPermissionUseCase::getEmployeeByPermission(
    QString key) {
    return zt_core::blockResource<std::vector<zt_core::UserInfo>>(users_->getEmployeeListByPermission(std::move(key)));
}

QCoro::Task<zt_core::Resource<zt_core::UserInfo>> GetEmployeeByPermissionUseCase::validateSelectedUserPassword(
    QString password, QString userName) {
    return zt_core::blockResource<zt_core::UserInfo>(users_->verifyUser(std::move(password), std::move(userName)));
}

namespace {

QCoro::Task<bool> holdsRevertDay(std::shared_ptr<zt_data_source::UserRepository> users, qint64 employeeId) {
    auto reading = users->getPermissionListByEmployee(employeeId);
    const std::vector<zt_core::Permission> granted = co_await std::move(reading);
    for (const zt_core::Permission& p : granted) {
        if (p.permissionName == GetEmployeeByPermissionUseCase::kRevertDayPermission) co_return true;
    }
    co_return false;
}

}  // namespace

QCoro::Task<zt_core::Resource<bool>> GetEmployeeByPermissionUseCase::hasPermission(qint64 employeeId) {
    return zt_core::blockResource<bool>(holdsRevertDay(users_, employeeId));
}

std::vector<zt_core::UserInfo> authorisingEmployees(const std::vector<zt_core::UserInfo>& all,
                                                    const std::vector<zt_core::UserInfo>& holders, bool inverted) {
    if (!inverted) return holders;
    std::set<qint64> held;
    for (const auto& h : holders) held.insert(h.userId);
    std::vector<zt_core::UserInfo> out;
    for (const auto& e : all) {
        if (!held.count(e.userId)) out.push_back(e);
    }
    return out;
}

QCoro::Task<std::vector<zt_core::OngoingOrderDTO>> GetOngoingOrdersUseCase::execute() {
    return ongoingOrdersOf(orders_);
}

}  // namespace zt_auth
