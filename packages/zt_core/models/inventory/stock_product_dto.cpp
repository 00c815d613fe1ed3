/*
 * Generates both JSON directions of the counted product from its one field list.
 */
#include "zt_core/models/inventory/stock_product_dto.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(StockProductDTO, ZT_STOCK_PRODUCT_DTO_FIELDS)
ZT_DEFINE_TO_JSON(StockProductDTO, ZT_STOCK_PRODUCT_DTO_FIELDS)

}  // namespace zt_core
