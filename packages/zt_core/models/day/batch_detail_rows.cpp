/*
 * Expands the field tables of both shift detail replies and their rows into JSON readers; nothing
 * here writes them back.
 */
#include "zt_core/models/day/batch_detail_rows.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(LastBatchDetail, ZT_LAST_BATCH_DETAIL_FIELDS)
ZT_DEFINE_FROM_JSON(FetchBatchTransaction, ZT_FETCH_BATCH_TRANSACTION_FIELDS)
ZT_DEFINE_FROM_JSON(LastBatchDetailsResponse, ZT_LAST_BATCH_DETAILS_RESPONSE_FIELDS)
ZT_DEFINE_FROM_JSON(FetchBatchDetailsResponse, ZT_FETCH_BATCH_DETAILS_RESPONSE_FIELDS)

}  // namespace zt_core
