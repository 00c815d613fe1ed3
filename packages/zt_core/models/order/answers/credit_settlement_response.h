#pragma once

#include "zt_core/models/order/answers/order_summary_update.h"
#include "zt_core/models/order/answers/response_fields.h"
#include "zt_core/models/order/answers/update_customer_account.h"

namespace zt_core {

#define ZT_CREDIT_SETTLEMENT_RESPONSE_FIELDS(F) \
    F(OptionalRecord<UpdateCustomerAccount>, updateCustomerAccount, "updateCustomerAccount") \
    F(responses::ListOrEmpty<OrderSummaryUpdate>, orderSummaryUpdateArray, "orderSummaryUpdateArray")

// The answer of a credit settlement of sales or of sales orders.
struct CreditSettlementResponse {
    ZT_CREDIT_SETTLEMENT_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    // What the settlement success page shows as still due: the first
    // settled order's amount due, 0 when nothing was settled.
    double amountDueShown() const {
        return orderSummaryUpdateArray.empty() ? 0.0 : orderSummaryUpdateArray.front().amountDue;
    }

    static CreditSettlementResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
