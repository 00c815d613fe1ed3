#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"

namespace zt_core {

// Asks the marketplace for the invoice PDF of one invoice code. storeID is
// the session's store, 0 when there is none.
struct UnicommerceGenerateInvoicePdfRequest {
    QString invoiceCode;
    qint64 storeID = 0;
    std::optional<QString> piNumber;

    Json toJson() const {
        Json out = Json::object();
        out["invoiceCodes"] = invoiceCode;
        out["storeID"] = storeID;
        out["PINumber"] = piNumber;
        return out;
    }
};

}  // namespace zt_core
