#pragma once

#include <optional>
#include <vector>

#include "zt_core/models/order/stored/returnable_amounts.h"
#include "zt_core/models/order/stored/reversed_line_amount.h"
#include "zt_core/models/sales_order/sales_order_item.h"

namespace zt_core {

// A sales-order line seen as something to return from: its quantity base, the
// units already used before this return, and its money in minor units.
struct ReturnableLine {
    double quantity = 0;
    double consumedQuantity = 0;
    qint64 itemSalesMinor = 0;
    qint64 discountMinor = 0;
    qint64 chargeMinor = 0;
    std::vector<ReturnableTax> taxes;
    std::vector<ReturnableDiscount> discounts;
    std::vector<ReturnableCharge> charges;
    std::optional<ReturnableBundleRef> bundle;
    std::optional<double> returnableCap;

    // The units left to return, at most the cap when there is one; never negative.
    double returnableQuantity() const;

    // The money of returning `count` units after the consumed ones; a count
    // beyond what is left returns what is left.
    ReversedLineAmount reverse(double count) const;
};

// A fulfilment line: its fulfilled quantity (or, before any fulfilment, its
// ordered quantity) is the base, nothing consumed yet.
ReturnableLine toFulfilmentReturnableLine(const SalesOrderItem& line);
// A line about to be fulfilled: the ordered quantity after the units
// already fulfilled, no cap.
ReturnableLine toFulfillableLine(const SalesOrderItem& line);
// A delivery-plan line: the ordered quantity after the fulfilled units, at
// most `cap`.
ReturnableLine toDeliveryPlanReturnableLine(const SalesOrderItem& line, std::optional<double> cap);

}  // namespace zt_core
