/*
 * Expands the field table into a reader only; this record is not written.
 */
#include "zt_core/models/order/answers/void_kot_detail_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(VoidKotDetailResponse, ZT_VOID_KOT_DETAIL_RESPONSE_FIELDS)

}  // namespace zt_core
