#pragma once

#include <QString>

#include "zt_core/json/json.h"
#include "zt_core/json/record_fields.h"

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

#define ZT_CREDIT_HISTORY_RESPONSE_FIELDS(F)          \
    F(Flag, status, "status")                         \
    F(Text, name, "name")                             \
    F(Int, customerID, "customerID")                  \
    F(NumberOrZero, totalAmountDue, "totalAmountDue") \
    F(Int, customerAccountID, "customerAccountID")    \
    F(ListOrEmpty<OrderData>, data, "data")

// The unpaid sales (or sales orders) of one customer; name is the customer's.
struct CreditHistoryResponse {
    ZT_CREDIT_HISTORY_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static CreditHistoryResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
