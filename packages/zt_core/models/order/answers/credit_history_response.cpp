#include "zt_core/models/order/answers/credit_history_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(CreditHistoryResponse, ZT_CREDIT_HISTORY_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(CreditHistoryResponse, ZT_CREDIT_HISTORY_RESPONSE_FIELDS)

}  // namespace zt_core
