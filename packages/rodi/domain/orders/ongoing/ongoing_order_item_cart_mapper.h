#pragma once

// A running order's stored line as a cart line, for the bill a running
// order prints. Broken JSON in the line's columns throws (JsonReadError):
// a bill is never printed from a line partly guessed.

#include "zt_core/models/order/stored/order_item_dto.h"
#include "zt_core/models/sale/cart_item.h"

namespace rodi {

struct OngoingOrderItemCartMapper {
    static zt_core::CartItem toOngoingOrderCartItem(const zt_core::OrderItemDTO& line);
};

}  // namespace rodi
