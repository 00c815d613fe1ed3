/*
 * Writes a settlement as JSON: three fields by hand, the rest through the field table.
 */
#include "zt_core/models/order/requests/credit_settlement_request.h"

namespace zt_core {

Json CreditSettlementRequest::toJson(bool isSalesOrder) const {
    Json out = Json::object();
    out["pendingSettlementID"] = pendingSettlementID;
    out["totalAmountPaid"] = totalAmountPaid;
    // Just one of the two keys is written; the other is absent, not empty.
    out[isSalesOrder ? "salesOrderIDArray" : "orderIDArray"] = orderIds;
    ZT_CREDIT_SETTLEMENT_REQUEST_FIELDS(ZT_FIELD_WRITE)
    return out;
}

}  // namespace zt_core
