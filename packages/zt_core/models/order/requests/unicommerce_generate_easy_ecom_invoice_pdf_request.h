#pragma once

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"

namespace zt_core {

// Asks the EasyEcom marketplace for an invoice; storeID is 0 without a store.
struct UnicommerceGenerateEasyEcomInvoicePdfRequest {
    QString invoiceID;
    qint64 storeID = 0;

    Json toJson() const {
        Json out = Json::object();
        out["invoiceID"] = invoiceID;
        out["storeID"] = storeID;
        return out;
    }
};

}  // namespace zt_core
