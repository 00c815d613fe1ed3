/*
 * Writes a refund's accounting entry as JSON from its field table.
 */
#include "zt_core/models/order/requests/account_detail.h"

namespace zt_core {

ZT_DEFINE_TO_JSON(AccountDetail, ZT_ACCOUNT_DETAIL_FIELDS)

}  // namespace zt_core
