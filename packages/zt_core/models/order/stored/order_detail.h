#pragma once

#include <optional>
#include <vector>

#include "zt_core/models/order/stored/grouped_order_detail_item.h"
#include "zt_core/models/order/stored/order_customer_info.h"
#include "zt_core/models/order/stored/order_payment_detail.h"
#include "zt_core/models/sale/amount_detail.h"
#include "zt_core/models/store/order_summary_item.h"

namespace zt_core {

// A stored order as the order detail, refund and reprint screens use it.
struct OrderDetail {
    OrderSummaryItem summary;
    std::vector<GroupedOrderDetailItem> items;
    std::vector<OrderPaymentDetail> payments;
    std::optional<OrderCustomerInfo> customer;

    // Every line of every group with equal lines merged for display.
    std::vector<OrderDetailItem> flattenedProducts() const;
    // A bundle counts once, single lines each.
    int totalItemCount() const;
    // The order's money rebuilt from its texts; the total is the stored gross bill.
    AmountDetail buildAmountDetail() const;
};

}  // namespace zt_core
