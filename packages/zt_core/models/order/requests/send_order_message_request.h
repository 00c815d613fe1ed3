#pragma once

#include <optional>

#include <QString>

#include "zt_core/json/json.h"

namespace zt_core {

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
