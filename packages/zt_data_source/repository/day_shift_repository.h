#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

#include <qcoro/qcorotask.h>

#include "zt_core/models/common/generic_api_response.h"
#include "zt_core/models/day/day_shift_responses.h"
#include "zt_core/models/day/days_info_response.h"
#include "zt_core/models/day/shift_info_response.h"
#include "zt_core/models/day/store_day_request.h"
#include "zt_core/models/day/store_shift_request.h"

namespace zt_data_source {

// The business day, at the back office and in the local day log. The two are
// not linked here: the screens write locally only after the server accepted.
// Server operations throw the call's error; the store id goes into the path.
class DaysInfoRepository {
public:
    virtual ~DaysInfoRepository() = default;

    virtual QCoro::Task<zt_core::StoreDayResponse> openDay(qint64 storeId, zt_core::StoreDayRequest request) = 0;
    virtual QCoro::Task<zt_core::GenericApiResponse> closeDay(qint64 storeId, zt_core::StoreDayRequest request) = 0;
    virtual QCoro::Task<zt_core::StoreDayResponse> revertDay(qint64 storeId, zt_core::StoreDayRequest request) = 0;
    virtual QCoro::Task<zt_core::DaysInfoResponse> getDaysInfoFromNetwork(qint64 storeId) = 0;
    // The download's days, upserted by id.
    virtual QCoro::Task<qint64> insertDaysFromNetwork(std::vector<zt_core::DaysInfoDto> days) = 0;

    virtual QCoro::Task<void> setDayOpenInLocalDb(zt_core::StoreDayRequest request) = 0;
    virtual QCoro::Task<void> setDayCloseInLocalDb(zt_core::StoreDayRequest request) = 0;
    // A non-empty invalid day id is marked neither valid nor active first.
    virtual QCoro::Task<void> setDayRevertInLocalDb(zt_core::StoreDayRequest request,
                                                    std::optional<QString> invalidDayId) = 0;
    // Fails when the open day's stored device id is not a whole number.
    virtual QCoro::Task<std::optional<zt_core::DaysInfoDto>> getOpenDayInfo() = 0;
    // Reads a device id that is not a whole number as 0.
    virtual QCoro::Task<std::optional<zt_core::DaysInfoDto>> getLastClosedDay() = 0;
    virtual QCoro::Task<bool> isRevertOption(QString action, QString posDate) = 0;
};

// The cash shift ("batch" on the wire), likewise at the back office and in
// the local shift table.
class ShiftInfoRepository {
public:
    virtual ~ShiftInfoRepository() = default;

    virtual QCoro::Task<zt_core::StoreShiftResponse> openShift(qint64 storeId, zt_core::StoreShiftRequest request) = 0;
    virtual QCoro::Task<zt_core::GenericApiResponse> closeShift(qint64 storeId, zt_core::StoreShiftRequest request) = 0;
    virtual QCoro::Task<zt_core::ShiftInfoResponse> getShiftInfoFromNetwork(qint64 storeId) = 0;
    virtual QCoro::Task<qint64> insertShiftsFromNetwork(std::vector<zt_core::ShiftDto> shifts) = 0;

    // Inserts, or updates the row of the same batch id; gives the row id.
    virtual QCoro::Task<qint64> setShiftOpenInLocalDb(zt_core::StoreShiftRequest request) = 0;
    virtual QCoro::Task<void> setShiftCloseInLocalDb(zt_core::StoreShiftRequest request) = 0;
    // The active shift with the latest start.
    virtual QCoro::Task<std::optional<zt_core::StoreShiftRequest>> getOpenShiftInfo() = 0;
    virtual QCoro::Task<bool> checkIsShiftAlreadyOpen() = 0;
};

}  // namespace zt_data_source
