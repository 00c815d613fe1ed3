/*
 * Defines both JSON directions of the order header from its composed field list.
 */
#include "zt_core/models/inventory/purchase_order_summary_dto.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(PurchaseOrderSummaryDto, ZT_PURCHASE_ORDER_SUMMARY_DTO_FIELDS)
ZT_DEFINE_TO_JSON(PurchaseOrderSummaryDto, ZT_PURCHASE_ORDER_SUMMARY_DTO_FIELDS)

}  // namespace zt_core
