/*
 * Writes the JSON body shared by the create and update calls of a quotation, with the id either
 * given or derived. Money figures come from amountDetail, and lines, customers and the total
 * quantity go through SalesDocumentPayload. The times, and a derived id, rest on createdAt, which
 * therefore must not change between two writes of one request.
 */
#include "zt_core/order_payload/create_sales_quotation_request.h"

#include "zt_core/order_payload/sales_document_payload.h"
#include "zt_core/order_payload/sales_payload_serializers.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/utils/id_generator_helper.h"

namespace zt_core {

QString CreateSalesQuotationRequest::salesQuotationId() const {
    // Only presence is tested: a given id is returned exactly as set, even when it is empty, and
    // createdAt then plays no part in it.
    if (givenQuotationID) return *givenQuotationID;
    return IDGeneratorHelper::generateSQID(QString::number(merchant.chainID), createdAt);
}

Json CreateSalesQuotationRequest::toJson() const {
    const AmountDetail& a = amountDetail;
    const QString utc = DateTimeUtils::serverUtcIso(createdAt);
    const QString local = DateTimeUtils::serverLocalIso(createdAt);

    Json j = Json::object();
    j["chainID"] = merchant.chainID;
    j["timezone"] = timezone;
    j["storeID"] = merchant.storeID;
    j["channelID"] = channelID;
    j["salesOrderID"] = "";
    j["salesQuotationID"] = salesQuotationId();
    j["salesQuotationType"] = "SALES";
    j["salesQuotationSource"] = "ZT";
    j["externalSalesOrderID"] = nullptr;
    j["salesmanID"] = 0;
    j["deviceID"] = deviceID;
    j["billingUsername"] = billingUsername;
    j["paxSize"] = 0;
    j["posDate"] = posDate;
    j["batchID"] = batchID;
    j["counterID"] = counterID;
    j["quantityOrdered"] = SalesDocumentPayload::quantityOrdered(productsList);
    j["totalProductLevelAdditionalCharges"] = a.productLevelCharge();
    j["additionalCharges"] = SalesPayloadSerializers::charges(a.orderCharges());
    j["discounts"] = SalesPayloadSerializers::discounts(a.discounts());
    j["totalChargeValue"] = a.orderLevelCharge();
    j["taxes"] = a.totalTax();
    j["rounding"] = a.rounding();
    j["netBill"] = a.netBill();
    j["grossBill"] = a.total();
    j["payableAmount"] = a.total();
    j["discountTotalValue"] = a.totalDiscount();
    // An update fills these from createdAt as well, so the caller's value there decides the
    // creation time that is sent.
    j["salesQuotationCreationTimeUTC"] = utc;
    j["salesQuotationCreationTimeLocal"] = local;
    j["transactionTimeLocal"] = local;
    j["transactionTimeUTC"] = utc;
    j["status"] = "IN PROGRESS";
    j["quotationStatus"] = "PENDING";
    j["customerGroupID"] = -1;
    j["grossAmountDecimal"] = a.grossBillDecimal();
    // False here, where the sales order writes its lines with true.
    j["productsList"] = SalesDocumentPayload::lines(productsList, false);
    j["customers"] = SalesDocumentPayload::customers(customers);
    // The expiry is a plain day, so it is set to midnight to get the date-time that is formatted.
    // Without an expiry the key is sent as null, whereas the sales order leaves out an unset
    // fulfillmentDate.
    j["expiryDate"] = expiryDate ? Json(DateTimeUtils::formatDate(QDateTime(*expiryDate, QTime(0, 0)))) : Json(nullptr);
    j["notes"] = notes;
    return j;
}

}  // namespace zt_core
