#include "rodi/domain/batch_sift_cash_declaration/day_shift_cubits.h"

#include <set>

#include "rodi/domain/usecases/day/day_use_cases.h"
#include "rodi/domain/usecases/permissions/permission_rules.h"
#include "zt_auth/staff/permission_use_cases.h"
#include "zt_auth/staff/shift_cubits.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/utils/timer.h"

namespace rodi {

namespace {

using namespace std::chrono_literals;

template <typename T>
const T* dayShiftResult(const zt_core::Resource<T>& answer) {
    if (const auto* ok = std::get_if<zt_core::Result<T>>(&answer)) return &ok->data;
    return nullptr;
}

template <typename T>
QString dayShiftError(const zt_core::Resource<T>& answer) {
    const auto* failed = std::get_if<zt_core::Error<T>>(&answer);
    return failed ? failed->message : QString();
}

std::shared_ptr<DayInfoUseCase> dayUseCase() { return zt_core::CoreDependencyInjection::inject<DayInfoUseCase>(); }

std::shared_ptr<zt_auth::GetEmployeeByPermissionUseCase> staffUseCase() {
    return zt_core::CoreDependencyInjection::inject<zt_auth::GetEmployeeByPermissionUseCase>();
}

std::shared_ptr<zt_core::TimerFactory> dayShiftTimerSource() {
    auto& timers = dayShiftTimers();
    return timers ? timers : zt_core::qtTimerFactory();
}

}  // namespace

std::shared_ptr<zt_core::TimerFactory>& dayShiftTimers() {
    static std::shared_ptr<zt_core::TimerFactory> timers;
    return timers;
}

qint64 dayShiftFlag(const char* key) {
    if (!zt_core::CoreDependencyInjection::isRegistered<zt_core::AppPreference>()) return 0;
    const auto prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
    return prefs->getInt(QString::fromLatin1(key), 0).value_or(0);
}

QString dayIdOf(const QString& openingTimeLocal, const QString& deviceId) {
    return zt_auth::shiftBatchId(openingTimeLocal, deviceId);
}

// ---- DayInfoCubit ----

QCoro::Task<void> DayInfoCubit::getDayInfo(bool askToDisplayOpenDayDialog) {
    auto emitNext = emitter();
    emitNext(DayInfoLoading{});
    try {
        auto days = dayUseCase();
        auto reading = days->getOpenDayInfo();
        const auto open = co_await std::move(reading);
        if (const auto* day = dayShiftResult(open); day && day->has_value()) {
            emitNext(DayCloseState{(*day)->posDate, **day});
            co_return;
        }
        auto last = days->getLastClosedDay();
        const auto closed = co_await std::move(last);
        if (const auto* day = dayShiftResult(closed)) {
            const std::optional<QString> lastDate = day->has_value() ? std::optional<QString>((*day)->posDate) : std::nullopt;
            emitNext(DayOpenState{calculateDefaultPosDate(lastDate), askToDisplayOpenDayDialog});
        } else {
            emitNext(DayInfoError{dayShiftError(closed)});
        }
    } catch (const std::exception& e) {
        emitNext(DayInfoError{QString::fromUtf8(e.what())});
    }
}

QString DayInfoCubit::calculateDefaultPosDate(const std::optional<QString>& lastClosedPosDate) {
    const QString now = zt_core::DateTimeUtils::getCurrentDate();
    if (!lastClosedPosDate) return now;
    try {
        const QDate next = zt_core::DateTimeUtils::parseDate(*lastClosedPosDate).date().addDays(1);
        const QDate today = zt_core::DateTimeUtils::now().date();
        if (!next.isValid() || next < today) return now;
        return next.toString(QStringLiteral("yyyy-MM-dd"));
    } catch (const std::exception&) {
        return now;
    }
}

// ---- OpenDayCubit ----

namespace {

// One back-office call: the state made of its reply, or the fixed failure.
template <typename Reply, typename Call, typename OnReply>
QCoro::Task<void> dayCall(zt_core::StateEmitter<OpenDayState> emitNext, Call call, OnReply onReply, OpenDayState failed) {
    emitNext(OpenDayLoading{});
    try {
        auto asking = call(*dayUseCase());
        const zt_core::Resource<Reply> answer = co_await std::move(asking);
        if (const auto* reply = dayShiftResult(answer)) {
            emitNext(onReply(*reply));
            co_return;
        }
    } catch (const std::exception&) {
    }
    emitNext(std::move(failed));
}

// One local write: the success state, or the error's own message.
template <typename Ok, typename Failed, typename Call>
QCoro::Task<void> dayWrite(zt_core::StateEmitter<OpenDayState> emitNext, Call call, Ok ok) {
    emitNext(OpenDayLoading{});
    try {
        auto writing = call(*dayUseCase());
        const zt_core::Resource<bool> answer = co_await std::move(writing);
        if (dayShiftResult(answer)) {
            emitNext(std::move(ok));
        } else {
            emitNext(Failed{dayShiftError(answer)});
        }
    } catch (const std::exception& e) {
        emitNext(Failed{QString::fromUtf8(e.what())});
    }
}

}  // namespace

QCoro::Task<void> OpenDayCubit::makeDayOpen(zt_core::StoreDayRequest request) {
    return dayCall<zt_core::StoreDayResponse>(
        emitter(), [request](DayInfoUseCase& days) { return days.openDay(request); },
        [request](const zt_core::StoreDayResponse& reply) { return OpenDayState(OpenDayResult{request, reply}); },
        OpenDayError{QStringLiteral("Failed to open day")});
}

QCoro::Task<void> OpenDayCubit::makeDayClose(zt_core::StoreDayRequest request) {
    return dayCall<zt_core::GenericApiResponse>(
        emitter(), [request](DayInfoUseCase& days) { return days.closeDay(request); },
        [request](const zt_core::GenericApiResponse& reply) { return OpenDayState(CloseDayResult{request, reply}); },
        CloseDayError{QStringLiteral("Failed to close day")});
}

QCoro::Task<void> OpenDayCubit::makeDayRevert(zt_core::StoreDayRequest request, std::optional<QString> invalidDayId) {
    // The reply's content is not read: any answer counts.
    return dayCall<zt_core::StoreDayResponse>(
        emitter(), [request](DayInfoUseCase& days) { return days.revertDay(request); },
        [request, invalidDayId](const zt_core::StoreDayResponse&) {
            return OpenDayState(RevertDayResult{request, invalidDayId});
        },
        RevertDayError{QStringLiteral("Failed to revert day")});
}

QCoro::Task<void> OpenDayCubit::saveOpenDayInfoToLocalDb(zt_core::StoreDayRequest request) {
    const QString posDate = request.posDate;
    return dayWrite<OpenDayInsertResult, OpenDayInsertError>(
        emitter(), [request](DayInfoUseCase& days) { return days.setDayOpenInLocalDb(request); },
        OpenDayInsertResult{posDate});
}

QCoro::Task<void> OpenDayCubit::saveCloseDayInfoToLocalDb(zt_core::StoreDayRequest request) {
    return dayWrite<CloseDayUpdateResult, CloseDayUpdateError>(
        emitter(), [request](DayInfoUseCase& days) { return days.setDayCloseInLocalDb(request); },
        CloseDayUpdateResult{});
}

QCoro::Task<void> OpenDayCubit::saveRevertDayInfoToLocalDb(zt_core::StoreDayRequest request,
                                                           std::optional<QString> invalidDayId) {
    const QString posDate = request.posDate;
    return dayWrite<RevertDayInsertResult, RevertDayInsertError>(
        emitter(),
        [request, invalidDayId](DayInfoUseCase& days) { return days.setDayRevertInLocalDb(request, invalidDayId); },
        RevertDayInsertResult{posDate});
}

// ---- GetRevertOptionCubit ----

QCoro::Task<void> GetRevertOptionCubit::getRevertOption(std::optional<zt_core::UserInfo> employee, QString operation,
                                                        QString posDate) {
    auto emitNext = emitter();
    emitNext(RevertOptionLoading{});
    try {
        auto asking = dayUseCase()->canRevertDay(operation, posDate);
        const auto answer = co_await std::move(asking);
        const bool* dayRule = dayShiftResult(answer);
        if (!dayRule) {
            emitNext(RevertOptionError{});
            co_return;
        }
        bool offered = *dayRule;
        // Nobody chosen holds no right: the revert waits for an employee who does.
        if (offered && !employee) offered = false;
        if (offered && employee) {
            auto checking = staffUseCase()->hasPermission(employee->userId);
            const auto holds = co_await std::move(checking);
            const bool* held = dayShiftResult(holds);
            offered = held && *held;
        }
        emitNext(RevertOptionResult{offered});
    } catch (const std::exception&) {
        emitNext(RevertOptionError{});
    }
}

// ---- GetManageStoreBatchSettingCubit ----

GetManageStoreBatchSettingCubit::GetManageStoreBatchSettingCubit(QObject* parent)
    : Cubit(ManageStoreBatchSettingInitial{}, parent), wait_(dayShiftTimerSource()->create()) {}

GetManageStoreBatchSettingCubit::~GetManageStoreBatchSettingCubit() = default;

void GetManageStoreBatchSettingCubit::checkIsBatchOpenSettingEnabled() {
    if (dayShiftFlag("optionalBatchOpen") == 0) {
        emitState(BatchOpenSettingEnabled{});
    } else {
        emitState(BatchOpenSettingEnabledDisabled{});
    }
}

void GetManageStoreBatchSettingCubit::checkIsManageStoreBatchSettingEnabled() {
    const bool enabled = dayShiftFlag("manageStoreAndBatch") >= 1;
    // The timer is the holder's own: it dies with it, so no answer reaches a
    // holder that is gone.
    wait_->start(1000ms, [this, enabled] {
        if (enabled) {
            emitState(ManageStoreBatchSettingEnabled{});
        } else {
            emitState(ManageStoreBatchSettingDisabled{});
        }
    });
}

// ---- EmployeeValidationCubit ----

EmployeeValidationCubit::EmployeeValidationCubit(QObject* parent)
    : Cubit(EmployeeValidationInitial{}, parent), fallback_(dayShiftTimerSource()->create()) {}

EmployeeValidationCubit::~EmployeeValidationCubit() = default;

void EmployeeValidationCubit::emitTemporaryError(const QString& message) {
    emitState(EmployeeValidationError{message});
    // Only a timer not yet running is armed: the first error's second also
    // ends a newer error shown within it.
    if (fallback_->isActive()) return;
    fallback_->start(1000ms, [this] {
        if (std::holds_alternative<EmployeeValidationError>(state())) emitState(EmployeeValidationInitial{});
    });
}

void EmployeeValidationCubit::localDayValidate(const std::optional<zt_core::UserInfo>& employee, bool revertAvailable,
                                               const QString& password, const QString& remarks,
                                               const QString& operation) {
    const bool revert = operation == QStringLiteral("Revert");
    if (!employee) {
        emitTemporaryError(QStringLiteral("Please select a valid employee"));
    } else if (password.isEmpty()) {
        emitTemporaryError(QStringLiteral("Please enter password"));
    } else if (revert && remarks.isEmpty()) {
        emitTemporaryError(QStringLiteral("Please enter remark"));
    } else if (revert && !revertAvailable) {
        emitTemporaryError(QStringLiteral("Revert option is not available"));
    } else {
        emitState(EmployeeLocalValidationResult{});
    }
}

void EmployeeValidationCubit::localShiftValidation(const QString& password) {
    if (password.isEmpty()) {
        emitTemporaryError(QStringLiteral("Please enter password"));
    } else {
        emitState(EmployeeLocalValidationResult{});
    }
}

QCoro::Task<void> EmployeeValidationCubit::validateSelectedUserPassword(QString password, QString userName) {
    auto emitNext = emitter();
    emitNext(EmployeeValidationLoading{});
    QPointer<EmployeeValidationCubit> self(this);
    QString message;
    try {
        auto checking = staffUseCase()->validateSelectedUserPassword(std::move(password), std::move(userName));
        const auto answer = co_await std::move(checking);
        if (const auto* employee = dayShiftResult(answer)) {
            emitNext(EmployeeValidationResult{*employee});
            co_return;
        }
        message = dayShiftError(answer);
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    }
    if (self) self->emitTemporaryError(message);
}

// ---- GetEmployeeCubit ----

QCoro::Task<void> GetEmployeeCubit::getEmployeeListByPermission(QString code, bool allowed) {
    auto emitNext = emitter();
    emitNext(GetEmployeeLoading{});
    try {
        auto staff = staffUseCase();
        if (allowed) {
            auto asking = staff->getEmployeeByPermission(code);
            const auto holders = co_await std::move(asking);
            if (const auto* list = dayShiftResult(holders)) {
                emitNext(GetEmployeeResult{*list});
            } else {
                emitNext(GetEmployeeError{dayShiftError(holders)});
            }
            co_return;
        }
        auto everyone = staff->getAllEmployee();
        const auto all = co_await std::move(everyone);
        auto asking = staff->getEmployeeByPermission(code);
        const auto holders = co_await std::move(asking);
        const auto* allList = dayShiftResult(all);
        const auto* holderList = dayShiftResult(holders);
        if (!allList || !holderList) {
            emitNext(GetEmployeeError{!allList ? dayShiftError(all) : dayShiftError(holders)});
            co_return;
        }
        std::set<qint64> holding;
        for (const auto& member : *holderList) holding.insert(member.userId);
        std::vector<zt_core::UserInfo> others;
        for (const auto& member : *allList) {
            if (!holding.count(member.userId)) others.push_back(member);
        }
        emitNext(GetEmployeeResult{std::move(others)});
    } catch (const std::exception& e) {
        emitNext(GetEmployeeError{QString::fromUtf8(e.what())});
    }
}

QCoro::Task<void> GetEmployeeCubit::getAllEmployeeList() {
    auto emitNext = emitter();
    emitNext(GetEmployeeLoading{});
    try {
        auto asking = staffUseCase()->getAllEmployee();
        const auto answer = co_await std::move(asking);
        if (const auto* list = dayShiftResult(answer)) {
            emitNext(GetEmployeeResult{*list});
        } else {
            emitNext(GetEmployeeError{dayShiftError(answer)});
        }
    } catch (const std::exception& e) {
        emitNext(GetEmployeeError{QString::fromUtf8(e.what())});
    }
}

QCoro::Task<void> GetEmployeeCubit::getEmployeeListByRoles() {
    auto emitNext = emitter();
    emitNext(GetEmployeeLoading{});
    try {
        auto asking = zt_core::CoreDependencyInjection::inject<GetEmployeesByRoleUseCase>()->call();
        const auto answer = co_await std::move(asking);
        if (const auto* list = dayShiftResult(answer)) {
            emitNext(GetEmployeeResult{*list});
        } else {
            emitNext(GetEmployeeError{dayShiftError(answer)});
        }
    } catch (const std::exception& e) {
        emitNext(GetEmployeeError{QString::fromUtf8(e.what())});
    }
}

}  // namespace rodi

#include "moc_day_shift_cubits.cpp"
