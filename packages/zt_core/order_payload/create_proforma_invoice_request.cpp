/*
 * Writes a proforma invoice as the JSON body for the back office, taking the bill figures from one
 * AmountDetail and the rest from the request's own members.
 */
#include "zt_core/order_payload/create_proforma_invoice_request.h"

#include "zt_core/json/record_fields.h"

namespace zt_core {

Json CreateProformaInvoiceRequest::toJson() const {
    const AmountDetail& a = amountDetail;
    Json j = Json::object();
    j["proformaInvoiceID"] = proformaInvoiceID;
    j["chainID"] = merchant.chainID;
    j["storeID"] = merchant.storeID;
    j["deviceID"] = deviceID;
    j["productsList"] = field::listToJson(productsList);
    j["PICreationTimeLocal"] = creationTimeLocal;
    // Orders, sales orders and quotations put netBill() under this key, so the figures are not
    // interchangeable between the documents.
    j["netBill"] = a.subtotal();
    j["grossAmountDecimal"] = a.grossBillDecimal();
    j["grossBill"] = a.total();
    j["rounding"] = a.rounding();
    j["discountValue"] = a.totalDiscount();
    j["taxes"] = a.totalTax();
    // Sent as held; CreateOrder, by contrast, cuts its date here.
    j["posDate"] = posDate;
    j["taxList"] = field::listToJson(taxList);
    j["currencyCode"] = currency;
    j["currency"] = currency;
    j["timezone"] = timezone;
    j["userName"] = userName;
    j["numReceiptPrints"] = numReceiptPrints;
    j["status"] = status;
    j["customers"] = field::optionalListToJson(customers);
    j["expirationDate"] = expirationDate;
    j["PIRemarks"] = remarks;
    j["additionalCharges"] = AppliedAmountList::metaList(additionalCharges);
    // Without payments the key is absent, whereas an empty taxList is still written.
    if (!payments.empty()) j["PIPayment"] = field::listToJson(payments);
    return j;
}

}  // namespace zt_core
