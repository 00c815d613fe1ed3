#include "zt_core/models/inventory/stock_item_dto.h"

namespace zt_core {

// Reading and writing share one field list, so a new column is added there.
ZT_DEFINE_FROM_JSON(StockItemDto, ZT_STOCK_ITEM_DTO_FIELDS)
ZT_DEFINE_TO_JSON(StockItemDto, ZT_STOCK_ITEM_DTO_FIELDS)

}  // namespace zt_core
