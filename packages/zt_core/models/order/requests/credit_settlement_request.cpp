#include "zt_core/models/order/requests/credit_settlement_request.h"

namespace zt_core {

Json CreditSettlementRequest::toJson(bool isSalesOrder) const {
    Json payments = Json::array();
    for (const OrderPayment& p : paymentList) payments.push_back(p.toJson());
    Json j = Json::object();
    j["pendingSettlementID"] = pendingSettlementID;
    j["totalAmountPaid"] = totalAmountPaid;
    j[isSalesOrder ? "salesOrderIDArray" : "orderIDArray"] = orderIds;
    j["paymentList"] = std::move(payments);
    j["userName"] = userName;
    j["userID"] = userID;
    j["deviceID"] = deviceID;
    j["storeID"] = storeID;
    j["chainID"] = chainID;
    j["timezone"] = timezone;
    j["isNoCharge"] = isNoCharge;
    j["billSettledTimeLocal"] = billSettledTimeLocal;
    j["customerAccountID"] = customerAccountID;
    j["orderRemarks"] = orderRemarks;
    j["posDate"] = posDate;
    j["customerID"] = customerID;
    j["batchID"] = batchID;
    return j;
}

}  // namespace zt_core
