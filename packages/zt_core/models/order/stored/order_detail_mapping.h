#pragma once

#include "zt_core/models/customer/order_customer_info_dto.h"
#include "zt_core/models/order/answers/order_item_detail_dto.h"
#include "zt_core/models/order/answers/order_payment_dto.h"
#include "zt_core/models/order/answers/order_summary_dto.h"
#include "zt_core/models/order/stored/order_customer_info.h"
#include "zt_core/models/order/stored/order_detail_item.h"
#include "zt_core/models/order/stored/order_payment_detail.h"
#include "zt_core/models/store/order_summary_item.h"

namespace zt_core {

// The back office's order detail records as the detail screens hold them.
struct OrderDetailMapping {
    // The product name takes " - " and the batch name when there is one;
    // bundle quantities are the effective ones; a line without a batch has
    // batch 0.
    static OrderDetailItem item(const OrderItemDetailDto& line);
    // The order-level charge total becomes the second charge field.
    static OrderSummaryItem summary(const OrderSummaryDto& summary);
    static OrderPaymentDetail payment(const OrderPaymentDto& payment);
    // One billing address from the customer's address lines, city, state,
    // country, PIN code and phone; none without address lines.
    static OrderCustomerInfo customer(const OrderCustomerInfoDto& customer);
};

}  // namespace zt_core
