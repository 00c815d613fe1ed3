/*
 * Splits an amount over a quantity by subtracting rounded running totals, so rounding differences
 * do not pile up.
 */
#include "zt_core/models/order/stored/proportional_allocator.h"

#include <cmath>

#include "zt_core/utils/minor_units.h"

namespace zt_core {

qint64 ProportionalAllocator::cumulative(double total, double upTo, qint64 amount) {
    if (total <= 0 || upTo <= 0) return 0;
    if (upTo >= total) return amount;
    // 100 over 3 units runs 33, 67, 100, so step gives 33, 34 and 33.
    return std::llround(static_cast<double>(amount) * upTo / total);
}

qint64 ProportionalAllocator::step(double total, double from, double count, qint64 amount) {
    return cumulative(total, from + count, amount) - cumulative(total, from, amount);
}

qint64 toMinor(double amount) { return toMinorUnits(amount); }

}  // namespace zt_core
