/*
 * Writes the Nector redemption and password requests and derives a reversal from a redemption.
 */
#include "zt_core/models/sale/nector_requests.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(NectorRedemptionRequest, ZT_NECTOR_REDEMPTION_REQUEST_FIELDS)
ZT_DEFINE_TO_JSON(NectorRedemptionRequest, ZT_NECTOR_REDEMPTION_REQUEST_FIELDS)

NectorRedemptionRequest NectorRedemptionRequest::toRevert() const {
    // Works on a copy, so this request keeps its action while the reversal repeats its mobile,
    // amount and reference order id.
    NectorRedemptionRequest revert = *this;
    revert.action = QStringLiteral("revert");
    return revert;
}

Json NectorSendOtpRequest::toJson() const {
    Json out = Json::object();
    out["mobile"] = mobile;
    out["country"] = "";
    out["amount"] = amount;
    out["reference_order_id"] = referenceOrderId;
    for (const char* key : {"store_id", "store_name", "store_city", "store_state"}) out[key] = "";
    return out;
}

}  // namespace zt_core
