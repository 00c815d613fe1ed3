/*
 * Joins an order, its table and its items into one record.
 */
#include "zt_core/models/order/answers/ongoing_order_dto.h"

#include <utility>

namespace zt_core {

OngoingOrderDTO OngoingOrderDTO::join(OrderDTO order, const std::optional<TableDTO>& storedTable,
                                      std::vector<OrderItemDTO> items) {
    // The table must be settled first: the substitute needs order.tableID, and order is moved away
    // on the next line.
    TableDTO table = storedTable ? *storedTable : TableDTO::substitute(order.tableID);
    return OngoingOrderDTO{std::move(order), std::move(table), std::move(items)};
}

}  // namespace zt_core
