#include "zt_core/models/order/answers/order_summary_dto.h"

#include "zt_core/json/map_parse.h"

namespace zt_core {

OrderSummaryDto OrderSummaryDto::fromJson(const Json& map) {
    OrderSummaryDto s;
    s.id = MapParse::parseInt(map, "ID");
    s.storeID = MapParse::parseInt(map, "storeID");
    s.orderID = MapParse::parseString(map, "orderID");
    s.orderRefID = MapParse::parseString(map, "orderRefID");
    s.orderType = MapParse::parseString(map, "orderType");
    s.orderCreationTimeUTC = MapParse::parseString(map, "orderCreationTimeUTC");
    s.orderCreationTimeLocal = MapParse::parseString(map, "orderCreationTimeLocal");
    s.posDate = MapParse::parseString(map, "posDate");
    s.paymentStatus = MapParse::parseString(map, "paymentStatus");
    s.IRDSyncStatus = MapParse::parseString(map, "IRDSyncStatus");
    s.netBill = MapParse::parseDouble(map, "netBill");
    s.grossBill = MapParse::parseDouble(map, "grossBill");
    s.payableAmount = MapParse::parseDouble(map, "payableAmount");
    s.discountTotalValue = MapParse::parseDouble(map, "discountTotalValue");
    s.totalChargeValue = MapParse::parseDouble(map, "totalChargeValue");
    s.taxes = MapParse::parseDouble(map, "taxes");
    s.rounding = MapParse::parseDouble(map, "rounding");
    s.isOrderRounded = MapParse::parseInt(map, "isOrderRounded");
    s.orderChargeValue = MapParse::parseDouble(map, "totalChargeValue");
    s.customersIDs = MapParse::parseInt(map, "customersIDs");
    s.invoiceNumber = MapParse::parseString(map, "invoiceNumber");
    s.refundOrderID = MapParse::parseString(map, "refundOrderID");
    s.voidTimeLocal = MapParse::parseString(map, "voidTimeLocal");
    s.voidUser = MapParse::parseString(map, "voidUser");
    s.voidAmount = MapParse::parseDouble(map, "voidAmount");
    s.orderRemarks = MapParse::parseString(map, "orderRemarks");
    s.PINumber = MapParse::parseString(map, "PINumber");
    s.externalOrderID = MapParse::parseString(map, "externalOrderID");
    s.deliveryPlatform = MapParse::parseString(map, "deliveryPlatform");
    s.totalProductLevelAdditionalCharges = MapParse::parseDouble(map, "totalProductLevelAdditionalCharges");
    s.additionalChargeIDs = MapParse::parseString(map, "additionalChargeIDs");
    s.additionalChargeNames = MapParse::parseString(map, "additionalChargeNames");
    s.additionalChargePrices = MapParse::parseString(map, "additionalChargePrices");
    s.additionalChargeValue = MapParse::parseString(map, "additionalChargeValue");
    s.IRNNumber = MapParse::parseString(map, "IRNNumber");
    s.numReceiptPrints = MapParse::parseInt(map, "numReceiptPrints");
    return s;
}

Json OrderSummaryDto::toJson() const {
    Json j = Json::object();
    j["ID"] = id;
    j["StoreID"] = storeID;
    j["OrderID"] = orderID;
    j["orderRefID"] = orderRefID;
    j["OrderType"] = orderType;
    j["OrderCreationTimeUTC"] = orderCreationTimeUTC;
    j["OrderCreationTimeLocal"] = orderCreationTimeLocal;
    j["posDate"] = posDate;
    j["PaymentStatus"] = paymentStatus;
    j["IRDSyncStatus"] = IRDSyncStatus;
    j["netBill"] = netBill;
    j["grossBill"] = grossBill;
    j["payableAmount"] = payableAmount;
    j["discountTotalValue"] = discountTotalValue;
    j["totalChargeValue"] = totalChargeValue;
    j["taxes"] = taxes;
    j["rounding"] = rounding;
    j["isOrderRounded"] = isOrderRounded;
    j["customersIDs"] = customersIDs;
    j["invoiceNumber"] = invoiceNumber;
    j["refundOrderID"] = refundOrderID;
    j["voidTimeLocal"] = voidTimeLocal;
    j["voidUser"] = voidUser;
    j["voidAmount"] = voidAmount;
    j["orderRemarks"] = orderRemarks;
    j["PINumber"] = PINumber;
    j["externalOrderID"] = externalOrderID;
    j["totalProductLevelAdditionalCharges"] = totalProductLevelAdditionalCharges;
    j["additionalChargeIDs"] = additionalChargeIDs;
    j["additionalChargeNames"] = additionalChargeNames;
    j["additionalChargePrices"] = additionalChargePrices;
    j["additionalChargeValue"] = additionalChargeValue;
    j["IRNNumber"] = IRNNumber;
    j["numReceiptPrints"] = numReceiptPrints;
    return j;
}

}  // namespace zt_core
