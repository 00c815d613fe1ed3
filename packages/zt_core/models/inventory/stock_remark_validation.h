#pragma once

#include <vector>

#include "zt_core/json/record_fields.h"
#include "zt_core/models/inventory/stock_product_dto.h"

namespace zt_core {

#define ZT_STOCK_REMARK_VALIDATION_REQUEST_FIELDS(F) \
    F(Int, transactionID, "transactionID")           \
    F(RequiredList<StockProductDTO>, validationProducts, "validationProducts")

// The body of "updateValidationRemarks": every product a stock count found
// off, each whole, with the remark chosen for it.
struct StockRemarkValidationRequest {
    ZT_STOCK_REMARK_VALIDATION_REQUEST_FIELDS(ZT_FIELD_DECLARE)

    Json toJson() const;
};

// Its reply: any object will do, nothing is kept.
struct StockRemarkValidationResponse {
    static StockRemarkValidationResponse fromJson(const Json&) { return {}; }
};

}  // namespace zt_core
