// What each route takes, written from the back office's side of the wire:
// its body keys with their kinds. A route without a shape here has its path,
// method and headers checked, not its body. The key sets are the request
// records' own; the client's writers are never consulted, so a key the client
// renames shows up as a finding of the test that sent it.

#include "tools/backoffice_sim/core/conformance.h"

namespace backoffice_sim {

namespace {

constexpr KeyKind text = KeyKind::text;
constexpr KeyKind integer = KeyKind::integer;
constexpr KeyKind number = KeyKind::number;
constexpr KeyKind boolean = KeyKind::boolean;
constexpr KeyKind list = KeyKind::list;
constexpr KeyKind any = KeyKind::any;

BodyKey req(const char* name, KeyKind kind) { return {name, kind, true, false}; }
BodyKey reqOrNull(const char* name, KeyKind kind) { return {name, kind, true, true}; }
BodyKey opt(const char* name, KeyKind kind) { return {name, kind, false, false}; }

}  // namespace

void registerRequestShapes(ShapeTable& t) {
    // Sign-in.
    t.body("POST", QStringLiteral("oauth/token"),
           {req("client_id", text), req("client_secret", text), req("serialNumber", text),
            req("deviceSerialNumber", text), req("grant_type", text)});
    t.body("POST", QStringLiteral("v1/oauth/newClient"),
           {req("userID", text), req("storeID", text), req("serialNumber", text),
            req("partnerDeviceRefID", text), opt("reportApp", boolean)});
    t.body("POST", QStringLiteral("v1/merchant/loginApp"),
           {req("username", text), req("password", text), req("serialNumber", text), opt("reportApp", boolean)});
    t.body("POST", QStringLiteral("v1/merchant"), {req("client_id", text), req("client_secret", text)});
    t.body("POST", QStringLiteral("v1/merchant/*/resetDevice"), {req("deviceID", any)});
    // An absent country is an empty object, never an empty "country".
    t.body("POST", QStringLiteral("v2/merchant/fetchLanguages"), {opt("country", text)});

    // The sale. Every key of the order payload; a raw re-send from the outbox
    // must have taken its "storeId" out.
    t.body("POST", QStringLiteral("v1/merchant/*/order"),
           {req("orderID", text), req("deviceID", any), req("chainID", integer), req("storeID", integer),
            req("paymentList", list), req("productsList", list), req("orderCreationTimeLocal", text),
            req("netBill", number), req("grossAmountDecimal", any), req("grossBill", number),
            req("rounding", number), req("discountValue", number), req("taxes", number),
            req("totalChargeValue", number), req("totalProductLevelAdditionalCharges", number),
            req("invoiceNumber", text), req("posDate", text), reqOrNull("batchID", text), req("taxList", list),
            req("isNoCharge", integer), req("isQuickBill", boolean), req("currencyCode", text),
            req("currency", text), req("timezone", text), req("userName", text), req("billingUsername", text),
            req("numReceiptPrints", integer), req("Status", text), req("paymentStatus", text),
            req("appVersion", text), reqOrNull("orderRemarks", text), req("amountDue", number),
            req("customers", list), req("billSettledTimeLocal", text), reqOrNull("tableID", integer),
            reqOrNull("paxSize", integer), reqOrNull("kotDetails", list), reqOrNull("lastKotValue", integer),
            req("orderType", text), reqOrNull("channelId", integer), req("cashTendered", number),
            req("changeAmount", number), opt("PINumber", text), opt("salesOrderID", text),
            opt("fulfillmentID", text), opt("tableName", text), opt("serverID", text), opt("serverName", text),
            opt("serverUserName", text), opt("tempOrderID", text), req("additionalCharges", list),
            opt("loyaltyID", any), opt("ewayBills", list)});

    // Day and shift: the bodies the terminal builds itself.
    t.body("POST", QStringLiteral("v1/merchant/*/fetchLastBatchDetails"), {req("deviceID", any)});
    t.body("POST", QStringLiteral("v1/merchant/*/fetchBatchDetails"),
           {req("batchID", any), req("deviceID", any), req("posDate", text), req("nonZeroValues", integer)});
    t.body("POST", QStringLiteral("v1/merchant/*/postBankTransaction"),
           {req("batchID", any), req("posDate", text), req("deviceID", any), req("userName", text),
            req("amount", number), req("storeID", integer), req("transactionType", text),
            req("tenderDeclarations", list)});

    // Customers and loyalty.
    t.body("POST", QStringLiteral("v1/merchant/*/nector-search-customer"), {req("mobile", text)});

    // Sales documents, inventory, online orders.
    t.body("POST", QStringLiteral("v1/merchant/*/salesOrder/invoiceSalesOrder"),
           {req("salesOrderID", any), req("fulfillmentID", any)});
    t.body("POST", QStringLiteral("v1/merchant/*/fetchProductGroupForSingleItem"), {req("productID", any)});
    t.body("POST", QStringLiteral("v1/merchant/*/getStoreBatchVariantInventory"),
           {req("productID", any), req("userName", text), opt("batchVariantID", any)});
    t.body("POST", QStringLiteral("v1/merchant/*/fetchUnicommerceCancellationOrder"),
           {req("storeID", any), req("proformaInvoiceID", any)});
    t.body("POST", QStringLiteral("v1/merchant/*/allocateCourierforReversePickup"),
           {req("storeID", any), req("proformaInvoiceID", any)});

    // Payments: the cloud terminal's status and cancel carry the id alone.
    t.body("POST", QStringLiteral("v1/merchant/*/getCloudPaymentStatus"), {req("transactionID", any)});
    t.body("POST", QStringLiteral("v1/merchant/*/cancelCloudPayment"), {req("transactionID", any)});

    // Reports: the manufacturer list is a POST without any body.
    t.none("POST", QStringLiteral("v1/merchant/*/fetchManufacturersApp"));
}

}  // namespace backoffice_sim
