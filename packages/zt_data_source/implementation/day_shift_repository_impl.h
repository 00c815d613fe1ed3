/*
 * Declares the repositories for the business day and the cash shift, two unrelated classes of the
 * same build: each pairs the back-office service with one local accessor and keeps no other state.
 * For both, calls to the server and writes to the local database are separate methods, so a caller
 * that needs both has to run both. Day rows pass through a static mapper before they reach the
 * caller, while shifts are handed over as the accessor gives them.
 */
#pragma once

#include <memory>

#include "zt_data_source/repository/day_shift_repository.h"

namespace zt_core {
class ServiceLocator;
}
namespace zt_database {
class DaysInfoDao;
class ShiftDao;
// A declaration is enough because toDto takes the row by reference; code that calls toDto with a
// row needs the full definition.
struct DaysInfo;
}  // namespace zt_database
namespace zt_network {
class ApiService;
}

namespace zt_data_source {

class DaysInfoRepositoryImpl : public DaysInfoRepository {
public:
    // The pointers are moved into place without a check, so both must be non-null before a method
    // is called.
    DaysInfoRepositoryImpl(std::shared_ptr<zt_network::ApiService> api, std::shared_ptr<zt_database::DaysInfoDao> dao)
        : api_(std::move(api)), dao_(std::move(dao)) {}

    QCoro::Task<zt_core::StoreDayResponse> openDay(qint64 storeId, zt_core::StoreDayRequest request) override;
    QCoro::Task<zt_core::GenericApiResponse> closeDay(qint64 storeId, zt_core::StoreDayRequest request) override;
    QCoro::Task<zt_core::StoreDayResponse> revertDay(qint64 storeId, zt_core::StoreDayRequest request) override;
    QCoro::Task<zt_core::DaysInfoResponse> getDaysInfoFromNetwork(qint64 storeId) override;
    QCoro::Task<qint64> insertDaysFromNetwork(std::vector<zt_core::DaysInfoDto> days) override;
    QCoro::Task<void> setDayOpenInLocalDb(zt_core::StoreDayRequest request) override;
    QCoro::Task<void> setDayCloseInLocalDb(zt_core::StoreDayRequest request) override;
    // Pass no id, or an empty one, when there is no later day to invalidate; the closed day is
    // then simply reopened. With an id, both updates share one transaction.
    QCoro::Task<void> setDayRevertInLocalDb(zt_core::StoreDayRequest request,
                                            std::optional<QString> invalidDayId) override;
    // Gives no value when no row is found, and fails when the row's device id is not a whole
    // number.
    QCoro::Task<std::optional<zt_core::DaysInfoDto>> getOpenDayInfo() override;
    // Gives no value when no row is found; an unreadable device id reads as 0 here.
    QCoro::Task<std::optional<zt_core::DaysInfoDto>> getLastClosedDay() override;
    QCoro::Task<bool> isRevertOption(QString action, QString posDate) override;

    // A stored day as the day screens read it; `strictDeviceId` fails on a
    // device id that is not a whole number, otherwise it reads as 0.
    static zt_core::DaysInfoDto toDto(const zt_database::DaysInfo& row, bool strictDeviceId);

private:
    std::shared_ptr<zt_network::ApiService> api_;
    std::shared_ptr<zt_database::DaysInfoDao> dao_;
};

class ShiftInfoRepositoryImpl : public ShiftInfoRepository {
public:
    ShiftInfoRepositoryImpl(std::shared_ptr<zt_network::ApiService> api, std::shared_ptr<zt_database::ShiftDao> dao)
        : api_(std::move(api)), dao_(std::move(dao)) {}

    QCoro::Task<zt_core::StoreShiftResponse> openShift(qint64 storeId, zt_core::StoreShiftRequest request) override;
    QCoro::Task<zt_core::GenericApiResponse> closeShift(qint64 storeId, zt_core::StoreShiftRequest request) override;
    QCoro::Task<zt_core::ShiftInfoResponse> getShiftInfoFromNetwork(qint64 storeId) override;
    QCoro::Task<qint64> insertShiftsFromNetwork(std::vector<zt_core::ShiftDto> shifts) override;
    // Yields a number from the insert, whereas the day counterpart yields nothing.
    QCoro::Task<qint64> setShiftOpenInLocalDb(zt_core::StoreShiftRequest request) override;
    QCoro::Task<void> setShiftCloseInLocalDb(zt_core::StoreShiftRequest request) override;
    QCoro::Task<std::optional<zt_core::StoreShiftRequest>> getOpenShiftInfo() override;
    QCoro::Task<bool> checkIsShiftAlreadyOpen() override;

private:
    std::shared_ptr<zt_network::ApiService> api_;
    std::shared_ptr<zt_database::ShiftDao> dao_;
};

// Both functions keep a reference to the locator inside the factory they register, so the locator
// must outlive any later lookup.
void registerDaysInfoRepository(zt_core::ServiceLocator& locator);
void registerShiftInfoRepository(zt_core::ServiceLocator& locator);

}  // namespace zt_data_source
