/*
 * Generates the stock movement row's parser from its field list.
 */
#include "zt_core/models/store/stock_movement_item.h"

#include "zt_core/json/map_parse.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(StockMovementItem, ZT_STOCK_MOVEMENT_ITEM_FIELDS)

}  // namespace zt_core
