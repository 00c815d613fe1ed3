#pragma once

#include <vector>

#include <QtGlobal>

#include "zt_core/models/order/answers/kot_dto.h"
#include "zt_core/models/order/stored/order_dto.h"
#include "zt_core/models/order/stored/order_item_dto.h"

namespace zt_core {

// What the kitchen ticket flow stores and prints: the order as stored, the
// new ticket and the lines it carries.
struct CreateKotCommand {
    static constexpr qint64 kNoTable = -1;  // a take-away or quick-service ticket

    qint64 kotNumber = kNoTable;
    OrderDTO order;
    KotDTO kot;
    std::vector<OrderItemDTO> orderItems;

    bool isTakeawayOrQuickService() const { return kotNumber == kNoTable; }
};

}  // namespace zt_core
