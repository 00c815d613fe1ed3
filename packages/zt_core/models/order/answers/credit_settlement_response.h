#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_ORDER_SUMMARY_UPDATE_FIELDS(F) \
    F(Text, orderID, "orderID")             \
    F(Text, paymentStatus, "paymentStatus") \
    F(Real, amountDue, "amountDue")

// One order a credit settlement paid into; amountDue is what remains due on it.
struct OrderSummaryUpdate {
    ZT_ORDER_SUMMARY_UPDATE_FIELDS(ZT_FIELD_DECLARE)

    static OrderSummaryUpdate fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_UPDATE_CUSTOMER_ACCOUNT_FIELDS(F) \
    F(Real, balance, "balance")

// The customer's balance after a credit settlement.
struct UpdateCustomerAccount {
    ZT_UPDATE_CUSTOMER_ACCOUNT_FIELDS(ZT_FIELD_DECLARE)

    static UpdateCustomerAccount fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_CREDIT_SETTLEMENT_RESPONSE_FIELDS(F)                                              \
    F(OptionalRecord<UpdateCustomerAccount>, updateCustomerAccount, "updateCustomerAccount") \
    F(ListOrEmpty<OrderSummaryUpdate>, orderSummaryUpdateArray, "orderSummaryUpdateArray")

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
