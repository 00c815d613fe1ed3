#include "zt_core/models/order/requests/void_order_request.h"

namespace zt_core {

void VoidOrderRequest::setRefundedLines(std::vector<OrderRefundItem> lines, bool anyLineLeft,
                                        const std::vector<AppliedCharge>& orderCharges,
                                        const std::vector<AccountDetail>& orderChargeAccounts) {
    refundsList = std::move(lines);
    status = QString::fromLatin1(anyLineLeft ? OrderRefundItem::kPartiallyCancelled : OrderRefundItem::kCancelled);
    if (anyLineLeft) {
        additionalCharges.clear();
        orderLevelAccounting.clear();
    } else {
        additionalCharges = orderCharges;
        orderLevelAccounting = orderChargeAccounts;
    }
}

Json VoidOrderRequest::toJson() const {
    auto list = [](const auto& items) {
        Json out = Json::array();
        for (const auto& item : items) out.push_back(item.toJson());
        return out;
    };
    Json j = Json::object();
    j["Status"] = status;
    j["appVersion"] = appVersion;
    j["deviceID"] = deviceID;
    j["paymentType"] = paymentType;
    j["productAdditionalCharge"] = productAdditionalCharge;
    j["rounding"] = rounding;
    j["roundingUpdate"] = list(roundingUpdate);
    j["orderLevelAccounting"] = list(orderLevelAccounting);
    j["additionalCharges"] = list(additionalCharges);
    j["voidRemarks"] = voidRemarks;
    j["timezone"] = timezone;
    j["discountValue"] = discountValue;
    j["grossBill"] = grossBill;
    j["invoiceNumber"] = invoiceNumber;
    j["isNoCharge"] = isNoCharge;
    j["netBill"] = netBill;
    j["orderID"] = orderID;
    j["payableAmount"] = payableAmount;
    j["posDate"] = posDate;
    j["voidUserID"] = voidUserID;
    j["userName"] = userName;
    j["voidUserName"] = voidUserName;
    j["voidAmount"] = voidAmount;
    j["taxes"] = taxes;
    j["refundSettledTime"] = refundSettledTime;
    j["refundStoreID"] = refundStoreID;
    j["voidTimeLocal"] = voidTimeLocal;
    j["refundOrderID"] = refundOrderID;
    j["refundPayments"] = list(refundPayments);
    j["refundsList"] = list(refundsList);
    if (customers) {
        Json out = Json::array();
        for (const auto& c : *customers) {
            if (c) {
                out.push_back(c->toJson());
            } else {
                out.push_back(nullptr);
            }
        }
        j["customers"] = std::move(out);
    }
    return j;
}

}  // namespace zt_core
