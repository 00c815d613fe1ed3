#pragma once

#include "zt_core/models/order/answers/response_field_kinds.h"

namespace zt_core {

#define ZT_ORDER_ACCOUNTING_DTO_FIELDS(F)                     \
    F(Int, orderID, "orderID")                                \
    F(Text, timezone, "timezone")                             \
    F(Int, orderSubID, "orderSubID")                          \
    F(Text, posDate, "posDate")                               \
    F(Int, accountID, "accountID")                            \
    F(Text, accountType, "accountType")                       \
    F(Text, accountName, "accountName")                       \
    F(Real, debit, "debit")                                   \
    F(Real, credit, "credit")                                 \
    F(Text, transactionPaymentType, "transactionPaymentType") \
    F(Text, transactionCardType, "transactionCardType")       \
    F(Real, exchange, "exchange")                             \
    F(Text, transactionTypeID, "transactionTypeID")           \
    F(Text, transactionTimeLocal, "transactionTimeLocal")     \
    F(Text, transactionTimeUTC, "transactionTimeUTC")         \
    F(Text, accountLogTimeLocal, "accountLogTimeLocal")       \
    F(Text, accountLogTimeUTC, "accountLogTimeUTC")           \
    F(Text, transactionUser, "transactionUser")               \
    F(Int, accountDeviceID, "accountDeviceID")                \
    F(Int, transactionQuantity, "transactionQuantity")        \
    F(Int, batchID, "batchID")                                \
    F(Int, refundedOrderID, "refundedOrderID")                \
    F(Int, isActive, "isActive")                              \
    F(Raw, dummy1, "dummy1")                                  \
    F(Raw, dummy2, "dummy2")                                  \
    F(Raw, dummy3, "dummy3")                                  \
    F(Raw, dummy4, "dummy4")                                  \
    F(Raw, dummy5, "dummy5")                                  \
    F(Raw, dummy6, "dummy6")
// One ledger line of a booked order; the six dummy columns are kept as they came.
struct OrderAccountingDTO {
    ZT_ORDER_ACCOUNTING_DTO_FIELDS(ZT_FIELD_DECLARE)

    static OrderAccountingDTO fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
