/*
 * Waits out the splash delay, then turns the stored session and a few use-case answers into one
 * navigation state. validateSession awaits the wait, lets decide choose and emits its answer. The
 * session's credentials and ids have to be loaded beforehand, because decide reads them first and
 * asks the use cases only afterwards. Each check catches and logs its own standard exceptions and
 * falls back to a fixed answer, so a check that throws still leads to a route.
 */
#include "zt_auth/session/session_cubit.h"

#include <QTimer>

#include <qcoro/qcorotimer.h>

#include "zt_auth/domain/sign_in_use_cases.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_logging/engine/log_engine.h"

namespace zt_auth {

namespace {

QCoro::Task<void> sessionCubitOneSecond() {
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);  // at least the whole second, never a coarse early one
    timer.start(1000);
    // The timer lives in the coroutine frame, so it survives the suspension.
    co_await timer;
}

// A check that cannot run (its use case is missing or throws) counts as failed.
void sessionCubitLogCheckFailure(const char* check, const std::exception& e) {
    zt_logging::LogEngine::instance().warning(QStringLiteral("Start-up check %1 failed").arg(check),
                                              QStringLiteral("SessionCubit"), zt_logging::LogContext::object(),
                                              QString::fromUtf8(e.what()));
}

// Makes names comparable: " Anna" and "ANNA" both become "anna", and a name of blanks becomes
// empty.
QString sessionCubitNameKey(const QString& name) { return name.trimmed().toLower(); }

}  // namespace

// An empty wait is replaced by the one-second timer, so wait_ can be called without a check.
SessionCubit::SessionCubit(Wait wait, QObject* parent)
    : Cubit(SessionInitial{}, parent), wait_(wait ? std::move(wait) : Wait(&sessionCubitOneSecond)) {}

// Goes past decide: the message becomes the state at once.
void SessionCubit::setTokenError(const QString& message) { emitState(SessionTokenGenerationError{message}); }

QCoro::Task<void> SessionCubit::validateSession() {
    auto emitNext = emitter();
    auto waiting = wait_();
    co_await std::move(waiting);
    auto deciding = decide();
    SessionState next = co_await std::move(deciding);
    emitNext(std::move(next));
}

QCoro::Task<SessionState> SessionCubit::decide() {
    SessionManager& session = SessionManager::instance();
    if (!session.clientInfo()) co_return SessionState(SessionNavigateLogin{});
    if (session.chainID() && session.storeID()) {
        if (!session.initialSyncDone()) co_return SessionState(SessionNavigateSync{});
        auto employee = isEmployeeLoggedIn();
        // Asked before the shift, because the shift check compares the shift's user with the
        // signed-in one.
        if (!co_await std::move(employee)) co_return SessionState(SessionNavigateEmployeeLogin{});
        auto shift = mayOpenTheDashboard();
        if (co_await std::move(shift)) co_return SessionState(SessionNavigateDashboard{});
        co_return SessionState(SessionNavigateEmployeeLogin{});
    }
    // Credentials without a chain or store: the call only proves they are
    // still accepted; its ids are not used.
    try {
        const auto merchantInfo = zt_core::CoreDependencyInjection::inject<MerchantInfoUseCase>();
        auto asking = merchantInfo->call(*session.clientInfo());
        const auto answer = co_await std::move(asking);
        // An Error answer is not logged here; it falls through to the login below.
        if (zt_core::isResult(answer)) co_return SessionState(SessionNavigateSync{});
    } catch (const std::exception& e) {
        sessionCubitLogCheckFailure("merchant credentials", e);
    }
    co_return SessionState(SessionNavigateLogin{});
}

QCoro::Task<bool> SessionCubit::isEmployeeLoggedIn() {
    try {
        const auto loggedIn = zt_core::CoreDependencyInjection::inject<GetLoggedInUserUseCase>();
        auto asking = loggedIn->call();
        const auto answer = co_await std::move(asking);
        co_return zt_core::isResult(answer);
    } catch (const std::exception& e) {
        sessionCubitLogCheckFailure("signed-in employee", e);
    }
    co_return false;
}

// Whether the signed-in staff member may go on to the home screen.
QCoro::Task<bool> SessionCubit::mayOpenTheDashboard() {
    // With shift management off, neither the shift nor its user is looked up.
    if (!zt_core::SettingHelper::isShiftManagementEnabled()) co_return true;
    std::optional<zt_core::StoreShiftRequest> shift;
    try {
        const auto shifts = zt_core::CoreDependencyInjection::inject<ShiftUseCase>();
        auto asking = shifts->getOpenShiftInfo();
        const auto answer = co_await std::move(asking);
        // Two layers: the Resource tells whether the query worked, the optional inside it whether
        // a shift is open.
        const auto* found = std::get_if<zt_core::Result<std::optional<zt_core::StoreShiftRequest>>>(&answer);
        // A failed shift query lets the staff member through.
        if (!found) co_return true;
        shift = found->data;
    } catch (const std::exception& e) {
        sessionCubitLogCheckFailure("open shift", e);
        co_return true;
    }
    // The query worked and found no open shift, unlike the failures above, which let the user
    // pass.
    if (!shift) co_return false;
    try {
        const auto loggedIn = zt_core::CoreDependencyInjection::inject<GetLoggedInUserUseCase>();
        auto asking = loggedIn->call();
        const auto answer = co_await std::move(asking);
        if (const auto* user = std::get_if<zt_core::Result<zt_core::UserInfo>>(&answer)) {
            const QString signedIn = sessionCubitNameKey(user->data.userName);
            const QString shiftUser = sessionCubitNameKey(shift->userName);
            // Signed in as "anna" with a shift of "Ben " compares "anna" to "ben" and refuses. If
            // either name is empty there is nothing to compare, and the user passes, as with an
            // Error answer or an exception.
            if (!signedIn.isEmpty() && !shiftUser.isEmpty() && signedIn != shiftUser) co_return false;
        }
    } catch (const std::exception& e) {
        sessionCubitLogCheckFailure("shift user", e);
    }
    co_return true;
}

}  // namespace zt_auth

#include "moc_session_cubit.cpp"
