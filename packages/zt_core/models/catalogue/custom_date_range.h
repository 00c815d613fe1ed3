/*
 * Gives a DateRange whose two ends are set at construction and returned unchanged; the inherited
 * toJson reads them through the overrides.
 */
#pragma once

#include "zt_core/models/catalogue/date_range.h"

namespace zt_core {

// A period picked by the user, fixed when made.
class CustomDateRange : public DateRange {
public:
    // Takes both ends by value and moves them in; they are kept in the order given, without a
    // comparison.
    CustomDateRange(QDateTime fromDate, QDateTime toDate) : fromDate_(std::move(fromDate)), toDate_(std::move(toDate)) {}

    QDateTime getFromDate() const override { return fromDate_; }
    QDateTime getToDate() const override { return toDate_; }

    // Returns a reference into this object, so it must not outlive the range.
    const QDateTime& fromDate() const { return fromDate_; }
    const QDateTime& toDate() const { return toDate_; }

private:
    QDateTime fromDate_;
    QDateTime toDate_;
};

}  // namespace zt_core
