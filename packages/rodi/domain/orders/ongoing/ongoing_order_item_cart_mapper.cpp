#include "rodi/domain/orders/ongoing/ongoing_order_item_cart_mapper.h"

#include "zt_data_source/extensions/local_order_row_mappers.h"

namespace rodi {

zt_core::CartItem OngoingOrderItemCartMapper::toOngoingOrderCartItem(const zt_core::OrderItemDTO& line) {
    // The stored columns decode as the fine-dining cart reads them; the
    // ticket and kitchen status come along so the bill shows the lines as sent.
    zt_core::CartItem item = zt_data_source::OrderItemDtoMapper::toCartItem(line);
    item.kotId = line.kotNumber;
    item.itemStatus = line.itemStatus;
    item.remarks = line.remarks;
    return item;
}

}  // namespace rodi
