/*
 * Generates the JSON reader and writer of CustomPriceDetailResponse from one shared field list.
 */
#include "zt_core/models/catalogue/custom_price_detail_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(CustomPriceDetailResponse, ZT_CUSTOM_PRICE_DETAIL_FIELDS)
ZT_DEFINE_TO_JSON(CustomPriceDetailResponse, ZT_CUSTOM_PRICE_DETAIL_FIELDS)

}  // namespace zt_core
