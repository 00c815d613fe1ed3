/*
 * Generates the reader of this reply from the header's field list; it has no writer.
 */
#include "zt_core/models/catalogue/get_products_by_product_id_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(GetProductsByProductIdResponse, ZT_GET_PRODUCTS_BY_PRODUCT_ID_RESPONSE_FIELDS)

}  // namespace zt_core
