/*
 * Generates only the writer, as this request is sent and not read back.
 */
#include "zt_core/models/inventory/stock_remark_validation.h"

namespace zt_core {

ZT_DEFINE_TO_JSON(StockRemarkValidationRequest, ZT_STOCK_REMARK_VALIDATION_REQUEST_FIELDS)

}  // namespace zt_core
