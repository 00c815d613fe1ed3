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
            opt("loyaltyID", any), opt("ewayBills", list),
            // An interrupted terminal sale settled after a restart carries
            // "status" beside "Status".
            opt("status", text)});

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

    // The request records whose key sets are fixed, each key optional (their
    // writers may leave an absent value out): a key of another name is the
    // client's fault.
    t.keys("POST", QStringLiteral("v1/merchant/*/unpaidOrders"),
           {"storeID", "mobile", "transactionType"});
    t.keys("POST", QStringLiteral("v1/merchant/*/salesOrder/fetchUnpaidSalesOrders"),
           {"storeID", "mobile", "transactionType"});
    t.keys("POST", QStringLiteral("v1/merchant/*/postAdvancePayment"),
           {"totalAmountPaid", "paymentList", "userName", "userID", "deviceID", "storeID", "chainID", "timezone", "billSettledTimeLocal", "customerAccountID", "posDate", "customerID"});
    t.keys("POST", QStringLiteral("v1/merchant/*/sendCreditNoteOTP"),
           {"mobile", "email", "storeID", "amount"});
    t.keys("POST", QStringLiteral("v1/merchant/*/orderDetail"),
           {"orderID", "storeID"});
    t.keys("POST", QStringLiteral("v1/merchant/*/orderSuggestions"),
           {"storeID", "orderString", "searchParam", "searchValue"});
    t.keys("POST", QStringLiteral("v1/merchant/*/fetchInvoiceSummary"),
           {"fromDate", "toDate", "deviceID", "user", "paymentStatus", "orderType", "orderStatus", "paymentType", "showOnlineOrders", "limit", "offset"});
    t.keys("POST", QStringLiteral("v1/merchant/*/sendReceipt"),
           {"orderID", "email"});
    t.keys("POST", QStringLiteral("v1/merchant/*/sendOrderMessage"),
           {"orderID", "phone", "appShare", "sendOnSMS", "sendOnWA"});
    t.keys("POST", QStringLiteral("v1/merchant/*/unblockVoucher"),
           {"voucherCode"});
    t.keys("POST", QStringLiteral("v1/merchant/*/generateInvoiceEasyEcomApp"),
           {"invoiceID", "storeID"});
    t.keys("POST", QStringLiteral("v1/merchant/*/generateInvoicePdf"),
           {"invoiceCodes", "storeID", "PINumber"});
    t.keys("POST", QStringLiteral("v1/merchant/*/order/update"),
           {"orderID", "numReceiptPrints"});
    t.keys("POST", QStringLiteral("v1/merchant/*/validateCoupon"),
           {"storeID", "deviceID", "couponCode", "userID", "orderID"});
    t.keys("POST", QStringLiteral("v1/merchant/*/unblockCoupon"),
           {"storeID", "deviceID", "couponCode", "userID", "orderID"});
    t.keys("POST", QStringLiteral("v1/merchant/*/validateVoucher"),
           {"storeID", "deviceID", "voucherCode", "userID", "orderID", "amount", "phone"});
    t.keys("POST", QStringLiteral("v1/merchant/viewOrder"),
           {"orderID", "chainID"});
    t.keys("POST", QStringLiteral("v1/merchant/*/kotVoidDetail"),
           {"kotVoidDetails"});
    t.keys("POST", QStringLiteral("v1/merchant/*/worldlineInitiateSalesTransaction"),
           {"orderID", "storeID", "deviceID", "amount", "paymentType"});
    t.keys("POST", QStringLiteral("v1/merchant/checkBuildUpdate"),
           {"flavor", "platform", "currentVersion"});
    t.keys("POST", QStringLiteral("v1/thirdparty/checkLogin"),
           {"serialNumber", "deviceSerialNumber", "phone", "apkName", "posID", "merchantCode", "partnerCode", "manufacturer", "userName"});
    t.keys("POST", QStringLiteral("v1/merchant/*/customers"),
           {"mobile"});
    t.keys("POST", QStringLiteral("v1/merchant/*/deletePrinter"),
           {"printerID", "userID", "storeID"});
    t.keys("POST", QStringLiteral("v2/merchant/demoRequest"),
           {"countryCode", "phone", "name", "email", "businessName", "businessType", "stores", "interestedIn", "medium", "city", "message", "source", "feature", "sendToEnterprise"});
    t.keys("POST", QStringLiteral("v1/merchant/downloadBuildUpdate"),
           {"downloadId"});
    t.keys("POST", QStringLiteral("v1/merchant/*/mailRTP"),
           {"storeID", "fromDate", "toDate", "email", "deviceID"});
    t.keys("POST", QStringLiteral("v1/merchant/*/employeeSalesApp"),
           {"fromDate", "toDate", "storeID"});
    t.keys("POST", QStringLiteral("v1/merchant/*/entityWiseSalesAPP"),
           {"fromDate", "toDate", "entityType", "storeID", "regionID", "salesType", "departmentID", "counterID", "channelID", "userID"});
    t.keys("POST", QStringLiteral("v1/merchant/*/getOnlineStoreSettingsApp"),
           {"storeID"});
    t.keys("POST", QStringLiteral("v1/merchant/*/estoreStatsApp"),
           {"storeID", "fromDate", "toDate"});
    t.keys("POST", QStringLiteral("v1/merchant/*/vayanaGSTDetail"),
           {"GSTNNumber"});
    t.keys("POST", QStringLiteral("v1/merchant/*/productSalesApp"),
           {"fromDate", "toDate", "storeID", "category", "manufacturerID", "brand", "regionID", "userID", "showRawProductsOnly", "billingUsername"});
    t.keys("POST", QStringLiteral("v1/merchant/*/getDSR"),
           {"fromDate", "toDate", "storeID", "userID", "deviceID"});
    t.keys("POST", QStringLiteral("v1/merchant/checkEmail"),
           {"username"});
    t.keys("POST", QStringLiteral("v1/merchant/*/sendRedeemOtp"),
           {"mobile", "storeID", "redeemPoints"});
    t.keys("POST", QStringLiteral("v1/merchant/*/day/open"),
           {"dayID", "deviceID", "openingUser", "closingUser", "openingTimeLocal", "closingTimeLocal", "isActive", "isValid", "posDate", "revertingUser", "remarks"});
    t.keys("POST", QStringLiteral("v1/merchant/*/day/close"),
           {"dayID", "deviceID", "openingUser", "closingUser", "openingTimeLocal", "closingTimeLocal", "isActive", "isValid", "posDate", "revertingUser", "remarks"});
    t.keys("POST", QStringLiteral("v1/merchant/*/day/revert"),
           {"dayID", "deviceID", "openingUser", "closingUser", "openingTimeLocal", "closingTimeLocal", "isActive", "isValid", "posDate", "revertingUser", "remarks"});
    t.keys("POST", QStringLiteral("v1/merchant/*/batch/open"),
           {"batchID", "userName", "startDateLocal", "closeDateLocal", "timezone", "isActive", "deviceID", "batchOpenTenderAmount", "batchCloseTenderAmount", "batchSales", "batchVariance", "batchVarianceRemarks", "posDate", "tenderDeclarations"});
    t.keys("POST", QStringLiteral("v1/merchant/*/batch/close"),
           {"batchID", "userName", "startDateLocal", "closeDateLocal", "timezone", "isActive", "deviceID", "batchOpenTenderAmount", "batchCloseTenderAmount", "batchSales", "batchVariance", "batchVarianceRemarks", "posDate", "tenderDeclarations"});
    t.keys("POST", QStringLiteral("v1/merchant/*/markReturn"),
           {"storeID", "proformaInvoiceID", "returnType", "items"});
    t.keys("POST", QStringLiteral("v1/merchant/*/selectedShipmentToManifest"),
           {"storeID", "channel", "shippingProviderCode", "shippingPackageCodes"});
    t.keys("POST", QStringLiteral("v1/merchant/*/fetchUnicommerceAllShipment"),
           {"storeID", "fromDate", "toDate"});
    t.keys("POST", QStringLiteral("v1/merchant/*/markSaleOrderReturnedWithInventoryType"),
           {"storeID", "proformaInvoiceID", "inventoryStatus", "returnType"});
    t.keys("POST", QStringLiteral("v1/merchant/*/getReturnTrackerDetail"),
           {"orderID"});
    t.keys("POST", QStringLiteral("v1/merchant/*/getReturnTrackerList"),
           {"storeID", "fromDate", "toDate", "returnType"});
    t.keys("POST", QStringLiteral("v1/merchant/*/fetchAllEasyEcomCancellationOrder"),
           {"storeID", "fromDate", "toDate", "returnType"});
    t.keys("POST", QStringLiteral("v1/merchant/*/generateShippingLabelPdf"),
           {"storeID", "shippingPackageCodes", "PINumber"});
    t.keys("POST", QStringLiteral("v1/merchant/*/getAwbDetail"),
           {"storeID", "PINumber"});
    t.keys("POST", QStringLiteral("v1/merchant/*/getEasyEcomAwbDetailApp"),
           {"storeID", "PINumber"});
    t.keys("POST", QStringLiteral("v1/merchant/*/getOrderTrackerDetails"),
           {"storeID", "PINumber"});
    t.keys("POST", QStringLiteral("v1/merchant/*/getEasyEcomOrderTrackerDetailsApp"),
           {"storeID", "PINumber"});
    t.keys("POST", QStringLiteral("v1/merchant/*/updateCustomerPhone"),
           {"oldPhone", "phone"});
    t.keys("POST", QStringLiteral("v1/merchant/forgotPasswordUpdate"),
           {"email", "user", "newPassword", "confirmPassword"});
    t.keys("POST", QStringLiteral("v1/merchant/checkOtp"),
           {"username", "otp"});
    t.keys("POST", QStringLiteral("v1/merchant/*/initiateCloudPayment"),
           {"amount", "deviceSerialNumber", "paymentData", "transactionID"});
    t.keys("POST", QStringLiteral("v1/merchant/*/mapNetworkDevicePaymentConfiguration"),
           {"storeID", "deviceID", "MID", "TID", "paymentModes"});
    t.keys("POST", QStringLiteral("v1/merchant/*/getMappedPaymentTerminals"),
           {"principleDeviceID", "chainID"});
    t.keys("POST", QStringLiteral("v1/duro/*/getTransactionHistoryApp"),
           {"fromDate", "toDate", "terminalId", "transactionId", "transactionGroupType", "paymentMethodTypes", "moneyTransferTypes", "pageNumber"});
    t.keys("POST", QStringLiteral("v1/merchant/*/nector-redemption"),
           {"mobile", "wallet_type", "amount", "action", "otp", "reference_order_id"});
    t.keys("POST", QStringLiteral("v1/merchant/*/nector-send-otp"),
           {"mobile", "country", "amount", "reference_order_id", "store_id", "store_name", "store_city", "store_state"});
    t.keys("POST", QStringLiteral("v1/merchant/*/networkCancelTransaction"),
           {"storeID", "deviceID", "orderID"});
    t.keys("POST", QStringLiteral("v1/merchant/*/networkGetTransactionStatus"),
           {"storeID", "deviceID", "transactionID"});
    t.keys("POST", QStringLiteral("v1/merchant/*/networkGenericSalesTransaction"),
           {"storeID", "deviceID", "orderID", "amount", "transactionType"});
    t.keys("POST", QStringLiteral("v1/merchant/*/networkVoidGenericTransaction"),
           {"storeID", "deviceID", "refundOrderID", "orderID"});
    t.keys("POST", QStringLiteral("v1/paytm/*/cancelPaytmPayment"),
           {"storeID", "deviceID", "merchantTransactionId", "orderID", "transactionID", "amount", "paymentType", "transactionType"});
    t.keys("POST", QStringLiteral("v1/paytm/*/initiatePaytmPayment"),
           {"storeID", "deviceID", "paymentMode", "merchantTransactionId", "transactionAmount"});
    t.keys("POST", QStringLiteral("v1/paytm/*/checkPaytmPaymentStatus"),
           {"storeID", "deviceID", "merchantTransactionId"});
    t.keys("POST", QStringLiteral("v1/paytm/*/refundPaytmPayment"),
           {"storeID", "deviceID", "orderID", "refID", "txnID", "refundAmount"});
    t.keys("POST", QStringLiteral("v1/merchant/*/checkRazorpayPaymentStatus"),
           {"storeID", "orderID"});
    t.keys("POST", QStringLiteral("v1/merchant/*/cancelRazorpayTransaction"),
           {"storeID", "orderID"});
    t.keys("POST", QStringLiteral("v1/merchant/*/refundRazorpayPayment"),
           {"storeID", "orderID"});
    t.keys("POST", QStringLiteral("v1/merchant/*/initiateRazorpayPayment"),
           {"deviceID", "storeID", "amount", "mobileNumber", "orderID", "paymentType", "email"});
    t.keys("POST", QStringLiteral("v1/merchant/*/worldlineCancelTransaction"),
           {"orderId", "storeID", "deviceID", "urn", "amount", "type"});
    t.keys("POST", QStringLiteral("v1/merchant/*/worldlineStatusCheckTransaction"),
           {"storeID", "deviceID", "orderID", "urn"});
    t.keys("POST", QStringLiteral("v1/merchant/*/worldlineVoidTransaction"),
           {"orderID", "refundOrderID", "storeID", "deviceID", "amount", "invoiceNumber"});
    t.keys("POST", QStringLiteral("v1/merchant/*/deletePI"),
           {"proformaInvoiceID"});
    t.keys("POST", QStringLiteral("v1/merchant/*/onlineSinglePIDetail"),
           {"proformaInvoiceID"});
    t.keys("POST", QStringLiteral("v1/merchant/*/fetchOnlineOrdersApp"),
           {"PIType", "deviceID", "fromDate", "toDate", "status"});
    t.keys("POST", QStringLiteral("v1/merchant/*/salesOrder/fulfillSalesOrder"),
           {"storeID", "salesOrderID", "deliveryPlanID", "remarks", "productsList"});
    t.keys("POST", QStringLiteral("v1/merchant/*/salesOrder/getSalesOrderDetail"),
           {"chainID", "salesOrderID", "externalSalesOrderID"});
    t.keys("POST", QStringLiteral("v1/merchant/*/salesOrder/getSalesOrderFulfillmentDetails"),
           {"fulfillmentID"});
    t.keys("POST", QStringLiteral("v1/merchant/*/salesOrder/getSalesOrderFulfillments"),
           {"salesOrderID", "fulfillmentID", "customerID", "deliveryPlanID", "fromDate", "toDate", "limit", "offset"});
    t.keys("POST", QStringLiteral("v1/merchant/*/salesOrder/getSalesOrders"),
           {"chainID", "storeID", "fromDate", "toDate", "channelID", "status", "customerPhone", "phone", "custNumber", "invoiceStatus", "regionID", "salesOrderID", "customerID", "counterID"});
    t.keys("POST", QStringLiteral("v1/merchant/*/salesOrder/getSalesQuotationDetail"),
           {"salesQuotationID"});
    t.keys("POST", QStringLiteral("v1/merchant/*/salesOrder/getSalesQuotations"),
           {"storeID", "fromDate", "toDate", "channelID", "salesQuotationID", "quotationStatus", "status", "counterID", "salesmanID"});
    t.keys("POST", QStringLiteral("v1/merchant/*/updateOnlineOrderStatusZT"),
           {"storeID", "proformaInvoiceID", "productCount", "orderStatus", "amount", "message", "itemTrackerList"});
    t.keys("POST", QStringLiteral("v1/urbanpiper/*/onlineOrderStatusUpdate"),
           {"storeID", "proformaInvoiceID", "productCount", "orderStatus", "amount", "message", "itemTrackerList"});
    t.keys("POST", QStringLiteral("v1/merchant/*/salesOrder/processReturnSO"),
           {"refundOrderID", "actions", "paymentList"});
    t.keys("POST", QStringLiteral("v1/merchant/*/salesOrder/createReturnSO"),
           {"refundOrderID", "operationType", "products", "salesOrderID", "orderID", "fulfillmentID", "deliveryPlanID"});
    t.keys("POST", QStringLiteral("v1/merchant/*/sendPI"),
           {"proformaInvoiceID", "email"});
    t.keys("POST", QStringLiteral("v1/merchant/*/salesOrder/updateSalesQuotationStatus"),
           {"salesQuotationID", "quotationStatus", "userID"});
    t.keys("POST", QStringLiteral("v1/urbanpiper/*/changeItemStatus"),
           {"storeID", "action", "items", "modifiers"});
    t.keys("POST", QStringLiteral("v1/merchant/viewPI"),
           {"proformaInvoiceID", "chainID"});
    t.keys("POST", QStringLiteral("v1/merchant/*/generateEwayBillByOrderID"),
           {"orderID", "userID", "ewayBill"});
    t.keys("POST", QStringLiteral("v1/merchant/*/productExpenseOrderInfoApp"),
           {"fromDate", "toDate", "source", "vendorID", "categoryID"});
    t.keys("POST", QStringLiteral("v1/merchant/*/expenseOrderDetailApp"),
           {"expenseOrderID"});
    t.keys("POST", QStringLiteral("v1/merchant/*/oldPurchaseOrderDetail"),
           {"deviceID", "fromDate", "toDate"});
    t.keys("POST", QStringLiteral("v1/merchant/*/purchaseOrderDetail"),
           {"purchaseOrderID", "userID", "operationType"});
    t.keys("POST", QStringLiteral("v1/merchant/*/getSourceVendorsListApp"),
           {"sourceID", "sourceType"});
    t.keys("POST", QStringLiteral("v1/merchant/*/checkStockInventoryForInvoice"),
           {"productsList", "storeID"});
    t.keys("POST", QStringLiteral("v1/merchant/*/inventoryLevel"),
           {"sourceID", "sourceType"});
    t.keys("POST", QStringLiteral("v1/merchant/*/stockMovementApp"),
           {"fromDate", "toDate", "source", "sourceID"});
    t.keys("POST", QStringLiteral("v1/merchant/*/getVendorBillDetail"),
           {"vendorBillID"});
    t.keys("POST", QStringLiteral("v1/merchant/*/fetchStockTransferRuleApp"),
           {"sourceID"});

    // Reports: the manufacturer list is a POST without any body.
    t.none("POST", QStringLiteral("v1/merchant/*/fetchManufacturersApp"));
}

}  // namespace backoffice_sim
