#pragma once

#include "zt_core/models/order/stored/order_detail.h"
#include "zt_core/models/sales_order/sales_order_detail_response.h"

namespace zt_core {

// A sales order shown and printed as an order: its lines become order lines
// and go through the order detail's own pipeline (OrderDetailMapper::groupLines).
struct SaleOrderDetailMapper {
    // The customer is the summary's id, name and phone (empty texts without
    // a summary); the other customer texts are empty.
    static OrderDetail toDomain(const SalesOrderDetailResponse& response);
};

struct SalesOrderItemMapper {
    // Bundle ids only for a bundle id of 1 or more; a line is never void
    // here; price-inclusive when the actual price is above a base price
    // above 0; catalogue ids -1.
    static OrderDetailItem toDomain(const SalesOrderItem& item);
};

struct SalesOrderSummaryMapper {
    static OrderSummaryItem toDomain(const SalesOrderSummary& summary);
};

struct SalesOrderPaymentMapper {
    static OrderPaymentDetail toDomain(const SalesOrderPayment& payment);
};

}  // namespace zt_core
