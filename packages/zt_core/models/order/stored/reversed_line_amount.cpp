/*
 * Stores the result of a reversed line, moving the three lists into place.
 */
#include "zt_core/models/order/stored/reversed_line_amount.h"

#include <utility>

namespace zt_core {

// Nothing is recomputed or checked here, so the caller must pass totals that agree with the lists,
// as ReturnableLine::reverse does.
ReversedLineAmount::ReversedLineAmount(qint64 itemSalesMinor, qint64 discountMinor, qint64 taxableValueMinor,
                                       qint64 productValueMinor, std::vector<ReturnableTax> taxes,
                                       std::vector<ReturnableDiscount> discounts, std::vector<ReturnableCharge> charges)
    : itemSalesMinor_(itemSalesMinor),
      discountMinor_(discountMinor),
      taxableValueMinor_(taxableValueMinor),
      productValueMinor_(productValueMinor),
      taxes_(std::move(taxes)),
      discounts_(std::move(discounts)),
      charges_(std::move(charges)) {}

}  // namespace zt_core
