/*
 * Generates the JSON writer of the product facts from the header's table.
 */
#include "zt_core/models/catalogue/product_complete_detail.h"

namespace zt_core {

ZT_DEFINE_TO_JSON(ProductCompleteDetail, ZT_PRODUCT_COMPLETE_DETAIL_FIELDS)

}  // namespace zt_core
