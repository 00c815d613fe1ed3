#pragma once

#include <QString>

#include "zt_core/json/json.h"

namespace zt_core {

// Sends an order's receipt by e-mail.
struct SendOrderEmailRequest {
    QString orderID;
    QString email;

    bool operator==(const SendOrderEmailRequest&) const = default;
    Json toJson() const {
        Json out = Json::object();
        out["orderID"] = orderID;
        out["email"] = email;
        return out;
    }
};

}  // namespace zt_core
