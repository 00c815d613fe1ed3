#pragma once

#include <vector>

#include "zt_core/models/order/answers/order_search_dto.h"

namespace zt_core {

// The suggestions of the order search; "data" must be a list.
struct OrderSearchResponse {
    std::vector<OrderSearchDto> data;

    static OrderSearchResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
