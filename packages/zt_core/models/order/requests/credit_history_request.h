#pragma once

#include <QString>

#include "zt_core/json/json.h"

namespace zt_core {

// Asks for a customer's unpaid invoices or sales orders; the endpoint decides which.
struct CreditHistoryRequest {
    QString storeID;
    QString mobile;

    Json toJson() const;
};

}  // namespace zt_core
