#include "zt_core/models/restaurant/global_remark.h"

#include "zt_core/utils/date_time_utils.h"

namespace zt_core {

GlobalRemark GlobalRemark::addedOnDevice(QString remark, QString type) {
    return GlobalRemark{DateTimeUtils::getCurrentTimeInMillis(), std::move(remark), std::move(type)};
}

}  // namespace zt_core
