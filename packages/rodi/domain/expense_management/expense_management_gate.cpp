/*
 * Answers whether expense management is shown and whether the signed-in employee may use it.
 * `isVisible` is immediate and does not look at the employee's grants; `hasEmployeePermission` has
 * to be awaited separately.
 */
#include "rodi/domain/expense_management/expense_management_gate.h"

#include "zt_auth/session/session_manager.h"
#include "zt_auth/staff/permission_use_cases.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_data_source/repository/user_repository.h"

namespace rodi {

bool ExpenseManagementGate::isVisible() {
    return zt_core::SettingHelper::isEnableExpenseManagement() && isDeviceAllowed();
}

bool ExpenseManagementGate::isDeviceAllowed() {
    // With no device type held, the empty text differs from the one excluded, so the device is
    // allowed.
    return zt_auth::SessionManager::instance().deviceType().value_or(QString()) != u"DEV_SLAVE_TERMINAL";
}

QCoro::Task<bool> ExpenseManagementGate::hasEmployeePermission(OwnGrant ownGrant) {
    const std::optional<QString> userId = zt_auth::SessionManager::instance().userId();
    if (!userId) co_return true;
    bool numeric = false;
    // Blanks around the id are tolerated: " 42 " gives 42, while "42a" clears the flag and is
    // refused before any look-up.
    const qint64 employeeId = userId->trimmed().toLongLong(&numeric);
    if (!numeric) co_return false;
    if (!ownGrant) {
        ownGrant = [](qint64 id, QString key) -> QCoro::Task<zt_core::Resource<bool>> {
            zt_auth::VerifyEmployeePermissionUseCase verify(
                zt_core::CoreDependencyInjection::inject<zt_data_source::UserRepository>());
            auto asking = verify.grantedTo(id, std::move(key));
            co_return co_await std::move(asking);
        };
    }
    try {
        auto asking = ownGrant(employeeId, kPermissionKey);
        const zt_core::Resource<bool> answer = co_await std::move(asking);
        const auto* granted = std::get_if<zt_core::Result<bool>>(&answer);
        // The key restricts, so the answer is inverted: a grant of true gives false. An Error
        // makes the pointer null and gives false too.
        co_return granted && !granted->data;
    } catch (const std::exception&) {
        co_return false;
    }
}

}  // namespace rodi
