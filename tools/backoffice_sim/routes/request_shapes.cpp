// What each route takes, written from the back office's side of the wire:
// its body keys with their kinds. A route without a shape here has its path,
// method and headers checked, not its body. The key sets are the request
// records' own; the client's writers are never consulted, so a key the client
// renames shows up as a finding of the test that sent it.

#include "tools/backoffice_sim/core/conformance.h"
#include "tools/backoffice_sim/routes/shape_keys.h"

namespace backoffice_sim {

// Fills the table one route at a time, each entry found by method and path pattern, where "*"
// stands for a part that varies, such as the chain id. The pattern has to be spelled as the route
// itself is, since a route that finds no shape here gets no body check at all. The kinds matter
// beyond this table too: the sales reports add up JSON numbers only, so a "grossBill" posted as
// the text "100" would count as 0 in the daily summary.
void registerRequestShapes(ShapeTable& t) {
    using namespace shape_keys;
    // Sign-in.
    t.body("POST", QStringLiteral("oauth/token"),
           {req("client_id", text), req("client_secret", text), req("serialNumber", text),
            req("deviceSerialNumber", text), req("grant_type", text)});
    // The store id is text here and in the table layout request, but an integer in the order and
    // the bank transaction. A key's kind belongs to its route, so it cannot be copied from one
    // entry to another by name.
    t.body("POST", QStringLiteral("v1/oauth/newClient"),
           {req("userID", text), req("storeID", text), req("serialNumber", text),
            req("partnerDeviceRefID", text), opt("reportApp", boolean)});
    // The path has no "*" part, because no chain is known before this sign-in has been answered.
    t.body("POST", QStringLiteral("v1/merchant/loginApp"),
           {req("username", text), req("password", text), req("serialNumber", text), opt("reportApp", boolean)});
    // The pattern is the whole path, with nothing after "merchant"; the chain's own calls all have
    // a further part and are matched by their own entries.
    t.body("POST", QStringLiteral("v1/merchant"), {req("client_id", text), req("client_secret", text)});
    // The kind of the id is left open, but the key itself has to come.
    t.body("POST", QStringLiteral("v1/merchant/*/resetDevice"), {req("deviceID", any)});
    // An absent country is an empty object, never an empty "country".
    t.body("POST", QStringLiteral("v2/merchant/fetchLanguages"), {opt("country", text)});

    // The sale. Every key of the order payload; a raw re-send from the outbox
    // must have taken its "storeId" out.
    t.body("POST", QStringLiteral("v1/merchant/*/order"),
           {req("orderID", text), req("deviceID", any), req("chainID", integer), req("storeID", integer),
            orderPayments("paymentList"), orderLines("productsList"), req("orderCreationTimeLocal", text),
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

    // The refund or void of a booked order: the request record's keys, with
    // its refunded lines and their accounting entries; "customers" only when
    // the refund names any.
    const std::initializer_list<BodyKey> accountEntry = {req("accountID", integer), reqOrNull("accountName", text),
                                                         req("accountType", text), req("amount", number),
                                                         req("taxId", integer)};
    // The one PUT in this function. Names repeat at two levels with different kinds: "taxes" is a
    // number for the whole refund but a list on each refunded line, and "discountValue" above
    // becomes "discountValues" beside a "discounts" list below. The accounting entry is used three
    // times, in "roundingUpdate", in "orderLevelAccounting" and in each line's "accountList", so a
    // change to it changes all three checks.
    t.body("PUT", QStringLiteral("v1/merchant/*/order/cancel"),
           {req("Status", text), req("appVersion", text), req("deviceID", text), req("paymentType", text),
            req("productAdditionalCharge", number), req("rounding", number), listOf("roundingUpdate", accountEntry),
            listOf("orderLevelAccounting", accountEntry), req("additionalCharges", list), req("voidRemarks", text),
            req("timezone", text), req("discountValue", number), req("grossBill", number),
            req("invoiceNumber", text), req("isNoCharge", integer), req("netBill", number), req("orderID", text),
            req("payableAmount", number), req("posDate", text), req("voidUserID", text), req("userName", text),
            req("voidUserName", text), req("voidAmount", number), req("taxes", number),
            req("refundSettledTime", text), req("refundStoreID", integer), req("voidTimeLocal", text),
            req("refundOrderID", text), req("refundPayments", list),
            listOf("refundsList",
                   {reqOrNull("bundleID", integer), reqOrNull("bundleName", text), req("bundleAppliedQuantity", integer),
                    req("bundleQuantity", integer), reqOrNull("bundleSubID", integer), req("productID", integer),
                    req("variantID", integer), req("quantityOrdered", number), req("productActualPrice", number),
                    req("productBasePrice", number), req("orderSubID", integer), req("Status", text),
                    req("voidQuantity", number), req("voidRemarks", text), req("voidTimeLocal", text),
                    req("itemSales", number), req("productValue", number), reqOrNull("productName", text),
                    req("batchVariantID", integer), req("discountValues", number), req("taxableValue", number),
                    req("totalModifierValue", number), listOf("accountList", accountEntry), req("taxes", list),
                    req("discounts", list), req("additionalCharges", list), reqOrNull("modifiersList", list)}),
            opt("customers", list)});

    // The kitchen-ticket voids of a table: each voided item written whole,
    // absent values as null.
    t.body("POST", QStringLiteral("v1/merchant/*/kotVoidDetail"),
           {listOf("kotVoidDetails",
                   {reqOrNull("orderID", any), reqOrNull("orderSubID", any), reqOrNull("voidQuantity", any),
                    reqOrNull("productID", any), reqOrNull("productName", any), reqOrNull("variantID", any),
                    reqOrNull("variantName", any), reqOrNull("modifiersList", any), reqOrNull("kotNumber", any),
                    reqOrNull("userName", any), reqOrNull("voidTimeLocal", any), reqOrNull("voidRemarks", any),
                    reqOrNull("productValue", any), reqOrNull("bundleID", any)})});

    // Credit settlement: the order ids travel under the key of their kind.
    t.whole("POST", QStringLiteral("v1/merchant/*/creditSettlement"),
            {"pendingSettlementID", "totalAmountPaid", "orderIDArray", "paymentList", "userName", "userID", "deviceID",
             "storeID", "chainID", "timezone", "isNoCharge", "billSettledTimeLocal", "customerAccountID",
             "orderRemarks", "posDate", "customerID", "batchID"});
    // The same 17 keys as the settlement of plain orders except one: the ids come under
    // "salesOrderIDArray" in place of "orderIDArray". A key added to one list most likely belongs
    // in the other.
    t.whole("POST", QStringLiteral("v1/merchant/*/salesOrder/salesOrderCreditSettlement"),
            {"pendingSettlementID", "totalAmountPaid", "salesOrderIDArray", "paymentList", "userName", "userID",
             "deviceID", "storeID", "chainID", "timezone", "isNoCharge", "billSettledTimeLocal", "customerAccountID",
             "orderRemarks", "posDate", "customerID", "batchID"});
    // The table layout names the store as text; the billing configurations
    // are asked for with the one default request.
    t.body("POST", QStringLiteral("v1/merchant/*/getTableLayout"), {req("storeID", text)});
    // Eight keys forming four pairs: service and event code, then a type with its id for source,
    // location and classification. All eight have to be named even when a pair holds no value.
    t.whole("POST", QStringLiteral("v1/merchant/*/billingConfig/getBillingConfigs"),
            {"serviceCode", "eventCode", "sourceType", "sourceID", "locationType", "locationID", "classificationType",
             "classificationID"});

    // A printer's creation or change: every field of the printer request.
    for (const char* route : {"v1/merchant/*/createPrinter", "v1/merchant/*/updatePrinter"}) {
        // One list of 22 keys serves both routes, so a creation also has to name keys that only
        // mean something for an existing printer, such as "oldProdList", with null as their value.
        // The path is converted with fromLatin1 because QStringLiteral accepts only a literal, not
        // the loop's variable.
        t.whole("POST", QString::fromLatin1(route),
                {"printerID", "printerName", "connectionType", "printerType", "printSize", "printerModel",
                 "description", "isAutomaticPrint", "numberOfPrint", "isActive", "ipAddress", "macAddress", "userID",
                 "deviceID", "creationTimeLocal", "storeID", "timezone", "prodList", "oldProdList", "isPrinterDone",
                 "printerConfigID", "printerDeviceMeta"});
    }

    // A new customer: the name's parts (null where the name has none), the
    // phone and the address list each under both their keys, and the
    // personal details only when given.
    const std::initializer_list<BodyKey> address = {
        reqOrNull("addressLine1", any), reqOrNull("addressLine2", any), reqOrNull("city", any),
        reqOrNull("state", any), reqOrNull("country", any), reqOrNull("pincode", any), reqOrNull("phone", any),
        req("isActive", integer), opt("ID", integer), reqOrNull("addressType", any)};
    // Both address keys are built from the same entry list, so an address has one shape whichever
    // key it comes under. The entries stay alive until the function ends because the named list
    // was initialised directly from its braces; a list assigned later from new braces would point
    // at entries already gone.
    BodyKey addressList = listOf("addressList", address);
    // listOf is given no way to say that null is allowed, so the flag is set on the finished key.
    // This has to happen before the key goes into the braces of the body call, which copy it: a
    // flag set afterwards would not reach the table.
    addressList.nullable = true;
    // A second key object is needed because each one carries its own name; the first cannot be
    // entered twice under two names.
    BodyKey customerAddress = listOf("customerAddress", address);
    // Set separately from the first key's flag, as the two objects share nothing once built: a
    // customer without addresses sends null under both names.
    customerAddress.nullable = true;
    // Two rules for a value the customer does not have: the name parts, phones and addresses still
    // have to be named, with null, while the keys from "email" onward are left out. "gender" is
    // the exception among the personal details, since it has to come and has to be text. The
    // single "address" is an object beside the two lists, not a third list.
    t.body("POST", QStringLiteral("v1/merchant/*/createSingleCustomerApp"),
           {reqOrNull("firstName", text), reqOrNull("middleName", text), reqOrNull("lastName", text),
            reqOrNull("phone", any), reqOrNull("customerPhone", any), reqOrNull("phoneCode", any),
            reqOrNull("customerType", any), addressList, customerAddress, reqOrNull("address", KeyKind::object),
            reqOrNull("registerCustomerOnEasyRewardz", any), req("gender", text), opt("email", any), opt("notes", any),
            opt("panNumber", any), opt("gstNumber", any), opt("aadharNumber", any), opt("DOB", any),
            opt("anniversary", any), opt("companyContactPersonName", any), opt("companyContactPersonPhone", any),
            opt("countryCodeForCompanyPerson", any)});

    // Day and shift: the bodies the terminal builds itself.
    t.body("POST", QStringLiteral("v1/merchant/*/fetchLastBatchDetails"), {req("deviceID", any)});
    // The "nonZeroValues" flag is an integer, not a boolean, so a client that switches it to true
    // or false no longer matches this shape.
    t.body("POST", QStringLiteral("v1/merchant/*/fetchBatchDetails"),
           {req("batchID", any), req("deviceID", any), req("posDate", text), req("nonZeroValues", integer)});
    // The day's open, close and revert, and the shift's (a "batch") open and
    // close; a shift's values not held yet (its close time at the opening)
    // come as null, and "tenderDeclarations" only when it declared any.
    for (const char* route : {"v1/merchant/*/day/open", "v1/merchant/*/day/close", "v1/merchant/*/day/revert"}) {
        // All three day calls share one record of eleven keys, and none of them may be null. When
        // a day is opened its closing user and closing time are not known yet, but they still have
        // to be sent as text. This is the opposite of the shift record below, where such values
        // are null.
        t.body("POST", QString::fromLatin1(route),
               {req("dayID", text), req("deviceID", text), req("openingUser", text), req("closingUser", text),
                req("openingTimeLocal", text), req("closingTimeLocal", text), req("isActive", boolean),
                req("isValid", boolean), req("posDate", text), req("revertingUser", text), req("remarks", text)});
    }
    // Opening and closing a shift send the same record, so one shape covers both, and it does not
    // say which values a close has to hold.
    for (const char* route : {"v1/merchant/*/batch/open", "v1/merchant/*/batch/close"}) {
        // Here "isActive" is an integer, while the day record has it as a boolean. All thirteen
        // fixed keys may be null but none may be left out; "tenderDeclarations" follows the other
        // rule, being left out when there is nothing to declare.
        t.body("POST", QString::fromLatin1(route),
               {reqOrNull("batchID", text), reqOrNull("userName", text), reqOrNull("startDateLocal", text),
                reqOrNull("closeDateLocal", text), reqOrNull("timezone", text), reqOrNull("isActive", integer),
                reqOrNull("deviceID", text), reqOrNull("batchOpenTenderAmount", number),
                reqOrNull("batchCloseTenderAmount", number), reqOrNull("batchSales", number),
                reqOrNull("batchVariance", number), reqOrNull("batchVarianceRemarks", text),
                reqOrNull("posDate", text), opt("tenderDeclarations", list)});
    }
    // Unlike in the shift record, "tenderDeclarations" has to come here, so a transaction with
    // nothing declared still sends the key with a list. The amount has to be a JSON number, not a
    // numeric text.
    t.body("POST", QStringLiteral("v1/merchant/*/postBankTransaction"),
           {req("batchID", any), req("posDate", text), req("deviceID", any), req("userName", text),
            req("amount", number), req("storeID", integer), req("transactionType", text),
            req("tenderDeclarations", list)});

    // Customers and loyalty.
    t.body("POST", QStringLiteral("v1/merchant/*/nector-search-customer"), {req("mobile", text)});

    // Sales documents, inventory, online orders.
    t.body("POST", QStringLiteral("v1/merchant/*/salesOrder/invoiceSalesOrder"),
           {req("salesOrderID", any), req("fulfillmentID", any)});
    // The product id's kind is left open, while the refund lines above insist on an integer.
    t.body("POST", QStringLiteral("v1/merchant/*/fetchProductGroupForSingleItem"), {req("productID", any)});
    // Without "batchVariantID" the request names the product alone; with it, one batch variant of
    // that product. Both are accepted, so the key is optional instead of nullable.
    t.body("POST", QStringLiteral("v1/merchant/*/getStoreBatchVariantInventory"),
           {req("productID", any), req("userName", text), opt("batchVariantID", any)});
    // The store and the proforma invoice together name the online order; neither may be left out.
    t.body("POST", QStringLiteral("v1/merchant/*/fetchUnicommerceCancellationOrder"),
           {req("storeID", any), req("proformaInvoiceID", any)});
    // The lower-case "for" in the path is part of the route's spelling and has to stay as it is
    // for the pattern to match.
    t.body("POST", QStringLiteral("v1/merchant/*/allocateCourierforReversePickup"),
           {req("storeID", any), req("proformaInvoiceID", any)});

    // Payments: the cloud terminal's status and cancel carry the id alone.
    t.body("POST", QStringLiteral("v1/merchant/*/getCloudPaymentStatus"), {req("transactionID", any)});
    // Kept the same as the status request, so one transaction id serves both for asking after a
    // payment and for stopping it.
    t.body("POST", QStringLiteral("v1/merchant/*/cancelCloudPayment"), {req("transactionID", any)});

    // The records whose writers leave some keys out: those keys are optional,
    // every other one always comes.
    for (const char* route : {"v1/merchant/*/updateOnlineOrderStatusZT", "v1/urbanpiper/*/onlineOrderStatusUpdate"}) {
        // "message" only when not empty, "itemTrackerList" only when not empty.
        t.body("POST", QString::fromLatin1(route),
               {req("storeID", any), req("proformaInvoiceID", any), req("productCount", any), req("orderStatus", any),
                req("amount", any), opt("message", text), opt("itemTrackerList", list)});
    }
    // "merchantTransactionId" and "transactionID" are two different keys, spelled with different
    // endings: the first has to come, the second is one of the five that may be left out. "amount"
    // is text here, unlike the numbers of the order.
    t.body("POST", QStringLiteral("v1/paytm/*/cancelPaytmPayment"),
           {req("storeID", any), req("deviceID", any), req("merchantTransactionId", any), opt("orderID", text),
            opt("transactionID", text), opt("amount", text), opt("paymentType", text), opt("transactionType", text)});
    // Every key without a value is left out.
    t.keys("POST", QStringLiteral("v1/duro/*/getTransactionHistoryApp"),
           {"fromDate", "toDate", "terminalId", "transactionId", "transactionGroupType", "paymentMethodTypes",
            "moneyTransferTypes", "pageNumber"});
    // Only the status filter may be left out. Both ends of the period have to come, and their
    // kinds are left open.
    t.body("POST", QStringLiteral("v1/merchant/*/fetchOnlineOrdersApp"),
           {req("PIType", any), req("deviceID", any), req("fromDate", any), req("toDate", any), opt("status", text)});
    // The ids only when not blank.
    t.body("POST", QStringLiteral("v1/merchant/*/salesOrder/createReturnSO"),
           {req("refundOrderID", any), req("operationType", any), req("products", list), opt("salesOrderID", any),
            opt("orderID", any), opt("fulfillmentID", any), opt("deliveryPlanID", any)});
    // Every tender of a processed return written whole, absent values as null.
    t.body("POST", QStringLiteral("v1/merchant/*/salesOrder/processReturnSO"),
           {req("refundOrderID", text), req("actions", list),
            listOf("paymentList",
                   {reqOrNull("paymentSubID", any), reqOrNull("paymentType", any), reqOrNull("accountId", any),
                    reqOrNull("accountName", any), reqOrNull("accountType", any), reqOrNull("amount", any),
                    reqOrNull("transactionID", any), reqOrNull("referenceId", any), reqOrNull("batchID", any)})});
    // The one-time password is optional, so a redemption without one still fits. Both
    // "wallet_type" and "otp" have to be text when they do come, while the kinds of the amount and
    // the mobile number are left open.
    t.body("POST", QStringLiteral("v1/merchant/*/nector-redemption"),
           {req("mobile", any), opt("wallet_type", text), req("amount", any), req("action", text), opt("otp", text),
            req("reference_order_id", any)});
    // "deviceID" only for one device.
    t.body("POST", QStringLiteral("v1/merchant/*/mailRTP"),
           {req("storeID", any), req("fromDate", any), req("toDate", any), req("email", any), opt("deviceID", any)});
    // Six keys always come: the period, the device, the online order switch and the paging pair
    // "limit" and "offset". The other five are filters, and a filter that is not set is left out,
    // not sent as null as in the whole records further down.
    t.body("POST", QStringLiteral("v1/merchant/*/fetchInvoiceSummary"),
           {req("fromDate", any), req("toDate", any), req("deviceID", any), opt("user", any), opt("paymentStatus", any),
            opt("orderType", any), opt("orderStatus", any), opt("paymentType", any), req("showOnlineOrders", any),
            req("limit", any), req("offset", any)});

    // The request records written whole: every key is sent, an absent value
    // as null, so a key dropped or renamed by the client is its fault.
    t.whole("POST", QStringLiteral("v1/merchant/*/unpaidOrders"),
           {"storeID", "mobile", "transactionType"});
    // The same three keys as for plain unpaid orders; the path alone tells the two kinds of order
    // apart.
    t.whole("POST", QStringLiteral("v1/merchant/*/salesOrder/fetchUnpaidSalesOrders"),
           {"storeID", "mobile", "transactionType"});
    // Twelve of the credit settlement's 17 keys. The five not used here are the pending settlement
    // id, the order ids, the no-charge flag, the remarks and the batch id: an advance pays for no
    // order yet.
    t.whole("POST", QStringLiteral("v1/merchant/*/postAdvancePayment"),
           {"totalAmountPaid", "paymentList", "userName", "userID", "deviceID", "storeID", "chainID", "timezone", "billSettledTimeLocal", "customerAccountID", "posDate", "customerID"});
    // Both ways of reaching the customer are always named; the one that is not used comes as null.
    t.whole("POST", QStringLiteral("v1/merchant/*/sendCreditNoteOTP"),
           {"mobile", "email", "storeID", "amount"});
    // The chain is in the path, so the body gives only the order and its store.
    t.whole("POST", QStringLiteral("v1/merchant/*/orderDetail"),
           {"orderID", "storeID"});
    t.whole("POST", QStringLiteral("v1/merchant/*/orderSuggestions"),
           {"storeID", "orderString", "searchParam", "searchValue"});
    t.whole("POST", QStringLiteral("v1/merchant/*/sendReceipt"),
           {"orderID", "email"});
    // The three switches for the ways of sending are all named in each request, so a way that is
    // not wanted is stated and not merely left out.
    t.whole("POST", QStringLiteral("v1/merchant/*/sendOrderMessage"),
           {"orderID", "phone", "appShare", "sendOnSMS", "sendOnWA"});
    // Unblocking takes the code alone, while validating a voucher below also names the store,
    // device, user, order, amount and phone.
    t.whole("POST", QStringLiteral("v1/merchant/*/unblockVoucher"),
           {"voucherCode"});
    t.whole("POST", QStringLiteral("v1/merchant/*/generateInvoiceEasyEcomApp"),
           {"invoiceID", "storeID"});
    t.whole("POST", QStringLiteral("v1/merchant/*/generateInvoicePdf"),
           {"invoiceCodes", "storeID", "PINumber"});
    // Changes the print count of an order already posted, so it names the order and that one value
    // and does not repeat the order payload.
    t.whole("POST", QStringLiteral("v1/merchant/*/order/update"),
           {"orderID", "numReceiptPrints"});
    t.whole("POST", QStringLiteral("v1/merchant/*/validateCoupon"),
           {"storeID", "deviceID", "couponCode", "userID", "orderID"});
    // The same five keys as the validation of a coupon, so the client can undo a validation with
    // the values it sent for it.
    t.whole("POST", QStringLiteral("v1/merchant/*/unblockCoupon"),
           {"storeID", "deviceID", "couponCode", "userID", "orderID"});
    // Beside the coupon's keys, with "voucherCode" for "couponCode", a voucher also needs the
    // amount and the phone.
    t.whole("POST", QStringLiteral("v1/merchant/*/validateVoucher"),
           {"storeID", "deviceID", "voucherCode", "userID", "orderID", "amount", "phone"});
    // This path has no "*" part, so the chain travels in the body as "chainID". The proforma
    // invoice's view call further down does the same.
    t.whole("POST", QStringLiteral("v1/merchant/viewOrder"),
           {"orderID", "chainID"});
    t.whole("POST", QStringLiteral("v1/merchant/*/worldlineInitiateSalesTransaction"),
           {"orderID", "storeID", "deviceID", "amount", "paymentType"});
    t.whole("POST", QStringLiteral("v1/merchant/checkBuildUpdate"),
           {"flavor", "platform", "currentVersion"});
    // All nine keys have to be named, the device's serial numbers included, even where the client
    // has no value for one of them.
    t.whole("POST", QStringLiteral("v1/thirdparty/checkLogin"),
           {"serialNumber", "deviceSerialNumber", "phone", "apkName", "posID", "merchantCode", "partnerCode", "manufacturer", "userName"});
    t.whole("POST", QStringLiteral("v1/merchant/*/customers"),
           {"mobile"});
    t.whole("POST", QStringLiteral("v1/merchant/*/deletePrinter"),
           {"printerID", "userID", "storeID"});
    // Sent without a chain in the path. All 14 keys have to be there, so a form with optional
    // fields left blank still sends those as null.
    t.whole("POST", QStringLiteral("v2/merchant/demoRequest"),
           {"countryCode", "phone", "name", "email", "businessName", "businessType", "stores", "interestedIn", "medium", "city", "message", "source", "feature", "sendToEnterprise"});
    t.whole("POST", QStringLiteral("v1/merchant/downloadBuildUpdate"),
           {"downloadId"});
    t.whole("POST", QStringLiteral("v1/merchant/*/employeeSalesApp"),
           {"fromDate", "toDate", "storeID"});
    // The last letters of the path are capitals here, unlike in the other report paths, and the
    // report's route is registered with the same spelling. Filters such as "regionID" or
    // "counterID" come as null when not set, which makes ten keys in each request.
    t.whole("POST", QStringLiteral("v1/merchant/*/entityWiseSalesAPP"),
           {"fromDate", "toDate", "entityType", "storeID", "regionID", "salesType", "departmentID", "counterID", "channelID", "userID"});
    t.whole("POST", QStringLiteral("v1/merchant/*/getOnlineStoreSettingsApp"),
           {"storeID"});
    t.whole("POST", QStringLiteral("v1/merchant/*/estoreStatsApp"),
           {"storeID", "fromDate", "toDate"});
    t.whole("POST", QStringLiteral("v1/merchant/*/vayanaGSTDetail"),
           {"GSTNNumber"});
    // "manufacturerID" takes an id of the kind the manufacturer list answers, for instance 2 for
    // its second entry. It is null when the report is not narrowed to one manufacturer.
    t.whole("POST", QStringLiteral("v1/merchant/*/productSalesApp"),
           {"fromDate", "toDate", "storeID", "category", "manufacturerID", "brand", "regionID", "userID", "showRawProductsOnly", "billingUsername"});
    // The summary reads the period, the store and the device from this body; "userID" has to be
    // sent but does not change the figures. A null "deviceID" means every device, the same as
    // "All". A "toDate" of ten characters, a bare date, is read up to 23:59:59 of that day, while
    // one with a time ends at that time.
    t.whole("POST", QStringLiteral("v1/merchant/*/getDSR"),
           {"fromDate", "toDate", "storeID", "userID", "deviceID"});
    t.whole("POST", QStringLiteral("v1/merchant/checkEmail"),
           {"username"});
    t.whole("POST", QStringLiteral("v1/merchant/*/sendRedeemOtp"),
           {"mobile", "storeID", "redeemPoints"});
    // Names the returned "items" themselves, while the call that marks a return by inventory type
    // below gives one "inventoryStatus" for the whole invoice.
    t.whole("POST", QStringLiteral("v1/merchant/*/markReturn"),
           {"storeID", "proformaInvoiceID", "returnType", "items"});
    t.whole("POST", QStringLiteral("v1/merchant/*/selectedShipmentToManifest"),
           {"storeID", "channel", "shippingProviderCode", "shippingPackageCodes"});
    t.whole("POST", QStringLiteral("v1/merchant/*/fetchUnicommerceAllShipment"),
           {"storeID", "fromDate", "toDate"});
    t.whole("POST", QStringLiteral("v1/merchant/*/markSaleOrderReturnedWithInventoryType"),
           {"storeID", "proformaInvoiceID", "inventoryStatus", "returnType"});
    t.whole("POST", QStringLiteral("v1/merchant/*/getReturnTrackerDetail"),
           {"orderID"});
    t.whole("POST", QStringLiteral("v1/merchant/*/getReturnTrackerList"),
           {"storeID", "fromDate", "toDate", "returnType"});
    // The same four keys as the return tracker list, with the return type as a filter on top of
    // store and period.
    t.whole("POST", QStringLiteral("v1/merchant/*/fetchAllEasyEcomCancellationOrder"),
           {"storeID", "fromDate", "toDate", "returnType"});
    // "shippingPackageCodes" is plural in the labels request as in the manifest request above; a
    // singular spelling would be a different key.
    t.whole("POST", QStringLiteral("v1/merchant/*/generateShippingLabelPdf"),
           {"storeID", "shippingPackageCodes", "PINumber"});
    t.whole("POST", QStringLiteral("v1/merchant/*/getAwbDetail"),
           {"storeID", "PINumber"});
    t.whole("POST", QStringLiteral("v1/merchant/*/getEasyEcomAwbDetailApp"),
           {"storeID", "PINumber"});
    // This and the three entries around it take the same two keys, so the path alone decides which
    // courier details are answered.
    t.whole("POST", QStringLiteral("v1/merchant/*/getOrderTrackerDetails"),
           {"storeID", "PINumber"});
    t.whole("POST", QStringLiteral("v1/merchant/*/getEasyEcomOrderTrackerDetailsApp"),
           {"storeID", "PINumber"});
    // Carries both numbers: the old one finds the customer, the new one replaces it.
    t.whole("POST", QStringLiteral("v1/merchant/*/updateCustomerPhone"),
           {"oldPhone", "phone"});
    t.whole("POST", QStringLiteral("v1/merchant/forgotPasswordUpdate"),
           {"email", "user", "newPassword", "confirmPassword"});
    t.whole("POST", QStringLiteral("v1/merchant/checkOtp"),
           {"username", "otp"});
    // The "transactionID" given here is the one value the status and cancel requests carry later,
    // so the client has to keep it once the payment is started.
    t.whole("POST", QStringLiteral("v1/merchant/*/initiateCloudPayment"),
           {"amount", "deviceSerialNumber", "paymentData", "transactionID"});
    // The ids only when held, the modes only when some are named.
    t.body("POST", QStringLiteral("v1/merchant/*/mapNetworkDevicePaymentConfiguration"),
           {opt("storeID", any), opt("deviceID", any), req("MID", any), req("TID", any), opt("paymentModes", list)});
    // "chainID" comes in the body although the path has a "*" part as well. The spelling
    // "principleDeviceID" is the one on the wire and has to be kept.
    t.whole("POST", QStringLiteral("v1/merchant/*/getMappedPaymentTerminals"),
           {"principleDeviceID", "chainID"});
    // The store's keys are in snake case here, so "store_id" and not "storeID".
    // "reference_order_id" is spelled as in the redemption that follows the password.
    t.whole("POST", QStringLiteral("v1/merchant/*/nector-send-otp"),
           {"mobile", "country", "amount", "reference_order_id", "store_id", "store_name", "store_city", "store_state"});
    t.whole("POST", QStringLiteral("v1/merchant/*/networkCancelTransaction"),
           {"storeID", "deviceID", "orderID"});
    // The status is asked for by transaction, while the cancel above names the order.
    t.whole("POST", QStringLiteral("v1/merchant/*/networkGetTransactionStatus"),
           {"storeID", "deviceID", "transactionID"});
    t.whole("POST", QStringLiteral("v1/merchant/*/networkGenericSalesTransaction"),
           {"storeID", "deviceID", "orderID", "amount", "transactionType"});
    // Names two orders: the one being voided and, as "refundOrderID", the refund that voids it.
    t.whole("POST", QStringLiteral("v1/merchant/*/networkVoidGenericTransaction"),
           {"storeID", "deviceID", "refundOrderID", "orderID"});
    // The amount's name changes from call to call with this provider: "transactionAmount" here,
    // "refundAmount" in the refund and plain "amount" in the cancel.
    t.whole("POST", QStringLiteral("v1/paytm/*/initiatePaytmPayment"),
           {"storeID", "deviceID", "paymentMode", "merchantTransactionId", "transactionAmount"});
    t.whole("POST", QStringLiteral("v1/paytm/*/checkPaytmPaymentStatus"),
           {"storeID", "deviceID", "merchantTransactionId"});
    // The refund finds the payment by "txnID" and "refID", not by the "merchantTransactionId" that
    // the start, status and cancel calls use.
    t.whole("POST", QStringLiteral("v1/paytm/*/refundPaytmPayment"),
           {"storeID", "deviceID", "orderID", "refID", "txnID", "refundAmount"});
    t.whole("POST", QStringLiteral("v1/merchant/*/checkRazorpayPaymentStatus"),
           {"storeID", "orderID"});
    t.whole("POST", QStringLiteral("v1/merchant/*/cancelRazorpayTransaction"),
           {"storeID", "orderID"});
    // No amount is sent, so the refund is named by store and order alone.
    t.whole("POST", QStringLiteral("v1/merchant/*/refundRazorpayPayment"),
           {"storeID", "orderID"});
    t.whole("POST", QStringLiteral("v1/merchant/*/initiateRazorpayPayment"),
           {"deviceID", "storeID", "amount", "mobileNumber", "orderID", "paymentType", "email"});
    // "orderId" ends in a small d here, while the other calls of this terminal spell it "orderID".
    // JSON keys are compared letter by letter, so the two are different keys.
    t.whole("POST", QStringLiteral("v1/merchant/*/worldlineCancelTransaction"),
           {"orderId", "storeID", "deviceID", "urn", "amount", "type"});
    t.whole("POST", QStringLiteral("v1/merchant/*/worldlineStatusCheckTransaction"),
           {"storeID", "deviceID", "orderID", "urn"});
    t.whole("POST", QStringLiteral("v1/merchant/*/worldlineVoidTransaction"),
           {"orderID", "refundOrderID", "storeID", "deviceID", "amount", "invoiceNumber"});
    t.whole("POST", QStringLiteral("v1/merchant/*/deletePI"),
           {"proformaInvoiceID"});
    t.whole("POST", QStringLiteral("v1/merchant/*/onlineSinglePIDetail"),
           {"proformaInvoiceID"});
    t.whole("POST", QStringLiteral("v1/merchant/*/salesOrder/fulfillSalesOrder"),
           {"storeID", "salesOrderID", "deliveryPlanID", "remarks", "productsList"});
    t.whole("POST", QStringLiteral("v1/merchant/*/salesOrder/getSalesOrderDetail"),
           {"chainID", "salesOrderID", "externalSalesOrderID"});
    t.whole("POST", QStringLiteral("v1/merchant/*/salesOrder/getSalesOrderFulfillmentDetails"),
           {"fulfillmentID"});
    // "limit" and "offset" page the answer. The ids and the period are filters, named in each
    // request and null when not set.
    t.whole("POST", QStringLiteral("v1/merchant/*/salesOrder/getSalesOrderFulfillments"),
           {"salesOrderID", "fulfillmentID", "customerID", "deliveryPlanID", "fromDate", "toDate", "limit", "offset"});
    // "customerPhone" and "phone" are two separate keys, both of them always sent. With the other
    // filters that makes 14 keys, a null standing for each one not set.
    t.whole("POST", QStringLiteral("v1/merchant/*/salesOrder/getSalesOrders"),
           {"chainID", "storeID", "fromDate", "toDate", "channelID", "status", "customerPhone", "phone", "custNumber", "invoiceStatus", "regionID", "salesOrderID", "customerID", "counterID"});
    t.whole("POST", QStringLiteral("v1/merchant/*/salesOrder/getSalesQuotationDetail"),
           {"salesQuotationID"});
    t.whole("POST", QStringLiteral("v1/merchant/*/salesOrder/getSalesQuotations"),
           {"storeID", "fromDate", "toDate", "channelID", "salesQuotationID", "quotationStatus", "status", "counterID", "salesmanID"});
    t.whole("POST", QStringLiteral("v1/merchant/*/salesOrder/processReturnSO"),
           {"refundOrderID", "actions", "paymentList"});
    t.whole("POST", QStringLiteral("v1/merchant/*/sendPI"),
           {"proformaInvoiceID", "email"});
    t.whole("POST", QStringLiteral("v1/merchant/*/salesOrder/updateSalesQuotationStatus"),
           {"salesQuotationID", "quotationStatus", "userID"});
    t.whole("POST", QStringLiteral("v1/urbanpiper/*/changeItemStatus"),
           {"storeID", "action", "items", "modifiers"});
    t.whole("POST", QStringLiteral("v1/merchant/viewPI"),
           {"proformaInvoiceID", "chainID"});
    // "ewayBill" is singular and belongs to the one order named, while the order payload has an
    // optional "ewayBills" list.
    t.whole("POST", QStringLiteral("v1/merchant/*/generateEwayBillByOrderID"),
           {"orderID", "userID", "ewayBill"});
    t.whole("POST", QStringLiteral("v1/merchant/*/productExpenseOrderInfoApp"),
           {"fromDate", "toDate", "source", "vendorID", "categoryID"});
    t.whole("POST", QStringLiteral("v1/merchant/*/expenseOrderDetailApp"),
           {"expenseOrderID"});
    // The older call lists by device and period; the one below it fetches a single purchase order
    // by its id.
    t.whole("POST", QStringLiteral("v1/merchant/*/oldPurchaseOrderDetail"),
           {"deviceID", "fromDate", "toDate"});
    t.whole("POST", QStringLiteral("v1/merchant/*/purchaseOrderDetail"),
           {"purchaseOrderID", "userID", "operationType"});
    t.whole("POST", QStringLiteral("v1/merchant/*/getSourceVendorsListApp"),
           {"sourceID", "sourceType"});
    t.whole("POST", QStringLiteral("v1/merchant/*/checkStockInventoryForInvoice"),
           {"productsList", "storeID"});
    // A stock level holds for the present moment, so there is no period here, unlike in the
    // movement report that follows.
    t.whole("POST", QStringLiteral("v1/merchant/*/inventoryLevel"),
           {"sourceID", "sourceType"});
    // The kind of source is called "source" here but "sourceType" in the stock level request,
    // although "sourceID" is the same in both.
    t.whole("POST", QStringLiteral("v1/merchant/*/stockMovementApp"),
           {"fromDate", "toDate", "source", "sourceID"});
    t.whole("POST", QStringLiteral("v1/merchant/*/getVendorBillDetail"),
           {"vendorBillID"});
    t.whole("POST", QStringLiteral("v1/merchant/*/fetchStockTransferRuleApp"),
           {"sourceID"});

    // The sibling product's merchant API (its token grant is a form, checked
    // with its headers). Where the request record is written whole, every
    // key comes; the history export leaves out the entries without a value.
    t.whole("POST", QStringLiteral("tavoro/merchant-lite-rest/registerDevice"), {"deviceId", "principal", "validationType"});
    // The position's three values may be null at this step, before the device is accepted; the
    // merchant data request below insists on numbers for them.
    t.whole("POST", QStringLiteral("tavoro/merchant-lite-rest/validateDevice"),
            {"principal", "deviceId", "validationCode", "latitude", "longitude", "accuracy"});
    // Typed keys are used here instead of a whole record because a position without values does
    // not fit: each of the three has to be a number.
    t.body("POST", QStringLiteral("tavoro/tavoro-merchant-api/secured/getMerchantData/v2"),
           {req("latitude", number), req("longitude", number), req("accuracy", number)});
    t.whole("POST", QStringLiteral("tavoro/tavoro-merchant-api/secured/initiateBankTransferPayment"),
            {"amount", "terminalId", "storeId"});
    // The three status checks differ only in the last part of the path, so it is joined to a
    // common start that has to end in a slash. "checkPaymentRequestStatus", for example, gives
    // ".../secured/checkPaymentRequestStatus".
    for (const char* check : {"checkDynamicBankTransferPayment", "checkBankUSSDPayment", "checkPaymentRequestStatus"}) {
        t.body("POST", QStringLiteral("tavoro/tavoro-merchant-api/secured/") + QLatin1String(check),
               {req("paymentRequestId", any), req("amount", number)});
    }
    // The bank list is asked for without the "secured" part in its path. Only the business name
    // has to hold a value; the position and the build version have to be named but may be null.
    t.body("POST", QStringLiteral("tavoro/tavoro-merchant-api/getBankUSSDPaymentBanks"),
           {req("businessName", any), reqOrNull("latitude", KeyKind::any), reqOrNull("longitude", KeyKind::any),
            reqOrNull("accuracy", KeyKind::any), reqOrNull("appBuildVersion", KeyKind::any)});
    t.whole("POST", QStringLiteral("tavoro/tavoro-merchant-api/secured/initiateBankUSSDPayment"),
            {"amount", "terminalId", "bankPublicId", "customerPhoneNumber", "latitude", "longitude", "accuracy",
             "appBuildVersion"});
    // The payer is named by "accountIdentifier", where the bank transfer has a "terminalId".
    t.whole("POST", QStringLiteral("tavoro/tavoro-merchant-api/secured/initiatePayWithDuroPayment"),
            {"amount", "accountIdentifier", "storeId"});
    // A cancel names the payment by "externalReferenceNumber", not by the "paymentRequestId" of
    // the status checks, so the client needs both ids at hand.
    t.whole("POST", QStringLiteral("tavoro/tavoro-merchant-api/secured/cancelPaymentRequest"), {"externalReferenceNumber"});
    // Entered although it has no keys: with no entry the body would go unchecked, whereas this one
    // states that there must be none.
    t.none("POST", QStringLiteral("tavoro/tavoro-merchant-api/getFeeBreakdown/v2"));
    // The same eight keys as the transaction history call above, under another path. A filter
    // added to one list has to be added to the other if both calls are to take it.
    t.keys("POST", QStringLiteral("tavoro/tavoro-merchant-api/secured/exportTransactionHistory/v3"),
           {"fromDate", "toDate", "terminalId", "transactionId", "transactionGroupType", "paymentMethodTypes",
            "moneyTransferTypes", "pageNumber"});

    // The card terminal cloud.
    t.whole("POST", QStringLiteral("terminal/API/CloudBasedIntegration/V1/UploadBilledTransaction"),
            {"TransactionNumber", "SequenceNumber", "AllowedPaymentMode", "Amount", "UserID", "MerchantID",
             "SecurityToken", "IMEI", "MerchantStorePosCode", "autoCancelDurationInMinutes"});
    // Five of the six keys repeat those of the upload, to name the merchant, user and terminal
    // again; "PlutusTransactionReferenceID" picks the transaction and is not part of the upload.
    t.whole("POST", QStringLiteral("terminal/API/CloudBasedIntegration/V1/GetCloudBasedTxnStatus"),
            {"MerchantID", "SecurityToken", "IMEI", "UserID", "MerchantStorePosCode", "PlutusTransactionReferenceID"});

    // One stock transaction or requisition, its document, and the remarks on
    // a received transaction's lines.
    t.whole("POST", QStringLiteral("v1/merchant/*/getTransactionDetailsApp"), {"transactionID", "userID"});
    // A transaction's document is asked for by id alone, while a requisition's document also names
    // the user.
    t.whole("POST", QStringLiteral("v1/merchant/*/stockTransactionFile"), {"transactionID"});
    t.whole("POST", QStringLiteral("v1/merchant/*/getRequisitionInfo"), {"requisitionID", "userID"});
    t.whole("POST", QStringLiteral("v1/merchant/*/stockRequisitionFile"), {"requisitionID", "userID"});
    // The remarks travel inside "validationProducts", so one request covers several lines of the
    // transaction.
    t.whole("POST", QStringLiteral("v1/merchant/*/updateValidationRemarks"), {"transactionID", "validationProducts"});

    // Reports: the manufacturer list is a POST without any body.
    t.none("POST", QStringLiteral("v1/merchant/*/fetchManufacturersApp"));

    // Hands the same table on for the remaining shapes. Without this call their routes would still
    // answer, but their bodies would go unchecked.
    registerDocumentShapes(t);
}

}  // namespace backoffice_sim
