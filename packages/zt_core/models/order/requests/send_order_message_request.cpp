#include "zt_core/models/order/requests/send_order_message_request.h"

namespace zt_core {

SendOrderMessageRequest SendOrderMessageRequest::copyWith(std::optional<bool> sms, std::optional<bool> wa) const {
    return SendOrderMessageRequest{orderID, phone, 0, sms.value_or(sendOnSMS), wa.value_or(sendOnWA)};
}

Json SendOrderMessageRequest::toJson() const {
    Json out = Json::object();
    out["orderID"] = orderID;
    out["phone"] = phone;
    out["appShare"] = appShare;
    out["sendOnSMS"] = sendOnSMS;
    out["sendOnWA"] = sendOnWA;
    return out;
}

}  // namespace zt_core
