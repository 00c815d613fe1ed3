/*
 * Reads the stored permissions, and for one employee the ids of the active mappings, and publishes
 * the outcome as states. Both fetches run through read, which awaits the repository, then replaces
 * the kept lists and publishes them. Filtering works on those kept lists, so it needs no new read.
 */
#include "rodi/domain/catalog/employee_permission_cubit.h"

#include <exception>

#include <QPointer>

#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_data_source/repository/user_repository.h"

namespace rodi {

QCoro::Task<void> EmployeePermissionCubit::fetchEmployeePermission(qint64 employeeId) { return read(employeeId); }

QCoro::Task<void> EmployeePermissionCubit::fetchAllPermissions() { return read(std::nullopt); }

QCoro::Task<void> EmployeePermissionCubit::read(std::optional<qint64> employeeId) {
    // Turns null if the cubit is destroyed while the coroutine waits, so it is tested before a
    // member is touched again.
    QPointer<EmployeePermissionCubit> self(this);
    // With two fetches out, numbered 1 and 2, the answer to 1 finds generation_ at 2 and is
    // dropped.
    const int asked = ++generation_;
    emitState(EmployeePermissionLoading{employeeId});
    std::vector<zt_core::Permission> permissions;
    std::set<qint64> activeIds;
    QString failure;
    // A failure is only noted here and published after the check below, so an outdated read cannot
    // show its error either.
    bool failed = false;
    try {
        auto users = zt_core::CoreDependencyInjection::inject<zt_data_source::UserRepository>();
        auto readAll = users->getPermissions();
        permissions = co_await std::move(readAll);
        if (employeeId) {
            auto readOwn = users->getActivePermissionIdsForEmployee(*employeeId);
            activeIds = co_await std::move(readOwn);
        }
    } catch (const std::exception& e) {
        failed = true;
        failure = QString::fromUtf8(e.what());
    } catch (...) {
        failed = true;
        failure = QStringLiteral("Unknown error");
    }
    // An answer for a read that a later one replaced is no longer wanted.
    if (!self || asked != generation_) co_return;
    if (failed) {
        emitState(EmployeePermissionError{failure, employeeId});
        co_return;
    }
    // Reached only when the reads succeeded: a failure leaves the earlier lists and their employee
    // in place.
    permissions_ = std::move(permissions);
    activeIds_ = std::move(activeIds);
    employeeId_ = employeeId;
    // A text typed while the table was read still holds for the list shown.
    if (!filter_.isEmpty()) {
        // Emits Loaded itself, hence the return without a second state.
        filterEmployeePermission(filter_);
        co_return;
    }
    emitState(EmployeePermissionLoaded{permissions_, activeIds_, employeeId_});
}

bool EmployeePermissionCubit::isEnabled(const zt_core::Permission& permission, const std::set<qint64>& activeIds) {
    return permission.isActive || activeIds.count(permission.permissionID) > 0;
}

std::vector<zt_core::Permission> EmployeePermissionCubit::matching(const std::vector<zt_core::Permission>& permissions,
                                                                   const QString& lowered) {
    std::vector<zt_core::Permission> out;
    for (const zt_core::Permission& permission : permissions) {
        if (permission.displayName.value_or(QString()).toLower().contains(lowered) ||
            permission.permissionDescription.value_or(QString()).toLower().contains(lowered))
            out.push_back(permission);
    }
    return out;
}

void EmployeePermissionCubit::filterEmployeePermission(const QString& text) {
    filter_ = text;
    std::vector<zt_core::Permission> shown = text.isEmpty() ? permissions_ : matching(permissions_, text.toLower());
    // The employee id is that of the last completed read, not of one still running.
    emitState(EmployeePermissionLoaded{std::move(shown), activeIds_, employeeId_});
}

}  // namespace rodi

#include "moc_employee_permission_cubit.cpp"
