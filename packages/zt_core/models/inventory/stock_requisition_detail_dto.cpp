/*
 * Generates both JSON directions for a line of an existing transaction or requisition.
 */
#include "zt_core/models/inventory/stock_requisition_detail_dto.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(StockRequisitionDetailDto, ZT_STOCK_REQUISITION_DETAIL_DTO_FIELDS)
ZT_DEFINE_TO_JSON(StockRequisitionDetailDto, ZT_STOCK_REQUISITION_DETAIL_DTO_FIELDS)

}  // namespace zt_core
