#pragma once

#include <QString>

#include "zt_core/order_payload/new_order_item.h"

namespace rodi_testing {

// A plain line of a sales order as the terminal posts it: its number, name,
// units and unit price, its sums worked out from them; product 1200 + number.
inline zt_core::NewOrderItem salesOrderLine(int subId, const char* name, double quantity, double price) {
    zt_core::NewOrderItem item;
    item.productID = 1200 + subId;
    item.orderSubID = subId;
    item.productName = QString::fromUtf8(name);
    item.quantity = quantity;
    item.productActualPrice = price;
    item.productBasePrice = price;
    item.itemSales = price * quantity;
    item.productValue = price * quantity;
    item.taxableValue = price * quantity;
    return item;
}

}  // namespace rodi_testing
