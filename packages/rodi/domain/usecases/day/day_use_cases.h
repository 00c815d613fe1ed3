#pragma once

#include <memory>
#include <optional>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/models/common/generic_api_response.h"
#include "zt_core/models/day/day_shift_responses.h"
#include "zt_core/models/day/days_info_response.h"
#include "zt_core/models/day/store_day_request.h"
#include "zt_core/network/resource.h"

namespace zt_auth {
class VerifyEmployeePermissionUseCase;
}
namespace zt_data_source {
class DaysInfoRepository;
}

namespace rodi {

// The business day at the back office and in the local day log. The day
// state holders call the server first and write locally only after it
// accepted, so the local log never shows a day the back office does not
// know. The server calls go to the session's store.
class DayInfoUseCase {
public:
    explicit DayInfoUseCase(std::shared_ptr<zt_data_source::DaysInfoRepository> r) : days_(std::move(r)) {}
    // No open day is a Result without data, not an error.
    QCoro::Task<zt_core::Resource<std::optional<zt_core::DaysInfoDto>>> getOpenDayInfo();
    QCoro::Task<zt_core::Resource<std::optional<zt_core::DaysInfoDto>>> getLastClosedDay();
    QCoro::Task<zt_core::Resource<bool>> canRevertDay(QString action, QString businessDate);
    QCoro::Task<zt_core::Resource<zt_core::StoreDayResponse>> openDay(zt_core::StoreDayRequest request);
    QCoro::Task<zt_core::Resource<zt_core::GenericApiResponse>> closeDay(zt_core::StoreDayRequest request);
    QCoro::Task<zt_core::Resource<zt_core::StoreDayResponse>> revertDay(zt_core::StoreDayRequest request);
    QCoro::Task<zt_core::Resource<bool>> setDayOpenInLocalDb(zt_core::StoreDayRequest request);
    QCoro::Task<zt_core::Resource<bool>> setDayCloseInLocalDb(zt_core::StoreDayRequest request);
    QCoro::Task<zt_core::Resource<bool>> setDayRevertInLocalDb(zt_core::StoreDayRequest request,
                                                              std::optional<QString> invalidDayId);

private:
    std::shared_ptr<zt_data_source::DaysInfoRepository> days_;
};

// Whether the revert option is offered: the day rule, narrowed to an
// employee holding "MANAGE_REVERT_DAY" when one is given.
QCoro::Task<zt_core::Resource<bool>> revertDayOption(std::shared_ptr<DayInfoUseCase> days,
                                                     std::shared_ptr<zt_auth::VerifyEmployeePermissionUseCase> permissions,
                                                     QString action, QString businessDate,
                                                     std::optional<qint64> userId);

}  // namespace rodi
