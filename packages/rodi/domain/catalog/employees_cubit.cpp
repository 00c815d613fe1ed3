/*
 * Reads the staff list, keeps it whole and publishes the part that the first-name filter lets
 * through. A fetch ends in filterEmployees, so a fresh read and a typed text publish Loaded by the
 * same path.
 */
#include "rodi/domain/catalog/employees_cubit.h"

#include <exception>

#include <QPointer>

#include "zt_auth/staff/staff_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi {

QCoro::Task<void> EmployeesCubit::fetchEmployees() {
    QPointer<EmployeesCubit> self(this);
    // Numbers this fetch; after the wait a differing generation_ means a later fetch has taken
    // over, and this answer or failure is dropped.
    const int asked = ++generation_;
    emitState(EmployeesLoading{});
    std::vector<zt_core::UserDetail> read;
    QString failure;
    bool failed = false;
    try {
        auto useCase = zt_core::CoreDependencyInjection::inject<zt_auth::GetUsersUseCase>();
        auto reading = useCase->getAllEmployeesDetail();
        read = co_await std::move(reading);
    } catch (const std::exception& e) {
        failed = true;
        failure = QString::fromUtf8(e.what());
    } catch (...) {
        failed = true;
        failure = QStringLiteral("Unknown error");
    }
    if (!self || asked != generation_) co_return;
    if (failed) {
        emitState(EmployeesError{failure});
        co_return;
    }
    // The kept list is replaced only after a successful read, so an error leaves the earlier staff
    // available to the filter.
    employees_ = std::move(read);
    // A text typed while the staff was read still holds for the list shown.
    filterEmployees(filter_);
}

bool EmployeesCubit::firstNameMatches(const zt_core::UserDetail& employee, const QString& text) {
    // Must precede the test for a missing name, or an empty text would hide employees without one.
    if (text.isEmpty()) return true;
    if (employee.firstName.isEmpty()) return false;
    return employee.firstName.toLower().contains(text.toLower());
}

void EmployeesCubit::filterEmployees(const QString& text) {
    filter_ = text;
    std::vector<zt_core::UserDetail> shown;
    for (const zt_core::UserDetail& employee : employees_)
        if (firstNameMatches(employee, text)) shown.push_back(employee);
    emitState(EmployeesLoaded{std::move(shown)});
}

}  // namespace rodi

#include "moc_employees_cubit.cpp"
