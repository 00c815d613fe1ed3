#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"
#include "zt_core/models/sale/order_payment.h"
#include "zt_core/utils/enum_names.h"

namespace zt_core {

// What processing an approved return does on the back office.
enum class ProcessReturnSalesOrderAction { returnSalesOrder, returnFulfillment, returnInvoice, updateInventory };
ZT_ENUM_NAMES_AND_KEYS(ProcessReturnSalesOrderAction,
                       ("returnSalesOrder", "returnFulfillment", "returnInvoice", "updateInventory"),
                       ("RETURN_SALES_ORDER", "RETURN_FULFILLMENT", "RETURN_INVOICE", "UPDATE_INVENTORY"))

#define ZT_PROCESS_RETURN_SALES_ORDER_PAYMENT_FIELDS(F) \
    F(IntOr<0>, paymentSubID, "paymentSubID")           \
    F(Text, paymentType, "paymentType")                 \
    F(Int, accountId, "accountId")                      \
    F(Text, accountName, "accountName")                 \
    F(Text, accountType, "accountType")                 \
    F(Real, amount, "amount")                           \
    F(TextOrNull, transactionID, "transactionID")       \
    F(TextOrNull, referenceId, "referenceId")           \
    F(TextOrNull, batchID, "batchID")

// One tender of the refund of a return.
struct ProcessReturnSalesOrderPayment {
    ZT_PROCESS_RETURN_SALES_ORDER_PAYMENT_FIELDS(ZT_FIELD_DECLARE)

    // The refund tender of a payment taken on the payment page; no batch.
    static ProcessReturnSalesOrderPayment fromOrderPayment(const OrderPayment& payment);
    static ProcessReturnSalesOrderPayment fromJson(const Json& json);
    Json toJson() const;
};

// Processes an approved return: the refund and what else it does.
struct ProcessReturnSalesOrderRequest {
    static constexpr const char* kOperation = "processReturnSO";

    QString refundOrderID;
    std::vector<ProcessReturnSalesOrderAction> actions;
    std::vector<ProcessReturnSalesOrderPayment> paymentList;

    // The request as toJson wrote it (a kept request sent again); an action
    // code it does not know is dropped.
    static ProcessReturnSalesOrderRequest fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
