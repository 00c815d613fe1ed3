/*
 * Generates the JSON readers and writers of one search suggestion and of the list that holds them,
 * each pair from a single field table.
 */
#include "zt_core/models/order/answers/order_search_response.h"

#include "zt_core/json/map_parse.h"
#include "zt_core/json/record_fields.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(OrderSearchDto, ZT_ORDER_SEARCH_DTO_FIELDS)
ZT_DEFINE_TO_JSON(OrderSearchDto, ZT_ORDER_SEARCH_DTO_FIELDS)

ZT_DEFINE_FROM_JSON(OrderSearchResponse, ZT_ORDER_SEARCH_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(OrderSearchResponse, ZT_ORDER_SEARCH_RESPONSE_FIELDS)

}  // namespace zt_core
