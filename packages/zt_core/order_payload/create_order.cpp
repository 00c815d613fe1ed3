/*
 * Writes a finished sale as the JSON body for the back office and makes the copy that a retry
 * sends under a new order id. Bill figures are read from amountDetail, lists are serialized entry
 * by entry, and the remaining values come from the sale's own members. Unset optional values are
 * not treated alike: some keep their key in the body, others drop it.
 */
#include "zt_core/order_payload/create_order.h"

#include "zt_core/json/map_parse.h"
#include "zt_core/json/record_fields.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/utils/number_formatter.h"

namespace zt_core {

QString CreateOrder::posDateOnly(const QString& posDate) { return DateTimeUtils::posDateOnly(posDate); }

Json CreateOrder::toJson() const {
    Json j = Json::object();
    j["orderID"] = orderID;
    j["deviceID"] = deviceID;
    j["chainID"] = merchant.chainID;
    j["storeID"] = merchant.storeID;
    j["paymentList"] = field::listToJson(paymentList);
    j["productsList"] = field::listToJson(productsList);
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
    // The member keeps its time part; just the text in the body is cut to the date.
    j["posDate"] = posDateOnly(posDate);
    j["batchID"] = batchID;
    j["taxList"] = field::listToJson(taxList);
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
    // An unset customer list becomes an empty array, while unset kotDetails below becomes null, so
    // a reader can tell "unset" from "empty" for kotDetails but not for customers.
    j["customers"] = customers ? field::listToJson(*customers) : Json::array();
    j["billSettledTimeLocal"] = billSettledTimeLocal;
    j["tableID"] = tableID;
    j["paxSize"] = paxSize;
    j["kotDetails"] = kotDetails ? field::listToJson(*kotDetails) : Json(nullptr);
    j["lastKotValue"] = lastKotValue;
    j["orderType"] = orderType;
    j["channelId"] = channelId;
    // The cash handed over is derived from the bill and the change: a total of 470 with 30 in
    // change gives 500.
    j["cashTendered"] = NumberFormatter::roundDouble(amountDetail.total() + changeAmount);
    j["changeAmount"] = changeAmount;
    // These optional values go through whenNotNull so that an unset one adds no key, unlike the
    // direct assignments above.
    MapExt::whenNotNull(j, "PINumber", piNumber);
    MapExt::whenNotNull(j, "salesOrderID", salesOrderID);
    MapExt::whenNotNull(j, "fulfillmentID", fulfillmentID);
    MapExt::whenNotNull(j, "tableName", tableName);
    MapExt::whenNotNull(j, "serverID", serverID);
    MapExt::whenNotNull(j, "serverName", serverName);
    MapExt::whenNotNull(j, "serverUserName", serverUserName);
    // The takeaway order id travels under a key that differs from its member name.
    MapExt::whenNotNull(j, "tempOrderID", takeawayOrderId);
    Json charges = Json::array();
    // A charge without meta keeps its place as null, so the array has as many entries, in the same
    // order, as additionalCharges.
    for (const AppliedAmount& c : additionalCharges) charges.push_back(c.meta ? *c.meta : Json(nullptr));
    j["additionalCharges"] = charges;
    MapExt::whenNotNull(j, "loyaltyID", loyaltyID);
    // An unset list and an empty one both leave the key out.
    if (ewayBills && !ewayBills->empty()) j["ewayBills"] = field::listToJson(*ewayBills);
    return j;
}

// Everything but the id is carried over, including the invoice number and the creation time, and
// the original sale stays unchanged.
CreateOrder CreateOrder::copyWith(const QString& newOrderID) const {
    CreateOrder next = *this;
    next.orderID = newOrderID;
    return next;
}

}  // namespace zt_core
