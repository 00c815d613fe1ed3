#pragma once

#include <QString>

#include "zt_core/json/json.h"

namespace zt_core {

// One unpaid sale or sales order of a customer. A sales order arrives under
// its own key names ("salesOrderID", "salesOrderCreationTimeLocal"); both are
// written under the order names, so what is written reads back unchanged.
struct OrderData {
    QString orderID;
    double grossBill = 0;
    double amountDue = 0;
    QString orderCreationTimeLocal;
    QString status;  // "Status" on the wire
    QString paymentStatus;

    // Fails when "grossBill" or "amountDue" is present but not a JSON number.
    static OrderData fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
