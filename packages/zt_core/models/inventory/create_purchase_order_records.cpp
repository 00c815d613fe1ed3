/*
 * Writes the purchase order body key by key, because several keys are constants, repeats or
 * derived values that a field list of members would not express. The two replies need no such
 * handling and are generated from their lists.
 */
#include "zt_core/models/inventory/create_purchase_order_records.h"

namespace zt_core {

Json CreatePurchaseOrderRequest::toJson() const {
    Json j = Json::object();
    j["currency"] = currency;
    j["destinationID"] = destinationID;
    j["destinationType"] = destinationType;
    j["deviceID"] = deviceID;
    j["emails"] = emails;
    j["expectedDeliveryDate"] = expectedDeliveryDate;
    j["grossBill"] = grossBill;
    j["netBill"] = netBill;
    j["rounding"] = rounding;
    j["taxes"] = taxes;
    j["totalCost"] = totalCost;
    // Counted from the lines, so it can't drift from productsList; an empty order gives 0.0.
    j["totalItemNumber"] = static_cast<double>(productsList.size());
    j["invoiceDate"] = invoiceDate;
    j["invoiceNumber"] = invoiceNumber;
    j["orderCreationTimeLocal"] = orderCreationTimeLocal;
    // A separate member from `remarks` below, so a caller that wants the same text under both keys
    // must set both.
    j["orderRemarks"] = orderRemarks;
    j["shipment"] = shipmentMode;
    j["shipmentMode"] = shipmentMode;
    j["sourceID"] = sourceID;
    j["sourceName"] = sourceName;
    j["sourceType"] = "STORE";
    j["status"] = "ORST_DELIVERED";
    j["timezone"] = timezone;
    j["posDate"] = posDate;
    j["remarks"] = remarks;
    j["tnc"] = tnc;
    j["requisitionID"] = requisitionID;
    j["productsList"] = productsList;
    // The same lines again, so both keys always agree.
    j["transactionProducts"] = productsList;
    j["transactionTimeLocal"] = transactionTimeLocal;
    j["transactionType"] = "STOCK_IN";
    j["vendorAccountID"] = vendorAccountID;
    j["vendorAccountName"] = vendorAccountName;
    j["vendorBillID"] = "";
    j["vendorID"] = vendorID;
    j["vendorName"] = vendorName;
    j["user"] = user;
    j["userName"] = userName;
    j["numReceiptPrints"] = "";
    j["discrepancyProducts"] = Json::array();
    // Without an id the key is left out, not written as null; an id that is set but empty is still
    // written.
    if (purchaseOrderID) j["purchaseOrderID"] = *purchaseOrderID;
    return j;
}

ZT_DEFINE_FROM_JSON(CreatePurchaseOrderResponse, ZT_CREATE_PURCHASE_ORDER_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(CreatePurchaseOrderResponse, ZT_CREATE_PURCHASE_ORDER_RESPONSE_FIELDS)

ZT_DEFINE_FROM_JSON(PoStockRequisitionResponse, ZT_PO_STOCK_REQUISITION_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(PoStockRequisitionResponse, ZT_PO_STOCK_REQUISITION_RESPONSE_FIELDS)

}  // namespace zt_core
