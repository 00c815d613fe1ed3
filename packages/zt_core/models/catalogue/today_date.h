#pragma once

#include <functional>

#include "zt_core/models/catalogue/date_range.h"

namespace zt_core {

// Today, asked of the clock at each call: both ends are the current moment,
// so the two ends of one toJson can fall either side of midnight.
class TodayDate : public DateRange {
public:
    using Clock = std::function<QDateTime()>;

    explicit TodayDate(Clock clock = &QDateTime::currentDateTime) : clock_(std::move(clock)) {}

    QDateTime getFromDate() const override { return clock_(); }
    QDateTime getToDate() const override { return clock_(); }

private:
    Clock clock_;
};

}  // namespace zt_core
