#pragma once

#include <optional>

#include <QString>

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_SEND_ORDER_MESSAGE_REQUEST_FIELDS(F) \
    F(Text, orderID, "orderID")                 \
    F(Text, phone, "phone")                     \
    F(Int, appShare, "appShare")                \
    F(Flag, sendOnSMS, "sendOnSMS")             \
    F(Flag, sendOnWA, "sendOnWA")

// Sends an order's invoice by SMS or WhatsApp; exactly one channel is set.
struct SendOrderMessageRequest {
    QString orderID;
    QString phone;
    int appShare = 0;
    bool sendOnSMS = false;
    bool sendOnWA = false;

    // Replaces the given flags, keeps order and phone; appShare stays 0.
    SendOrderMessageRequest copyWith(std::optional<bool> sendOnSMS, std::optional<bool> sendOnWA) const;
    Json toJson() const;
};

}  // namespace zt_core
