#pragma once

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"

namespace zt_core {

// Cancels a marketplace order (also the body of its reverse pickup); storeID
// is 0 without a store.
struct UnicommerceCancellationOrderRequest {
    qint64 storeID = 0;
    QString proformaInvoiceID;

    Json toJson() const {
        Json out = Json::object();
        out["storeID"] = storeID;
        out["proformaInvoiceID"] = proformaInvoiceID;
        return out;
    }
};

}  // namespace zt_core
