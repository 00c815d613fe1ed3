#pragma once

#include <QDateTime>

#include "zt_core/json/json.h"

namespace zt_core {

// The period of a report or list request.
class DateRange {
public:
    virtual ~DateRange() = default;

    virtual QDateTime getFromDate() const = 0;
    virtual QDateTime getToDate() const = 0;

    // {"fromDate": "yyyy-MM-dd", "toDate": "yyyy-MM-dd"}: the time of day is dropped.
    Json toJson() const;
};

}  // namespace zt_core
