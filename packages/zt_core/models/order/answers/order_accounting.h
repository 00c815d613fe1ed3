#pragma once

#include "zt_core/models/order/answers/response_fields.h"

namespace zt_core {

#define ZT_ORDER_ACCOUNTING_FIELDS(F) \
    F(Text, orderID, "orderID")                            \
    F(Int, orderSubID, "orderSubID")                       \
    F(Text, transactionTypeID, "transactionTypeID")        \
    F(Text, posDate, "posDate")                            \
    F(Text, accountType, "accountType")                    \
    F(Text, transactionPaymentType, "transactionPaymentType") \
    F(Int, accountID, "accountID")                         \
    F(Text, accountName, "accountName")                    \
    F(Real, debit, "debit")                                \
    F(Real, credit, "credit")                              \
    F(Real, exchange, "exchange")                          \
    F(Text, transactionTimeLocal, "transactionTimeLocal")  \
    F(Text, transactionTimeUTC, "transactionTimeUTC")      \
    F(Text, timezone, "timezone")                          \
    F(Text, accountLogTimeLocal, "accountLogTimeLocal")    \
    F(Text, accountLogTimeUTC, "accountLogTimeUTC")        \
    F(Text, transactionUser, "transactionUser")

// One ledger line of a credit movement (the order id is text here).
struct OrderAccounting {
    ZT_ORDER_ACCOUNTING_FIELDS(ZT_FIELD_DECLARE)

    static OrderAccounting fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
