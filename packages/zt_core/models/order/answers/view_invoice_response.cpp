/*
 * Reads the answer's one value, the link under "url", into a record.
 */
#include "zt_core/models/order/answers/view_invoice_response.h"

#include "zt_core/json/map_parse.h"

namespace zt_core {

ViewInvoiceResponse ViewInvoiceResponse::fromJson(const Json& json) {
    return ViewInvoiceResponse{MapParse::parseString(json, "url")};
}

}  // namespace zt_core
