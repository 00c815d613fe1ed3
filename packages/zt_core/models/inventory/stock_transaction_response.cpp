/*
 * Generates only the reader of StockTransactionResponse, as a reply is never written back.
 */
#include "zt_core/models/inventory/stock_transaction_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(StockTransactionResponse, ZT_STOCK_TRANSACTION_RESPONSE_FIELDS)

}  // namespace zt_core
