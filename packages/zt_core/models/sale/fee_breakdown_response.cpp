/*
 * Generates the JSON code of the fee records and calculates a range's fee.
 */
#include "zt_core/models/sale/fee_breakdown_response.h"

#include <algorithm>

namespace zt_core {

ZT_DEFINE_FROM_JSON(FeeRange, ZT_FEE_RANGE_FIELDS)
ZT_DEFINE_TO_JSON(FeeRange, ZT_FEE_RANGE_FIELDS)

double FeeRange::feeFor(double paymentAmount) const {
    const double fee = std::max(0.0, rate * paymentAmount);
    // A negative cap counts as 0. With rate 0.015 and amount 2000 the fee is 30; cap 20 gives 20,
    // no cap 30.
    return cappedValue ? std::min(fee, std::max(0.0, *cappedValue)) : fee;
}

ZT_DEFINE_FROM_JSON(FeeBreakdownData, ZT_FEE_BREAKDOWN_DATA_FIELDS)
ZT_DEFINE_TO_JSON(FeeBreakdownData, ZT_FEE_BREAKDOWN_DATA_FIELDS)

ZT_DEFINE_FROM_JSON(FeeBreakdownResponse, ZT_FEE_BREAKDOWN_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(FeeBreakdownResponse, ZT_FEE_BREAKDOWN_RESPONSE_FIELDS)

}  // namespace zt_core
