#include "zt_auth/staff/logout_cubit.h"

#include "zt_auth/session/session_manager.h"
#include "zt_auth/staff/staff_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace zt_auth {

QCoro::Task<void> LogoutCubit::resetDevice(QString storeId, QString deviceId) {
    auto emitNext = emitter();
    emitNext(LogoutLoading{});
    bool released = false;
    try {
        const auto useCase = zt_core::CoreDependencyInjection::inject<ResetDeviceUseCase>();
        auto asking = useCase->call(std::move(storeId), std::move(deviceId));
        const auto answer = co_await std::move(asking);
        released = zt_core::isResult(answer);
    } catch (const std::exception&) {
        // A use case that cannot be built is a failed reset like any other.
    }
    if (released) {
        emitNext(LogoutSuccess{});
    } else {
        emitNext(LogoutFail{});
    }
}

QCoro::Task<void> LogoutCubit::userLogout(qint64 userId) {
    auto emitNext = emitter();
    bool signedOut = false;
    try {
        const auto useCase = zt_core::CoreDependencyInjection::inject<EmployeeLogoutUseCase>();
        auto writing = useCase->call(userId);
        signedOut = co_await std::move(writing);
    } catch (const std::exception&) {
    }
    if (!signedOut) {
        // The employee row still says signed in: clearing the session alone
        // would let the next start find this member signed in with no user in
        // the session. The user stays signed in and the page says so.
        emitNext(LogoutFail{});
        co_return;
    }
    SessionManager::instance().employeeLogout();
    emitNext(UserLogoutSuccess{});
}

}  // namespace zt_auth

#include "moc_logout_cubit.cpp"
