#pragma once

#include <optional>
#include <vector>

#include "zt_core/json/record_fields.h"
#include "zt_core/models/inventory/stock_product_dto.h"
#include "zt_core/models/store/ledger_response_stock.h"

namespace zt_core {

#define ZT_STOCK_TRANSACTION_RESPONSE_FIELDS(F)                                  \
    F(Int, transactionID, "transactionID")                                       \
    F(OptionalRecord<LedgerResponseStock>, ledgerResponseStock, "ledgerResponseStock") \
    F(ListOrObjectValues<StockProductDTO>, validationProducts, "validationProducts")

// The reply of "stockTransaction". The products a stock count found off come
// as a list or as the values of an object; any other value is none. A ledger
// that is not an object, or a product that is not one, fails the reply.
struct StockTransactionResponse {
    ZT_STOCK_TRANSACTION_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static StockTransactionResponse fromJson(const Json& json);
};

}  // namespace zt_core
