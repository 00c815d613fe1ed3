/*
 * Writes the request that processes a return, reads a kept one back, and makes refund tenders from
 * order payments. toJson and fromJson of the request are written by hand, so a key changed in one
 * must change in the other. The payment's pair comes from a shared field list.
 */
#include "zt_core/models/sales_order/process_return_sales_order_request.h"

#include "zt_core/json/map_parse.h"

namespace zt_core {

ZT_DEFINE_TO_JSON(ProcessReturnSalesOrderPayment, ZT_PROCESS_RETURN_SALES_ORDER_PAYMENT_FIELDS)
ZT_DEFINE_FROM_JSON(ProcessReturnSalesOrderPayment, ZT_PROCESS_RETURN_SALES_ORDER_PAYMENT_FIELDS)

ProcessReturnSalesOrderPayment ProcessReturnSalesOrderPayment::fromOrderPayment(const OrderPayment& payment) {
    ProcessReturnSalesOrderPayment tender;
    // The line number and the references of the original payment are carried over, and the amount
    // is copied with its sign unchanged.
    tender.paymentSubID = payment.paymentSubID;
    tender.paymentType = payment.paymentType;
    tender.accountId = payment.accountId;
    tender.accountName = payment.accountName;
    tender.accountType = payment.accountType;
    tender.amount = payment.amount;
    tender.transactionID = payment.transactionID;
    tender.referenceId = payment.referenceId;
    tender.batchID = std::nullopt;
    return tender;
}

ProcessReturnSalesOrderRequest ProcessReturnSalesOrderRequest::fromJson(const Json& json) {
    ProcessReturnSalesOrderRequest request;
    request.refundOrderID = MapParse::parseString(json, "refundOrderID");
    const auto actions = json.find("actions");
    // A missing or non-array "actions" leaves the list empty instead of failing the read.
    if (actions != json.end() && actions->is_array()) {
        for (const Json& code : *actions) {
            // Skipped before the get below, which would throw on a value that is not a string.
            if (!code.is_string()) continue;
            // ["RETURN_INVOICE", "OTHER"] gives one action, returnInvoice. Order and repeats are
            // kept.
            if (const auto action = enumFromKey<ProcessReturnSalesOrderAction>(QString::fromStdString(code.get<std::string>()))) {
                request.actions.push_back(*action);
            }
        }
    }
    const auto payments = json.find("paymentList");
    if (payments != json.end() && payments->is_array()) {
        // Unlike the actions, payments are not filtered: each element goes to the payment's
        // fromJson.
        for (const Json& payment : *payments) request.paymentList.push_back(ProcessReturnSalesOrderPayment::fromJson(payment));
    }
    return request;
}

Json ProcessReturnSalesOrderRequest::toJson() const {
    // Starting from an array makes an empty action list [] and not null.
    Json codes = Json::array();
    for (ProcessReturnSalesOrderAction action : actions) codes.push_back(enumKey(action));
    return Json{{"refundOrderID", refundOrderID}, {"actions", std::move(codes)},
                {"paymentList", field::listToJson(paymentList)}};
}

}  // namespace zt_core
