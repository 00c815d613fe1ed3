/*
 * Runs each business-day operation as a call on the shared repository and hands the answer back as
 * a Resource. Reads and server calls go straight through resourceOf, while the three local writes
 * pass through doneOf first, because they have no answer of their own to report. revertDayOption
 * sits above the class: it awaits the day rule and asks for the employee's permission only when
 * that rule passed and a user is known.
 */
#include "rodi/domain/usecases/day/day_use_cases.h"

#include "rodi/domain/usecases/use_case_support.h"
#include "zt_auth/staff/permission_use_cases.h"
#include "zt_data_source/repository/day_shift_repository.h"

namespace rodi {

using zt_data_source::DaysInfoRepository;

namespace {

// A local write that answers nothing, as a Result of true.
template <typename Call>
QCoro::Task<bool> doneOf(std::shared_ptr<DaysInfoRepository> days, Call call) {
    // The pointer and the callable are by-value parameters of a coroutine, so both live in its
    // frame until the write ends, and with them the request captured in the callable. A write that
    // throws leaves at the co_await, so true is answered only after the write has finished.
    auto write = call(*days);
    co_await std::move(write);
    co_return true;
}

}  // namespace

QCoro::Task<zt_core::Resource<std::optional<zt_core::DaysInfoDto>>> DayInfoUseCase::getOpenDayInfo() {
    return resourceOf<std::optional<zt_core::DaysInfoDto>>(days_, [](DaysInfoRepository& r) { return r.getOpenDayInfo(); });
}

QCoro::Task<zt_core::Resource<std::optional<zt_core::DaysInfoDto>>> DayInfoUseCase::getLastClosedDay() {
    return resourceOf<std::optional<zt_core::DaysInfoDto>>(days_,
                                                           [](DaysInfoRepository& r) { return r.getLastClosedDay(); });
}

QCoro::Task<zt_core::Resource<bool>> DayInfoUseCase::canRevertDay(QString action, QString businessDate) {
    return resourceOf<bool>(days_, [action = std::move(action), businessDate = std::move(businessDate)](
                                       DaysInfoRepository& r) { return r.isRevertOption(action, businessDate); });
}

QCoro::Task<zt_core::Resource<zt_core::StoreDayResponse>> DayInfoUseCase::openDay(zt_core::StoreDayRequest request) {
    // The request moves into the callable because this method is no coroutine: its parameters are
    // gone once it has returned the task. The store id is read when the callable runs, not handed
    // in by the caller.
    return resourceOf<zt_core::StoreDayResponse>(
        days_, [request = std::move(request)](DaysInfoRepository& r) { return r.openDay(sessionStoreId(), request); });
}

QCoro::Task<zt_core::Resource<zt_core::GenericApiResponse>> DayInfoUseCase::closeDay(zt_core::StoreDayRequest request) {
    return resourceOf<zt_core::GenericApiResponse>(
        days_, [request = std::move(request)](DaysInfoRepository& r) { return r.closeDay(sessionStoreId(), request); });
}

QCoro::Task<zt_core::Resource<zt_core::StoreDayResponse>> DayInfoUseCase::revertDay(zt_core::StoreDayRequest request) {
    return resourceOf<zt_core::StoreDayResponse>(
        days_, [request = std::move(request)](DaysInfoRepository& r) { return r.revertDay(sessionStoreId(), request); });
}

QCoro::Task<zt_core::Resource<bool>> DayInfoUseCase::setDayOpenInLocalDb(zt_core::StoreDayRequest request) {
    return zt_core::blockResource<bool>(doneOf(
        days_, [request = std::move(request)](DaysInfoRepository& r) { return r.setDayOpenInLocalDb(request); }));
}

QCoro::Task<zt_core::Resource<bool>> DayInfoUseCase::setDayCloseInLocalDb(zt_core::StoreDayRequest request) {
    return zt_core::blockResource<bool>(doneOf(
        days_, [request = std::move(request)](DaysInfoRepository& r) { return r.setDayCloseInLocalDb(request); }));
}

QCoro::Task<zt_core::Resource<bool>> DayInfoUseCase::setDayRevertInLocalDb(zt_core::StoreDayRequest request,
                                                                          std::optional<QString> invalidDayId) {
    return zt_core::blockResource<bool>(
        doneOf(days_, [request = std::move(request), invalidDayId = std::move(invalidDayId)](DaysInfoRepository& r) {
            return r.setDayRevertInLocalDb(request, invalidDayId);
        }));
}

QCoro::Task<zt_core::Resource<bool>> revertDayOption(std::shared_ptr<DayInfoUseCase> days,
                                                     std::shared_ptr<zt_auth::VerifyEmployeePermissionUseCase> permissions,
                                                     QString action, QString businessDate,
                                                     std::optional<qint64> userId) {
    auto rule = days->canRevertDay(std::move(action), std::move(businessDate));
    zt_core::Resource<bool> allowed = co_await std::move(rule);
    const auto* result = std::get_if<zt_core::Result<bool>>(&allowed);
    // The pointer is tested first, since get_if gives null when the rule ended in an Error. That
    // Error, data that tests false, or a missing user returns the rule's own answer. So a passed
    // rule without a user offers the option with no permission check, while a userId holding 0
    // counts as given, because only its presence is tested.
    if (!result || !result->data || !userId) co_return allowed;
    auto check = permissions->call(userId, QStringLiteral("MANAGE_REVERT_DAY"));
    // From here the permission's answer replaces the rule's, an Error included.
    co_return co_await std::move(check);
}

}  // namespace rodi
