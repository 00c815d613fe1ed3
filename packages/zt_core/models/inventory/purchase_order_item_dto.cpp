/*
 * Defines both JSON directions of the item line from its header's field list.
 */
#include "zt_core/models/inventory/purchase_order_item_dto.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(PurchaseOrderItemDto, ZT_PURCHASE_ORDER_ITEM_DTO_FIELDS)
ZT_DEFINE_TO_JSON(PurchaseOrderItemDto, ZT_PURCHASE_ORDER_ITEM_DTO_FIELDS)

}  // namespace zt_core
