#pragma once

#include "zt_core/models/order/answers/response_fields.h"

namespace zt_core {

#define ZT_UPDATE_CUSTOMER_ACCOUNT_FIELDS(F) \
    F(Real, balance, "balance")

// The customer's balance after a credit settlement.
struct UpdateCustomerAccount {
    ZT_UPDATE_CUSTOMER_ACCOUNT_FIELDS(ZT_FIELD_DECLARE)

    static UpdateCustomerAccount fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
