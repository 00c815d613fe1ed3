#pragma once

#include <functional>
#include <optional>

#include <QDateTime>
#include <QString>

#include "zt_core/models/discount/base_discount.h"

namespace zt_core {

// The local date and time now; injected so that time windows are testable.
using LocalClock = std::function<QDateTime()>;
LocalClock systemLocalClock();

// Weekly time windows of a discount.
class DiscountSlotValidator {
public:
    // Active when it has no windows or when one window holds `now` (local time).
    static bool isDiscountActive(const BaseDiscount& discount, const QDateTime& now);
    static bool isSlotActive(const DiscountSlotInfo& slot, const QDateTime& now);
    // Minutes since midnight of a date-time text or of the first "H:mm"/"HH:mm" in it.
    static std::optional<int> minutesOfDay(const QString& text);
};

}  // namespace zt_core
