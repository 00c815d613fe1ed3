#pragma once

#include "zt_core/models/order/answers/response_fields.h"

namespace zt_core {

#define ZT_CUSTOMER_ACCOUNT_UPDATE_FIELDS(F) \
    F(Int, customerID, "customerID")               \
    F(Int, customerAccountID, "customerAccountID") \
    F(Real, amountPaid, "amountPaid")              \
    F(Real, balance, "balance")

// The customer's account after an advance payment; balance is what remains after the movement.
struct CustomerAccountUpdate {
    ZT_CUSTOMER_ACCOUNT_UPDATE_FIELDS(ZT_FIELD_DECLARE)

    static CustomerAccountUpdate fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
