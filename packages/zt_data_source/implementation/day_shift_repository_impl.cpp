#include "zt_data_source/implementation/day_shift_repository_impl.h"

#include <stdexcept>

#include "zt_core/network/base_response.h"
#include "zt_core/service_locator/service_locator.h"
#include "zt_core/utils/number_text.h"
#include "zt_database/daos/days_info_dao.h"
#include "zt_database/daos/shift_dao.h"
#include "zt_network/data/network/api_service.h"

namespace zt_data_source {

using zt_core::getData;

// --- business day -----------------------------------------------------------

QCoro::Task<zt_core::StoreDayResponse> DaysInfoRepositoryImpl::openDay(qint64 storeId, zt_core::StoreDayRequest request) {
    const auto api = api_;  // kept alive while the call is in flight
    auto call = getData(api->dayOpen(storeId, request));
    co_return co_await std::move(call);
}

QCoro::Task<zt_core::GenericApiResponse> DaysInfoRepositoryImpl::closeDay(qint64 storeId,
                                                                          zt_core::StoreDayRequest request) {
    const auto api = api_;  // kept alive while the call is in flight
    auto call = getData(api->dayClose(storeId, request));
    co_return co_await std::move(call);
}

QCoro::Task<zt_core::StoreDayResponse> DaysInfoRepositoryImpl::revertDay(qint64 storeId,
                                                                         zt_core::StoreDayRequest request) {
    const auto api = api_;  // kept alive while the call is in flight
    auto call = getData(api->dayRevert(storeId, request));
    co_return co_await std::move(call);
}

QCoro::Task<zt_core::DaysInfoResponse> DaysInfoRepositoryImpl::getDaysInfoFromNetwork(qint64 storeId) {
    const auto api = api_;  // kept alive while the call is in flight
    auto call = getData(api->getDaysInfo(storeId));
    co_return co_await std::move(call);
}

QCoro::Task<qint64> DaysInfoRepositoryImpl::insertDaysFromNetwork(std::vector<zt_core::DaysInfoDto> days) {
    const auto dao = dao_;
    auto write = dao->insertFromNetwork(std::move(days));
    co_return co_await std::move(write);
}

QCoro::Task<void> DaysInfoRepositoryImpl::setDayOpenInLocalDb(zt_core::StoreDayRequest request) {
    const auto dao = dao_;
    auto write = dao->setDayOpen(std::move(request));
    co_await std::move(write);
}

QCoro::Task<void> DaysInfoRepositoryImpl::setDayCloseInLocalDb(zt_core::StoreDayRequest request) {
    const auto dao = dao_;
    auto write = dao->setDayClose(std::move(request));
    co_await std::move(write);
}

QCoro::Task<void> DaysInfoRepositoryImpl::setDayRevertInLocalDb(zt_core::StoreDayRequest request,
                                                                std::optional<QString> invalidDayId) {
    const auto dao = dao_;
    if (invalidDayId && !invalidDayId->isEmpty()) {
        auto invalidate = dao->setInValidDay(*invalidDayId);
        co_await std::move(invalidate);
    }
    auto revert = dao->revertClosedDay(std::move(request));
    co_await std::move(revert);
}

zt_core::DaysInfoDto DaysInfoRepositoryImpl::toDto(const zt_database::DaysInfo& row, bool strictDeviceId) {
    const std::optional<qint64> deviceId = zt_core::parseIntegerText(row.deviceId.toStdString());
    if (!deviceId && strictDeviceId) {
        throw std::invalid_argument("The open day's device id is not a whole number: " + row.deviceId.toStdString());
    }
    zt_core::DaysInfoDto dto;
    dto.ID = row.sno;
    dto.dayID = row.dayId;
    dto.deviceID = deviceId.value_or(0);
    dto.client_id = QString();
    dto.posDate = row.posDate;
    dto.openingUser = row.openingUser;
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
    const auto dao = dao_;
    auto read = dao->getOpenDayInfo();
    const std::optional<zt_database::DaysInfo> row = co_await std::move(read);
    if (!row) co_return std::nullopt;
    co_return toDto(*row, true);
}

QCoro::Task<std::optional<zt_core::DaysInfoDto>> DaysInfoRepositoryImpl::getLastClosedDay() {
    const auto dao = dao_;
    auto read = dao->getLastOpenDay();
    const std::optional<zt_database::DaysInfo> row = co_await std::move(read);
    if (!row) co_return std::nullopt;
    co_return toDto(*row, false);
}

QCoro::Task<bool> DaysInfoRepositoryImpl::isRevertOption(QString action, QString posDate) {
    const auto dao = dao_;
    auto read = dao->isRevertOption(std::move(action), std::move(posDate));
    co_return co_await std::move(read);
}

// --- cash shift ---------------------------------------------------------------

QCoro::Task<zt_core::StoreShiftResponse> ShiftInfoRepositoryImpl::openShift(qint64 storeId,
                                                                            zt_core::StoreShiftRequest request) {
    const auto api = api_;  // kept alive while the call is in flight
    auto call = getData(api->openShift(storeId, request));
    co_return co_await std::move(call);
}

QCoro::Task<zt_core::GenericApiResponse> ShiftInfoRepositoryImpl::closeShift(qint64 storeId,
                                                                             zt_core::StoreShiftRequest request) {
    const auto api = api_;  // kept alive while the call is in flight
    auto call = getData(api->closeShift(storeId, request));
    co_return co_await std::move(call);
}

QCoro::Task<zt_core::ShiftInfoResponse> ShiftInfoRepositoryImpl::getShiftInfoFromNetwork(qint64 storeId) {
    const auto api = api_;  // kept alive while the call is in flight
    auto call = getData(api->getShiftInfo(storeId));
    co_return co_await std::move(call);
}

QCoro::Task<qint64> ShiftInfoRepositoryImpl::insertShiftsFromNetwork(std::vector<zt_core::ShiftDto> shifts) {
    const auto dao = dao_;
    auto write = dao->insertFromNetwork(std::move(shifts));
    co_return co_await std::move(write);
}

QCoro::Task<qint64> ShiftInfoRepositoryImpl::setShiftOpenInLocalDb(zt_core::StoreShiftRequest request) {
    const auto dao = dao_;
    auto write = dao->insertShift(std::move(request));
    co_return co_await std::move(write);
}

QCoro::Task<void> ShiftInfoRepositoryImpl::setShiftCloseInLocalDb(zt_core::StoreShiftRequest request) {
    const auto dao = dao_;
    auto write = dao->setShiftClose(std::move(request));
    co_await std::move(write);
}

QCoro::Task<std::optional<zt_core::StoreShiftRequest>> ShiftInfoRepositoryImpl::getOpenShiftInfo() {
    const auto dao = dao_;
    auto read = dao->getOpenShiftInfo();
    co_return co_await std::move(read);
}

QCoro::Task<bool> ShiftInfoRepositoryImpl::checkIsShiftAlreadyOpen() {
    const auto dao = dao_;
    auto read = dao->checkIsShiftAlreadyOpen();
    co_return co_await std::move(read);
}

// --- registration ---------------------------------------------------------------

void registerDaysInfoRepository(zt_core::ServiceLocator& locator) {
    locator.registerFactory<DaysInfoRepository>([&locator]() -> std::shared_ptr<DaysInfoRepository> {
        return std::make_shared<DaysInfoRepositoryImpl>(locator.get<zt_network::ApiService>(),
                                                        locator.get<zt_database::DaysInfoDao>());
    });
}

void registerShiftInfoRepository(zt_core::ServiceLocator& locator) {
    locator.registerFactory<ShiftInfoRepository>([&locator]() -> std::shared_ptr<ShiftInfoRepository> {
        return std::make_shared<ShiftInfoRepositoryImpl>(locator.get<zt_network::ApiService>(),
                                                         locator.get<zt_database::ShiftDao>());
    });
}

}  // namespace zt_data_source
