/*
 * Implements the business-day and cash-shift repositories as thin layers over the back-office
 * service and the local accessors. The network methods and the `...InLocalDb` methods are
 * independent: opening a day on the server writes no local row here, so the caller runs both and
 * decides their order. Most methods hand back the task of a shared helper; the day reads also turn
 * rows into DTOs, and the local day revert groups two updates in one transaction. The register
 * functions at the end tell the service locator how to build both classes.
 */
#include "zt_data_source/implementation/day_shift_repository_impl.h"

#include <stdexcept>

#include "zt_core/service_locator/service_locator.h"
#include "zt_core/utils/number_text.h"
#include "zt_data_source/implementation/repository_calls.h"
#include "zt_database/daos/days_info_dao.h"
#include "zt_database/database/app_database.h"
#include "zt_database/daos/shift_dao.h"
#include "zt_network/data/network/api_service.h"

namespace zt_data_source {

using zt_network::ApiService;

// --- business day -----------------------------------------------------------

QCoro::Task<zt_core::StoreDayResponse> DaysInfoRepositoryImpl::openDay(qint64 storeId, zt_core::StoreDayRequest request) {
    // Not a coroutine itself: the helper's task is returned directly, and the request is moved
    // into it because this function ends before the caller awaits.
    return serverData(api_, &ApiService::dayOpen, storeId, std::move(request));
}

QCoro::Task<zt_core::GenericApiResponse> DaysInfoRepositoryImpl::closeDay(qint64 storeId,
                                                                          zt_core::StoreDayRequest request) {
    return serverData(api_, &ApiService::dayClose, storeId, std::move(request));
}

QCoro::Task<zt_core::StoreDayResponse> DaysInfoRepositoryImpl::revertDay(qint64 storeId,
                                                                         zt_core::StoreDayRequest request) {
    return serverData(api_, &ApiService::dayRevert, storeId, std::move(request));
}

QCoro::Task<zt_core::DaysInfoResponse> DaysInfoRepositoryImpl::getDaysInfoFromNetwork(qint64 storeId) {
    return serverData(api_, &ApiService::getDaysInfo, storeId);
}

QCoro::Task<qint64> DaysInfoRepositoryImpl::insertDaysFromNetwork(std::vector<zt_core::DaysInfoDto> days) {
    return accessorResult(dao_, &zt_database::DaysInfoDao::insertFromNetwork, std::move(days));
}

QCoro::Task<void> DaysInfoRepositoryImpl::setDayOpenInLocalDb(zt_core::StoreDayRequest request) {
    // The accessor method is passed as a member pointer together with the shared pointer, so this
    // wrapper never dereferences `dao_` itself.
    return accessorResult(dao_, &zt_database::DaysInfoDao::setDayOpen, std::move(request));
}

QCoro::Task<void> DaysInfoRepositoryImpl::setDayCloseInLocalDb(zt_core::StoreDayRequest request) {
    return accessorResult(dao_, &zt_database::DaysInfoDao::setDayClose, std::move(request));
}

namespace {

// The parameters are taken by value so that they live in the coroutine frame; references to the
// caller's variables could dangle once the coroutine suspends. It opens no transaction of its own
// and relies on setDayRevertInLocalDb for that.
QCoro::Task<void> daysInfoInvalidateAndReopen(std::shared_ptr<zt_database::DaysInfoDao> dao,
                                              zt_core::StoreDayRequest request, std::optional<QString> invalidDayId) {
    // A missing id and an empty one mean the same thing: there is no later day to invalidate, and
    // only the reopening below runs.
    if (invalidDayId && !invalidDayId->isEmpty()) {
        auto invalidate = dao->setInValidDay(*invalidDayId);
        co_await std::move(invalidate);
    }
    auto revert = dao->revertClosedDay(std::move(request));
    co_await std::move(revert);
}

}  // namespace

QCoro::Task<void> DaysInfoRepositoryImpl::setDayRevertInLocalDb(zt_core::StoreDayRequest request,
                                                                std::optional<QString> invalidDayId) {
    // One transaction: the back office has reverted the day, so the terminal
    // must never be left with the later day hidden and no day reopened.
    const auto dao = dao_;
    // The lambda only starts the coroutine, which receives its own copies of the captures, so its
    // frame does not depend on how long the lambda object lives. If either update throws, the
    // exception leaves through the transaction and reaches the caller at the await below.
    auto work = dao->sharedDatabase()->transaction<void>(
        [dao, request = std::move(request), invalidDayId = std::move(invalidDayId)]() {
            return daysInfoInvalidateAndReopen(dao, request, invalidDayId);
        });
    co_await std::move(work);
}

// Builds the DTO field by field. Text such as "12" gives device id 12, while "T-1" throws when
// `strictDeviceId` is set and otherwise becomes 0, so a 0 in the result can mean an unreadable id.
zt_core::DaysInfoDto DaysInfoRepositoryImpl::toDto(const zt_database::DaysInfo& row, bool strictDeviceId) {
    const std::optional<qint64> deviceId = zt_core::parseIntegerText(row.deviceId.toStdString());
    if (!deviceId && strictDeviceId) {
        throw std::invalid_argument("The open day's device id is not a whole number: " + row.deviceId.toStdString());
    }
    zt_core::DaysInfoDto dto;
    // `sno` and `dayId` are two different identifiers of the row; local updates that name a day,
    // such as the invalidation above, go by the day id.
    dto.ID = row.sno;
    dto.dayID = row.dayId;
    dto.deviceID = deviceId.value_or(0);
    // Set to empty text instead of being read from the row, like the three UTC times below;
    // readers of a stored day have to use the local times.
    dto.client_id = QString();
    dto.posDate = row.posDate;
    dto.openingUser = row.openingUser;
    // Absent optional columns become empty text, so the DTO cannot tell a day with no closing user
    // from one whose closing user was stored as "".
    dto.closingUser = row.closingUser.value_or(QString());
    dto.openingTimeUTC = QString();
    dto.openingTimeLocal = row.openingTimeLocal.value_or(QString());
    dto.closingTimeUTC = QString();
    dto.closingTimeLocal = row.closingTimeLocal.value_or(QString());
    dto.revertingTimeLocal = row.revertingTimeLocal.value_or(QString());
    dto.revertingTimeUTC = QString();
    dto.revertingUser = row.revertingUser.value_or(QString());
    dto.isValid = row.isValid;
    dto.remarks = row.remarks.value_or(QString());
    dto.isActive = row.isActive;
    return dto;
}

QCoro::Task<std::optional<zt_core::DaysInfoDto>> DaysInfoRepositoryImpl::getOpenDayInfo() {
    // The copy keeps the accessor alive in the coroutine frame, so the read can finish even if the
    // repository is released while it is suspended.
    const auto dao = dao_;
    auto read = dao->getOpenDayInfo();
    const std::optional<zt_database::DaysInfo> row = co_await std::move(read);
    if (!row) co_return std::nullopt;
    // Strict: an open day with an unreadable device id fails the task rather than passing for
    // device 0.
    co_return toDto(*row, true);
}

QCoro::Task<std::optional<zt_core::DaysInfoDto>> DaysInfoRepositoryImpl::getLastClosedDay() {
    const auto dao = dao_;
    auto read = dao->getLastOpenDay();
    const std::optional<zt_database::DaysInfo> row = co_await std::move(read);
    if (!row) co_return std::nullopt;
    // Lenient, unlike getOpenDayInfo: an unreadable device id on this row yields 0 and the day is
    // still returned.
    co_return toDto(*row, false);
}

QCoro::Task<bool> DaysInfoRepositoryImpl::isRevertOption(QString action, QString posDate) {
    return accessorResult(dao_, &zt_database::DaysInfoDao::isRevertOption, std::move(action), std::move(posDate));
}

// --- cash shift ---------------------------------------------------------------

QCoro::Task<zt_core::StoreShiftResponse> ShiftInfoRepositoryImpl::openShift(qint64 storeId,
                                                                            zt_core::StoreShiftRequest request) {
    return serverData(api_, &ApiService::openShift, storeId, std::move(request));
}

QCoro::Task<zt_core::GenericApiResponse> ShiftInfoRepositoryImpl::closeShift(qint64 storeId,
                                                                             zt_core::StoreShiftRequest request) {
    return serverData(api_, &ApiService::closeShift, storeId, std::move(request));
}

QCoro::Task<zt_core::ShiftInfoResponse> ShiftInfoRepositoryImpl::getShiftInfoFromNetwork(qint64 storeId) {
    return serverData(api_, &ApiService::getShiftInfo, storeId);
}

QCoro::Task<qint64> ShiftInfoRepositoryImpl::insertShiftsFromNetwork(std::vector<zt_core::ShiftDto> shifts) {
    return accessorResult(dao_, &zt_database::ShiftDao::insertFromNetwork, std::move(shifts));
}

QCoro::Task<qint64> ShiftInfoRepositoryImpl::setShiftOpenInLocalDb(zt_core::StoreShiftRequest request) {
    return accessorResult(dao_, &zt_database::ShiftDao::insertShift, std::move(request));
}

QCoro::Task<void> ShiftInfoRepositoryImpl::setShiftCloseInLocalDb(zt_core::StoreShiftRequest request) {
    return accessorResult(dao_, &zt_database::ShiftDao::setShiftClose, std::move(request));
}

QCoro::Task<std::optional<zt_core::StoreShiftRequest>> ShiftInfoRepositoryImpl::getOpenShiftInfo() {
    // The stored shift comes back in the same type that setShiftOpenInLocalDb accepts, so no
    // mapping step like toDto is needed here.
    return accessorResult(dao_, &zt_database::ShiftDao::getOpenShiftInfo);
}

QCoro::Task<bool> ShiftInfoRepositoryImpl::checkIsShiftAlreadyOpen() {
    return accessorResult(dao_, &zt_database::ShiftDao::checkIsShiftAlreadyOpen);
}

// --- registration ---------------------------------------------------------------

void registerDaysInfoRepository(zt_core::ServiceLocator& locator) {
    // The locator is captured by reference and must outlive this registration. Its services are
    // looked up when the factory runs, so the api and the accessor may be registered after this
    // call but before the first request for the repository.
    locator.registerFactory<DaysInfoRepository>([&locator]() -> std::shared_ptr<DaysInfoRepository> {
        return std::make_shared<DaysInfoRepositoryImpl>(locator.get<ApiService>(), locator.get<zt_database::DaysInfoDao>());
    });
}

void registerShiftInfoRepository(zt_core::ServiceLocator& locator) {
    locator.registerFactory<ShiftInfoRepository>([&locator]() -> std::shared_ptr<ShiftInfoRepository> {
        return std::make_shared<ShiftInfoRepositoryImpl>(locator.get<ApiService>(), locator.get<zt_database::ShiftDao>());
    });
}

}  // namespace zt_data_source
