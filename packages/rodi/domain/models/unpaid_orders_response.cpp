/*
 * Maps a credit-history reply to the record the credit screens use and writes that record out as
 * JSON. from() copies field by field and leaves both optional fields empty, so toJson() then
 * writes their keys with null instead of dropping them.
 */
#include "rodi/domain/models/unpaid_orders_response.h"

#include "zt_core/models/order/answers/credit_history_response.h"

namespace rodi {

zt_core::Json UnpaidOrder::toJson() const {
    zt_core::Json out = zt_core::Json::object();
    out["orderID"] = orderID;
    out["grossBill"] = grossBill;
    out["amountDue"] = amountDue;
    out["orderCreationTimeLocal"] = orderCreationTimeLocal;
    out["Status"] = status;
    out["paymentStatus"] = paymentStatus;
    out["unpaidOrder"] = unpaidOrder ? *unpaidOrder : zt_core::Json(nullptr);
    return out;
}

UnpaidOrdersResponse UnpaidOrdersResponse::from(const zt_core::CreditHistoryResponse& reply) {
    UnpaidOrdersResponse out;
    out.name = reply.name;
    out.customerID = reply.customerID;
    out.totalAmountDue = reply.totalAmountDue;
    out.customerAccountID = reply.customerAccountID;
    out.data.reserve(reply.data.size());
    for (const zt_core::OrderData& order : reply.data) {
        // The values are given by position, so they must follow the member order of UnpaidOrder:
        // two neighbouring amounts or texts swapped would still compile.
        out.data.push_back(UnpaidOrder{order.orderID, order.grossBill, order.amountDue, order.orderCreationTimeLocal,
                                       order.status, order.paymentStatus, std::nullopt});
    }
    return out;
}

zt_core::Json UnpaidOrdersResponse::toJson() const {
    zt_core::Json out = zt_core::Json::object();
    out["status"] = status ? zt_core::Json(*status) : zt_core::Json(nullptr);
    out["name"] = name;
    out["customerID"] = customerID;
    out["totalAmountDue"] = totalAmountDue;
    out["customerAccountID"] = customerAccountID;
    zt_core::Json orders = zt_core::Json::array();
    // A customer without unpaid orders still gets an empty array here, not null.
    for (const UnpaidOrder& order : data) orders.push_back(order.toJson());
    out["data"] = std::move(orders);
    return out;
}

}  // namespace rodi
