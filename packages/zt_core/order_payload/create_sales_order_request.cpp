/*
 * Turns a sales order request into the JSON body for the back office, deriving the order number,
 * the time texts and the total quantity while writing. Both the number and the time fields come
 * from createdAt, so it must be set before the first call and stay unchanged, or two bodies of one
 * request would differ. Money figures come from amountDetail, lines, charges and discounts go
 * through SalesPayloadSerializers, and payments are adjusted after their own serialization.
 */
#include "zt_core/order_payload/create_sales_order_request.h"

#include "zt_core/json/record_fields.h"
#include "zt_core/order_payload/sales_payload_serializers.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/utils/id_generator_helper.h"

namespace zt_core {

QString CreateSalesOrderRequest::salesOrderId() const {
    return IDGeneratorHelper::generateSOID(QString::number(merchant.chainID), createdAt);
}

Json CreateSalesOrderRequest::toJson() const {
    const AmountDetail& a = amountDetail;
    double quantity = 0;
    // Adds up base-unit quantities whatever the product, so a line of 2 pieces and a line of 0.5
    // kg give 2.5.
    for (const NewOrderItem& line : productsList) quantity += line.quantity;
    // Each text is made once and reused below, so the creation and transaction times agree
    // exactly.
    const QString utc = DateTimeUtils::serverUtcIso(createdAt);
    const QString local = DateTimeUtils::serverLocalIso(createdAt);

    Json j = Json::object();
    j["chainID"] = merchant.chainID;
    j["timezone"] = timezone;
    j["storeID"] = merchant.storeID;
    j["channelID"] = channelID;
    j["salesOrderID"] = salesOrderId();
    j["salesQuotationID"] = salesQuotationID;
    j["salesOrderType"] = "SALES";
    j["salesOrderSource"] = "ZT";
    j["externalSalesOrderID"] = nullptr;
    j["customerID"] = customerID;
    j["salesmanID"] = 0;
    j["deviceID"] = deviceID;
    j["billingUsername"] = billingUsername;
    j["paxSize"] = 0;
    j["posDate"] = posDate;
    j["batchID"] = batchID;
    j["counterID"] = nullptr;
    // The requested day as the caller gave it, without a zone conversion.
    if (fulfillmentDate) j["fulfillmentDate"] = DateTimeUtils::formatDate(*fulfillmentDate);
    j["netBill"] = a.netBill();
    j["quantityOrdered"] = quantity;
    j["totalProductLevelAdditionalCharges"] = a.productLevelCharge();
    j["additionalCharges"] = SalesPayloadSerializers::charges(a.orderCharges());
    j["discounts"] = SalesPayloadSerializers::discounts(a.discounts());
    j["totalChargeValue"] = a.orderLevelCharge();
    j["taxes"] = a.totalTax();
    j["rounding"] = a.rounding();
    j["discountTotalValue"] = a.totalDiscount();
    j["grossBill"] = a.total();
    // The payable amount is the full total; entries of paymentList are not subtracted from it.
    j["payableAmount"] = a.total();
    j["salesOrderCreationTimeUTC"] = utc;
    j["salesOrderCreationTimeLocal"] = local;
    j["transactionTimeLocal"] = local;
    j["transactionTimeUTC"] = utc;
    j["status"] = "IN PROGRESS";
    j["paymentStatus"] = paymentStatus;
    j["orderStatus"] = "PENDING";
    j["customerGroupID"] = -1;
    // An empty remark is sent as null, not as empty text.
    j["salesOrderRemarks"] = salesOrderRemarks.isEmpty() ? Json(nullptr) : Json(salesOrderRemarks);
    Json lines = Json::array();
    // Sales order lines are written with the flag true, while the quotation passes false to its
    // line writer.
    for (const NewOrderItem& line : productsList) lines.push_back(SalesPayloadSerializers::productItem(line, true));
    j["productsList"] = std::move(lines);
    // An unset list is written as an empty array, not as null.
    j["customers"] = customers ? field::listToJson(*customers) : Json::array();
    Json payments = Json::array();
    for (const OrderPayment& payment : paymentList) {
        Json p = payment.toJson();
        // Only a boolean true stays true; 1, absent or anything else is false.
        const auto manual = p.find("manualEntry");
        // The right side of an assignment is evaluated first, so the found entry is read before
        // operator[] can add a missing key.
        p["manualEntry"] = manual != p.end() && manual->is_boolean() && manual->get<bool>();
        payments.push_back(std::move(p));
    }
    j["paymentList"] = std::move(payments);
    j["grossAmountDecimal"] = a.grossBillDecimal();
    // The key appears only when there is a plan. A plan is given the order's store id as it is
    // written, so all plans of one body are written for the same store.
    if (!deliveryPlanDetails.empty()) {
        Json plans = Json::array();
        for (const DeliveryPlanDetail& plan : deliveryPlanDetails) plans.push_back(plan.toJson(merchant.storeID));
        j["deliveryPlanDetails"] = std::move(plans);
    }
    return j;
}

}  // namespace zt_core
