#include "zt_core/order_payload/create_order.h"

#include "zt_core/json/map_parse.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/utils/number_formatter.h"

namespace zt_core {

namespace {

template <typename T>
Json jsonList(const std::vector<T>& records) {
    Json list = Json::array();
    for (const T& r : records) list.push_back(r.toJson());
    return list;
}

}  // namespace

QString CreateOrder::posDateOnly(const QString& posDate) { return DateTimeUtils::posDateOnly(posDate); }

Json CreateOrder::toJson() const {
    Json j = Json::object();
    j["orderID"] = orderID;
    j["deviceID"] = deviceID;
    j["chainID"] = merchant.chainID;
    j["storeID"] = merchant.storeID;
    j["paymentList"] = jsonList(paymentList);
    j["productsList"] = jsonList(productsList);
    j["orderCreationTimeLocal"] = orderCreationTimeLocal;
    j["netBill"] = amountDetail.netBill();
    j["grossAmountDecimal"] = amountDetail.grossBillDecimal();
    j["grossBill"] = amountDetail.total();
    j["rounding"] = amountDetail.rounding();
    j["discountValue"] = amountDetail.totalDiscount();
    j["taxes"] = amountDetail.totalTax();
    j["totalChargeValue"] = amountDetail.orderLevelCharge();
    j["totalProductLevelAdditionalCharges"] = amountDetail.productLevelCharge();
    j["invoiceNumber"] = invoiceNumber;
    j["posDate"] = posDateOnly(posDate);
    j["batchID"] = batchID;
    j["taxList"] = jsonList(taxList);
    j["isNoCharge"] = isNoCharge;
    j["isQuickBill"] = isQuickBill;
    j["currencyCode"] = currency;
    j["currency"] = currency;
    j["timezone"] = timezone;
    j["userName"] = userName;
    j["billingUsername"] = billingUsername;
    j["numReceiptPrints"] = 1;
    j["Status"] = "ORST_DELIVERED";
    j["paymentStatus"] = paymentStatus;
    j["appVersion"] = appVersion;
    j["orderRemarks"] = orderRemarks;
    j["amountDue"] = amountDue;
    j["customers"] = customers ? jsonList(*customers) : Json::array();
    j["billSettledTimeLocal"] = billSettledTimeLocal;
    j["tableID"] = tableID;
    j["paxSize"] = paxSize;
    j["kotDetails"] = kotDetails ? jsonList(*kotDetails) : Json(nullptr);
    j["lastKotValue"] = lastKotValue;
    j["orderType"] = orderType;
    j["channelId"] = channelId;
    j["cashTendered"] = NumberFormatter::roundDouble(amountDetail.total() + changeAmount);
    j["changeAmount"] = changeAmount;
    MapExt::whenNotNull(j, "PINumber", piNumber);
    MapExt::whenNotNull(j, "salesOrderID", salesOrderID);
    MapExt::whenNotNull(j, "fulfillmentID", fulfillmentID);
    MapExt::whenNotNull(j, "tableName", tableName);
    MapExt::whenNotNull(j, "serverID", serverID);
    MapExt::whenNotNull(j, "serverName", serverName);
    MapExt::whenNotNull(j, "serverUserName", serverUserName);
    MapExt::whenNotNull(j, "tempOrderID", takeawayOrderId);
    Json charges = Json::array();
    for (const AppliedAmount& c : additionalCharges) charges.push_back(c.meta ? *c.meta : Json(nullptr));
    j["additionalCharges"] = charges;
    MapExt::whenNotNull(j, "loyaltyID", loyaltyID);
    if (ewayBills && !ewayBills->empty()) j["ewayBills"] = jsonList(*ewayBills);
    return j;
}

CreateOrder CreateOrder::copyWith(const QString& newOrderID) const {
    CreateOrder next = *this;
    next.orderID = newOrderID;
    return next;
}

Json EWayBillRequestItem::toJson() const {
    Json j = Json::object();
    j["customerAddress1"] = customerAddress1;
    j["customerAddress2"] = customerAddress2;
    j["customerBusinessName"] = customerBusinessName;
    j["customerCity"] = customerCity;
    j["customerGSTN"] = customerGSTN;
    j["customerPincode"] = customerPincode;
    j["customerSatate"] = customerSatate;
    j["distance"] = distance;
    j["documentNumber"] = documentNumber;
    j["documentType"] = documentType;
    j["itemList"] = itemList;
    j["sellerAddress1"] = sellerAddress1;
    j["sellerAddress2"] = sellerAddress2;
    j["sellerCity"] = sellerCity;
    j["sellerGSTN"] = sellerGSTN;
    j["sellerName"] = sellerName;
    j["sellerPincode"] = sellerPincode;
    j["sellerState"] = sellerState;
    j["subSupplyDesc"] = subSupplyDesc;
    j["subSupplyType"] = subSupplyType;
    j["supplyType"] = supplyType;
    j["transportDocumentDate"] = transportDocumentDate;
    j["transportMode"] = transportMode;
    j["transporterDocNo"] = transporterDocNo;
    j["transporterGSTN"] = transporterGSTN;
    j["transporterName"] = transporterName;
    j["userID"] = userID;
    j["vehicleNo"] = vehicleNo;
    return j;
}

}  // namespace zt_core
