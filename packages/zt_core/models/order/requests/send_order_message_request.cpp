/*
 * Copies a message request, where a given false switches a channel off and an empty option keeps
 * its current flag.
 */
#include "zt_core/models/order/requests/send_order_message_request.h"

namespace zt_core {

SendOrderMessageRequest SendOrderMessageRequest::copyWith(std::optional<bool> sms, std::optional<bool> wa) const {
    return SendOrderMessageRequest{orderID, phone, 0, sms.value_or(sendOnSMS), wa.value_or(sendOnWA)};
}

ZT_DEFINE_TO_JSON(SendOrderMessageRequest, ZT_SEND_ORDER_MESSAGE_REQUEST_FIELDS)

}  // namespace zt_core
