#pragma once

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"

namespace zt_core {

// Asks the back office to render an order's invoice.
struct ViewInvoiceRequest {
    QString orderID;
    qint64 chainID = 0;

    Json toJson() const {
        Json out = Json::object();
        out["orderID"] = orderID;
        out["chainID"] = chainID;
        return out;
    }
};

}  // namespace zt_core
