#pragma once

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"

namespace zt_core {

// Tells the back office how many receipts of an order were printed so far.
struct UpdatePrintCountRequest {
    QString orderID;
    qint64 numReceiptPrints = 0;

    Json toJson() const {
        Json out = Json::object();
        out["orderID"] = orderID;
        out["numReceiptPrints"] = numReceiptPrints;
        return out;
    }
};

}  // namespace zt_core
