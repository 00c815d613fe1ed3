/*
 * Generates reading and writing of the credit settlement answer from its field list.
 */
#include "zt_core/models/order/answers/credit_settlement_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(CreditSettlementResponse, ZT_CREDIT_SETTLEMENT_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(CreditSettlementResponse, ZT_CREDIT_SETTLEMENT_RESPONSE_FIELDS)

}  // namespace zt_core
