#include "zt_core/models/order/answers/order_refund_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(OrderUpdationDto, ZT_ORDER_UPDATION_DTO_FIELDS)
ZT_DEFINE_TO_JSON(OrderUpdationDto, ZT_ORDER_UPDATION_DTO_FIELDS)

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
