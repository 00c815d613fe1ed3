/*
 * Generates the JSON reader and writer of a booked order line.
 */
#include "zt_core/models/catalogue/products_list_item_dto.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(ProductsListItemDTO, ZT_PRODUCTS_LIST_ITEM_DTO_FIELDS)
ZT_DEFINE_TO_JSON(ProductsListItemDTO, ZT_PRODUCTS_LIST_ITEM_DTO_FIELDS)

}  // namespace zt_core
