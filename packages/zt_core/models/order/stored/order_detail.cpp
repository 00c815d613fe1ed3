/*
 * Hands the order's groups, and for the money its summary too, to OrderLines on each call; no
 * result is stored here.
 */
#include "zt_core/models/order/stored/order_detail.h"

#include "zt_core/models/order/stored/order_lines.h"

namespace zt_core {

std::vector<OrderDetailItem> OrderDetail::flattenedProducts() const {
    return OrderLines::flattenedProducts(items);
}

int OrderDetail::totalItemCount() const {
    return OrderLines::totalItemCount(items);
}

AmountDetail OrderDetail::buildAmountDetail() const {
    return OrderLines::buildAmountDetail(summary, items);
}

}  // namespace zt_core
