#pragma once

#include <vector>

#include "zt_core/models/order/answers/order_summary_dto.h"

namespace zt_core {

// A page of the order list, follow-up orders folded into their parents.
struct OrderSummaryResponse {
    std::vector<OrderSummaryDto> data;

    // "data" must be a list; "status", when there, must be a boolean (it is not kept).
    static OrderSummaryResponse fromJson(const Json& map);
    Json toJson() const;

    // Orders by id in first-seen position (a repeated id takes the later
    // values); each follow-up order adds its bills and discount to its parent
    // on this page and is not listed itself; one without a parent here is dropped.
    static std::vector<OrderSummaryDto> mergeLinkedOrders(const std::vector<OrderSummaryDto>& summaries);
};

}  // namespace zt_core
