#pragma once

#include "zt_core/models/order/answers/order_detail_response.h"
#include "zt_core/models/order/stored/order_detail.h"

namespace zt_core {

// The order detail answer as the detail screens hold it.
struct OrderDetailMapper {
    // Lines of one bundle id form one group (with the bundle's name, price
    // and quantity from its first line); the other lines form one group of
    // single lines. Groups keep the position of their first line. Without a
    // summary in the answer the summary holds its defaults.
    static OrderDetail toDomain(const OrderDetailResponse& response);
};

}  // namespace zt_core
