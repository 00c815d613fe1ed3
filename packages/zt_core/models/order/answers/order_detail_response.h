#pragma once

#include <optional>
#include <vector>

#include "zt_core/json/json.h"
#include "zt_core/models/coupon/coupon_responses.h"
#include "zt_core/models/customer/order_customer_info_dto.h"
#include "zt_core/models/order/answers/order_item_detail_dto.h"
#include "zt_core/models/order/answers/order_payment_dto.h"
#include "zt_core/models/order/answers/order_summary_dto.h"

namespace zt_core {

// The back office's answer to an order detail request. A sales order comes
// in the same answer under its own key names ("summary", "detail",
// "payments", "salesOrderID", ...), which the reader maps onto the order's.
struct OrderDetailResponse {
    std::optional<OrderSummaryDto> orderSummary;
    std::vector<OrderItemDetailDto> orderDetail;
    std::vector<OrderPaymentDto> orderPayment;
    std::optional<OrderCustomerInfoDto> customerInfo;
    std::optional<std::vector<OrderCouponDto>> couponCodes;

    // Throws JsonReadError when the body breaks the answer's shape. Lines
    // with a negative quantity are dropped unless they belong to a bundle.
    static OrderDetailResponse fromJson(const Json& map);
    Json toJson() const;
};

}  // namespace zt_core
