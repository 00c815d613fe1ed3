/*
 * Generates the JSON readers and writers of a price list and its custom prices from the header's
 * field tables.
 */
#include "zt_core/models/catalogue/price_list_summary_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(CustomPriceDetailResponse, ZT_CUSTOM_PRICE_DETAIL_FIELDS)
ZT_DEFINE_TO_JSON(CustomPriceDetailResponse, ZT_CUSTOM_PRICE_DETAIL_FIELDS)

ZT_DEFINE_FROM_JSON(PriceListSummaryResponse, ZT_PRICE_LIST_SUMMARY_FIELDS)
ZT_DEFINE_TO_JSON(PriceListSummaryResponse, ZT_PRICE_LIST_SUMMARY_FIELDS)

}  // namespace zt_core
