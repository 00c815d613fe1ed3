#pragma once

#include "zt_core/models/order/answers/order_data.h"
#include "zt_core/models/order/answers/response_fields.h"

namespace zt_core {

#define ZT_CREDIT_HISTORY_RESPONSE_FIELDS(F)                          \
    F(Flag, status, "status")                                         \
    F(Text, name, "name")                                             \
    F(Int, customerID, "customerID")                                  \
    F(responses::NumberOrZero, totalAmountDue, "totalAmountDue")      \
    F(Int, customerAccountID, "customerAccountID")                    \
    F(responses::ListOrEmpty<OrderData>, data, "data")

// The unpaid sales (or sales orders) of one customer; name is the customer's.
struct CreditHistoryResponse {
    ZT_CREDIT_HISTORY_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static CreditHistoryResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
