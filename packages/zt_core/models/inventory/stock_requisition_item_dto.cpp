/*
 * Generates the JSON reader and writer of StockRequisitionItemDto from its one field list.
 */
#include "zt_core/models/inventory/stock_requisition_item_dto.h"

namespace zt_core {

// Both macros take the same list, so a key added there is read and written without an edit here.
ZT_DEFINE_FROM_JSON(StockRequisitionItemDto, ZT_STOCK_REQUISITION_ITEM_DTO_FIELDS)
ZT_DEFINE_TO_JSON(StockRequisitionItemDto, ZT_STOCK_REQUISITION_ITEM_DTO_FIELDS)

}  // namespace zt_core
