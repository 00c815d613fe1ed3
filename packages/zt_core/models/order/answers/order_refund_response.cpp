#include "zt_core/models/order/answers/order_refund_response.h"

namespace zt_core {

OrderRefundResponse OrderRefundResponse::fromJson(const Json& json) {
    OrderRefundResponse response;
    response.orderUpdationReport = MapParse::requiredRecord(json, "orderUpdationReport", &OrderUpdationDto::fromJson);
    response.invoiceNumber = MapParse::optionalString(json, "invoiceNumber").value_or(QString());
    return response;
}

Json OrderRefundResponse::toJson() const {
    Json out = Json::object();
    out["orderUpdationReport"] = orderUpdationReport.toJson();
    return out;
}

}  // namespace zt_core
