#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/models/order/stored/order_dto.h"
#include "zt_core/models/order/stored/order_item_dto.h"
#include "zt_core/models/restaurant/table_dto.h"

namespace zt_core {

// A running fine-dining order with its table and lines, as the ongoing-orders
// screen lists it.
struct OngoingOrderDTO {
    OrderDTO order;
    TableDTO table;
    std::vector<OrderItemDTO> items;

    // Joins an order with its table; a table that is not stored locally is
    // replaced by TableDTO::substitute of the order's table id.
    static OngoingOrderDTO join(OrderDTO order, const std::optional<TableDTO>& storedTable,
                                std::vector<OrderItemDTO> items);
};

}  // namespace zt_core
