// The documents a terminal builds from a cart or a stock cart: sales orders,
// quotations, proforma invoices, purchase orders, stock transactions and
// requisitions, expenses, and the order lines and tenders they share with the
// order. Written from the back office's side: each record is sent whole, every
// key on every request (an absent value as null) unless its writer says a key
// comes only when set; money is a JSON number, ids whole numbers.

#include <string_view>

#include "tools/backoffice_sim/core/conformance.h"
#include "tools/backoffice_sim/routes/shape_keys.h"

namespace backoffice_sim {

namespace document_shapes {
namespace {

using namespace shape_keys;

// One order line: 27 keys always, then the blocks a line has only when it
// has what they report (catalogue data, modifiers, a bundle, discounts,
// charges). The catalogue block repeats "batchVariantID" and "soldInValue".
std::vector<BodyKey> orderLineKeys(LineForm form) {
    // Starts with the keys a line sends in all three forms. Four of the 27 may be null:
    // soldInValue, productName, kotNumber and displaySoldIn. The other 23 need a real value, so
    // batchVariantID has to be a whole number even on a line with no batch name. The kinds differ
    // between similar flags: priceIncludesTaxes is a boolean, while isPriceInclusive and
    // isNoCharge are integers. Likewise taxes is a list but taxIDs is one text.
    std::vector<BodyKey> keys = {
        req("productID", integer), req("variantID", integer), req("quantityOrdered", number), req("quantity", number),
        reqOrNull("soldInValue", text), req("productActualPrice", number), req("orderSubID", number),
        req("itemSales", number), req("productValue", number), reqOrNull("productName", text),
        req("batchVariantID", integer), req("priceIncludesTaxes", boolean), req("discountValues", number),
        req("taxableValue", number), req("taxes", list), req("productBasePrice", number),
        req("isPriceInclusive", integer), req("taxIDs", text), reqOrNull("kotNumber", integer),
        req("orderTimeLocal", text), req("voidRemarks", text), req("remarks", text), req("Status", text),
        req("isNoCharge", integer), req("displayProductActualPrice", number), req("purchaseOrderSubID", integer),
        reqOrNull("displaySoldIn", text)};
    // Catalogue and user data: values as the product record holds them.
    for (const char* name : {"categoryID", "categoryName", "subCategoryID", "subCategoryName", "brandID", "brandName",
                             "incomeHead", "incomeHeadID", "incomeHeadName", "soldIn", "costPrice", "barcode", "sku",
                             "billingUsername", "userName", "HSNOrSACCode", "productType", "displayUnitID",
                             "displayUnitName", "displayQuantityOrdered", "enableLowStockAlertProduct", "MRP",
                             "timezone", "batchVariantName", "manufacturerID", "manufacturerName", "attributes",
                             "isOpenItem", "inventoryBehaviourOnSales"}) {
        // These 29 keys take any kind because the line passes on what the product record holds, so
        // a code or a price is not tied to number or text here. The two names the block repeats,
        // batchVariantID and soldInValue, are left out of this loop on purpose: the base list
        // already holds them with a definite kind, and pushing them again would give one name two
        // entries with different rules.
        keys.push_back({name, any, false, true});
    }
    // The list and its total are two separate optional keys. Only the outer kind is stated, so the
    // shape says nothing about what a single modifier holds.
    keys.push_back(opt("modifiersList", list));
    keys.push_back(opt("totalModifierValue", number));
    for (const char* name : {"bundleID", "bundleName", "bundleAppliedQuantity", "bundleSubID", "bundlePrice",
                             "displayBundleItemsOnInvoice", "isDynamicPricing", "isDynamicDiscount", "bundleProductID",
                             "maximumQuantity", "minimumQuantity"}) {
        // The 11 bundle keys are entered like the catalogue ones, with any kind and each with its
        // own flags. Nothing here links them to one another, so the shape does not express that a
        // bundleID should come with a bundleName.
        keys.push_back({name, any, false, true});
    }
    // These keys come on top of discountValues in the base list, which a line sends even when it
    // has no discount. A line without discounts therefore still has its discountValues number and
    // simply lacks discounts, appliedDiscount and discountTotalValue.
    keys.push_back(opt("discounts", list));
    keys.push_back(opt("appliedDiscount", list));
    keys.push_back(opt("discountTotalValue", number));
    // Optional at this point because an order's line may have no charges. The loop further down
    // looks this entry up by name to make it required for the other two forms, so a rename here
    // has to be made there as well, or that loop would silently match nothing.
    keys.push_back(opt("additionalCharges", list));
    keys.push_back(opt("additionalChargeValue", number));
    keys.push_back(opt("totalChargeValue", number));
    // An order's line ends here with 75 entries: 27 base, 29 catalogue, 2 modifier, 11 bundle and
    // 6 discount and charge keys. Keys added below this return reach only quotations and sales
    // orders; a key meant for all three forms has to go above it.
    if (form == LineForm::order) return keys;

    // A quotation's or sales order's line always names its charges (without
    // their taxes) and its category, and sends its ticket number as 0.
    for (BodyKey& key : keys) {
        // The string_view operand makes this a comparison of characters, which holds even where
        // name is a plain C string, whose pointers would otherwise be compared by address. The
        // loop takes each key by reference so that the change lands in the list itself. Changing
        // the existing entry rather than pushing a new one keeps the name unique. The zero ticket
        // number needs no such change, as kotNumber already takes an integer.
        if (key.name == std::string_view("additionalCharges")) key.required = true;
    }
    // A key of its own, next to the optional categoryID and categoryName of the catalogue block,
    // which stay as they are. It brings a quotation's line to 76 entries.
    keys.push_back(req("category", text));
    // Only a sales order's line goes on to the counters; a quotation's line skips them and is
    // returned as it stands. The eight extra keys bring a sales order's line to 84 entries.
    if (form == LineForm::salesOrder) {
        for (const char* name : {"fulfilledQuantity", "quantityWriteOff", "invoicedQuantity", "quantityExchanged",
                                 "quantityCancelled", "quantityReturned", "voidQuantity", "isVoid"}) {
            // All eight are required numbers without a null form, so a line of which nothing has
            // been fulfilled or returned yet still has to send a number for each. That includes
            // isVoid, which travels as a number here and not as a boolean.
            keys.push_back(req(name, number));
        }
    }
    return keys;
}

// One tender: all 32 keys, null where the tender holds no value. A sale
// settled after a restart carries the "paymentStatus" it was patched with.
std::vector<BodyKey> orderPaymentKeys() {
    // Six keys need a value on every tender, whatever its type: amount, manualEntry, paymentType,
    // paymentSubID, pinVerified and signatureRequired. The other 26 of the 32 may be null, so a
    // cash tender still names cardType and lastFourDigits. paymentStatus is a 33rd entry and the
    // only one that may be missing altogether, which lets fresh and restarted sales share one
    // shape.
    return {reqOrNull("accountName", text), reqOrNull("accountType", text), req("amount", number),
            reqOrNull("accountId", integer), reqOrNull("referenceId", text), reqOrNull("uniqueReferenceID", text),
            req("manualEntry", boolean), reqOrNull("cardType", text), reqOrNull("tenderAmount", any),
            reqOrNull("changeAmount", any), reqOrNull("tenderAmountCurrency", any),
            reqOrNull("changeAmountCurrency", any), reqOrNull("shortAmount", number),
            reqOrNull("creditNoteID", integer), reqOrNull("loyaltyName", text), reqOrNull("transactionID", text),
            reqOrNull("acquiringBankCode", any), reqOrNull("approvalCode", any), reqOrNull("lastFourDigits", text),
            req("paymentType", text), reqOrNull("paymentName", text), req("paymentSubID", integer),
            reqOrNull("cardHolderName", text), reqOrNull("expDate", text), reqOrNull("partyName", text),
            reqOrNull("batchNo", any), reqOrNull("roc", any), req("pinVerified", boolean),
            req("signatureRequired", boolean), reqOrNull("bankRRN", text), reqOrNull("posDate", text),
            reqOrNull("paymentTerminal", text), opt("paymentStatus", text)};
}

// One line of a stock transaction or requisition.
std::vector<BodyKey> stockItemKeys() {
    // Close to an order line but not interchangeable with it. The key is "status" here and
    // "Status" there; batchVariantID and purchaseOrderSubID may be null here but not there;
    // costPrice is a required number here and an optional key of any kind there. No key of the 19
    // is optional. The stock transaction and the requisition both use this list, so a change
    // affects both.
    return {req("productID", integer), req("variantID", integer), req("quantity", number),
            req("quantityOrdered", number), req("newQuantity", number), req("productActualPrice", number),
            req("orderSubID", number), req("itemSales", number), req("productValue", number),
            reqOrNull("productName", text), reqOrNull("batchVariantID", integer), reqOrNull("batchVariantName", text),
            req("priceIncludesTaxes", boolean), req("discountValues", number), req("taxableValue", number),
            req("unitID", integer), req("status", text), req("costPrice", number),
            reqOrNull("purchaseOrderSubID", integer)};
}

}  // namespace
}  // namespace document_shapes

// Has external linkage, unlike the key lists in the unnamed namespace, so other routes can
// describe their lines with the same entries. The name is a parameter because documents file the
// same lines under different keys, as the purchase order does with productsList and
// transactionProducts.
BodyKey orderLines(const char* name, LineForm form) {
    // The qualified name works although listOf is not declared in this namespace block: lookup
    // goes on through the using directive for shape_keys above. Removing that directive would
    // break this call and the one in orderPayments.
    return document_shapes::listOf(name, document_shapes::orderLineKeys(form));
}

// Gives the tender list under the name a document uses for it: paymentList on a sales order,
// PIPayment on a proforma invoice. The key comes back by value, so a caller can adjust it, for
// instance by clearing required, without affecting another document's tenders.
BodyKey orderPayments(const char* name) {
    return document_shapes::listOf(name, document_shapes::orderPaymentKeys());
}

// Fills the table with the shapes of twelve POST routes: eleven JSON bodies and, last, one form
// for the log upload. Routes that create and change the same document go through a loop over one
// key list, so the two bodies cannot drift apart. Keys that need adjusting are built as locals
// first, before the body that uses them is registered.
void registerDocumentShapes(ShapeTable& t) {
    using namespace document_shapes;

    // A sales order: its lines with their fulfilment counters, the tenders
    // taken with it, and its delivery plan only when one was planned.
    BodyKey plans = listOf("deliveryPlanDetails",
                            {req("deliveryType", text), req("deliveryID", integer), req("deliveryDueDate", text),
                             req("plannedQuantity", number),
                             listOf("productsList", {req("orderSubID", number), req("plannedQuantity", number)}),
                             req("deliverySlot", KeyKind::object), opt("planRemarks", text)});
    // Has to be cleared before plans joins the body below. Only the outer key becomes optional:
    // the keys listed for a plan entry keep their own rules, so a plan that is sent still needs
    // its deliverySlot and its productsList, while planRemarks may be left out.
    plans.required = false;
    // Besides the delivery plan, only fulfillmentDate may be missing; the other absent values
    // travel as null, such as salesQuotationID on an order that names no quotation. Mind that
    // taxes and discounts have different kinds by level: taxes is a total here but a list inside
    // each line.
    t.body("POST", QStringLiteral("v1/merchant/*/salesOrder/createSalesOrder"),
           {req("chainID", integer), reqOrNull("timezone", text), req("storeID", integer), req("channelID", integer),
            req("salesOrderID", text), reqOrNull("salesQuotationID", text), req("salesOrderType", text),
            req("salesOrderSource", text), reqOrNull("externalSalesOrderID", any), req("customerID", integer),
            req("salesmanID", integer), reqOrNull("deviceID", text), reqOrNull("billingUsername", text),
            req("paxSize", integer), req("posDate", text), reqOrNull("batchID", text), reqOrNull("counterID", any),
            opt("fulfillmentDate", text), req("netBill", number), req("quantityOrdered", number),
            req("totalProductLevelAdditionalCharges", number), req("additionalCharges", list), req("discounts", list),
            req("totalChargeValue", number), req("taxes", number), req("rounding", number),
            req("discountTotalValue", number), req("grossBill", number), req("payableAmount", number),
            req("salesOrderCreationTimeUTC", text), req("salesOrderCreationTimeLocal", text),
            req("transactionTimeLocal", text), req("transactionTimeUTC", text), req("status", text),
            req("paymentStatus", text), req("orderStatus", text), req("customerGroupID", integer),
            reqOrNull("salesOrderRemarks", text), orderLines("productsList", LineForm::salesOrder),
            req("customers", list), orderPayments("paymentList"), req("grossAmountDecimal", any), plans});

    // A quotation is created and changed with the one body; it takes no tender.
    for (const char* route : {"v1/merchant/*/salesOrder/createSalesQuotation",
                              "v1/merchant/*/salesOrder/updateSalesQuotation"}) {
        // fromLatin1 is used because route is a variable, while QStringLiteral accepts only a
        // literal. The body resembles the sales order's but differs in its rules: both
        // salesOrderID and salesQuotationID are required texts, channelID may be null, counterID
        // is text rather than any kind, and there is no customerID, only the customers list.
        t.body("POST", QString::fromLatin1(route),
               {req("chainID", integer), reqOrNull("timezone", text), req("storeID", integer),
                reqOrNull("channelID", integer), req("salesOrderID", text), req("salesQuotationID", text),
                req("salesQuotationType", text), req("salesQuotationSource", text),
                reqOrNull("externalSalesOrderID", any), req("salesmanID", integer), reqOrNull("deviceID", text),
                reqOrNull("billingUsername", text), req("paxSize", integer), req("posDate", text),
                reqOrNull("batchID", text), reqOrNull("counterID", text), req("quantityOrdered", number),
                req("totalProductLevelAdditionalCharges", number), req("additionalCharges", list),
                req("discounts", list), req("totalChargeValue", number), req("taxes", number),
                req("rounding", number), req("netBill", number), req("grossBill", number),
                req("payableAmount", number), req("discountTotalValue", number),
                req("salesQuotationCreationTimeUTC", text), req("salesQuotationCreationTimeLocal", text),
                req("transactionTimeLocal", text), req("transactionTimeUTC", text), req("status", text),
                req("quotationStatus", text), req("customerGroupID", integer), req("grossAmountDecimal", any),
                orderLines("productsList", LineForm::quotation), req("customers", list),
                reqOrNull("expiryDate", text), reqOrNull("notes", text)});
    }

    // A proforma invoice: its tenders only when it took any, its customers
    // null when it names none.
    BodyKey proformaPayments = orderPayments("PIPayment");
    // Changes this document's own copy of the tender key. The sales order's paymentList stays
    // required, so there a sale without tenders still has to name the key.
    proformaPayments.required = false;
    // The tax total and its breakdown are separate keys here, taxes as a number and taxList as a
    // list. The end of validity is expirationDate and needs a text, whereas a quotation calls it
    // expiryDate and may send null.
    t.body("POST", QStringLiteral("v1/merchant/*/PI"),
           {req("proformaInvoiceID", text), req("chainID", integer), req("storeID", integer),
            reqOrNull("deviceID", text), orderLines("productsList"), req("PICreationTimeLocal", text),
            req("netBill", number), req("grossAmountDecimal", any), req("grossBill", number), req("rounding", number),
            req("discountValue", number), req("taxes", number), req("posDate", text), req("taxList", list),
            reqOrNull("currencyCode", text), reqOrNull("currency", text), reqOrNull("timezone", text),
            reqOrNull("userName", text), req("numReceiptPrints", integer), req("status", text),
            reqOrNull("customers", list), req("expirationDate", text), reqOrNull("PIRemarks", text),
            req("additionalCharges", list), proformaPayments});
    // The proforma list asks for every device's invoices of a date range.
    t.body("POST", QStringLiteral("v1/merchant/*/oldPIDetail"),
           {req("deviceID", text), req("fromDate", text), req("toDate", text)});

    // A purchase order is created and changed with the one body; only a
    // change names the order. Its lines travel twice, from the same list.
    for (const char* route : {"v1/merchant/*/purchaseOrder", "v1/merchant/*/updatePurchaseOrder"}) {
        // purchaseOrderID is optional because that is what lets one list serve both routes. The
        // lines follow the order-line shape and not the stock one, and each of the two orderLines
        // calls builds its own equal key list. Kinds differ from other documents under the same
        // names: numReceiptPrints is text here but an integer on a proforma invoice or an expense.
        t.body("POST", QString::fromLatin1(route),
               {req("currency", text), req("destinationID", integer), req("destinationType", text),
                req("deviceID", text), req("emails", text), req("expectedDeliveryDate", text), req("grossBill", number),
                req("netBill", number), req("rounding", number), req("taxes", number), req("totalCost", number),
                req("totalItemNumber", number), req("invoiceDate", text), req("invoiceNumber", text),
                req("orderCreationTimeLocal", text), req("orderRemarks", text), req("shipment", text),
                req("shipmentMode", text), req("sourceID", integer), req("sourceName", text), req("sourceType", text),
                req("status", text), req("timezone", text), req("posDate", text), req("remarks", text),
                req("tnc", text), req("requisitionID", integer), orderLines("productsList"),
                orderLines("transactionProducts"), req("transactionTimeLocal", text),
                req("transactionType", text), req("vendorAccountID", integer), req("vendorAccountName", text),
                req("vendorBillID", text), req("vendorID", integer), req("vendorName", text), req("user", integer),
                req("userName", text), req("numReceiptPrints", text), req("discrepancyProducts", list),
                opt("purchaseOrderID", text)});
    }

    // A stock transaction: all 56 keys, the ones no movement fills as null.
    t.body("POST", QStringLiteral("v1/merchant/*/stockTransaction"),
           {reqOrNull("adjustment", any), reqOrNull("amountDue", any), reqOrNull("amountLeft", any),
            reqOrNull("amountPaid", any), reqOrNull("currency", any), req("destinationID", integer),
            req("destinationType", text), req("deviceID", text), req("discountValue", number),
            req("discrepancyProducts", list), reqOrNull("draftMode", any), reqOrNull("emails", any),
            reqOrNull("expectedDeliveryDate", any), reqOrNull("freightCharge", any),
            reqOrNull("fulfillmentStatus", any), req("grossBill", number), req("idempotencyKey", text),
            reqOrNull("invoiceDate", text), req("invoiceNumber", text), req("netBill", number),
            reqOrNull("numReceiptPrints", any), req("orderCreationTimeLocal", text), req("orderRemarks", text),
            reqOrNull("parentID", any), reqOrNull("paymentList", any), reqOrNull("paymentStatus", any),
            req("posDate", text), reqOrNull("productsList", any), reqOrNull("purchaseOrderID", text),
            reqOrNull("purchaseOrderSubID", any), req("remarks", text), reqOrNull("requisitionID", text),
            req("rounding", number), reqOrNull("shipment", any), reqOrNull("shipmentMode", any),
            req("sourceID", integer), req("sourceName", text), req("sourceType", text), req("status", text),
            req("taxes", number), req("timezone", text), req("totalCost", number), req("totalItemNumber", integer),
            req("transactionID", integer), reqOrNull("transactionIDForChild", any),
            reqOrNull("transactionIDForParent", integer), listOf("transactionProducts", stockItemKeys()),
            req("transactionTimeLocal", text), req("transactionType", text), req("user", integer),
            req("userName", text), reqOrNull("vendorAccountID", any), reqOrNull("vendorAccountName", any),
            reqOrNull("vendorBillID", any), reqOrNull("vendorID", integer), req("vendorName", text)});
    // Every key is required and none of the top-level ones may be null; only the product lines
    // have nullable keys. requisitionID is an integer here and on a purchase order, but a text or
    // null on a stock transaction, so the entry cannot simply be copied between them.
    t.body("POST", QStringLiteral("v1/merchant/*/stockRequisition"),
           {req("destinationID", integer), req("destinationType", text), req("email", text),
            req("enableTracking", integer), req("fulfillmentSourceID", integer), req("fulfillmentSourceType", text),
            req("posDate", text), req("remarks", text), req("requisitionID", integer),
            listOf("requisitionProducts", stockItemKeys()), req("requisitionTimeLocal", text),
            req("sourceID", integer), req("sourceType", text), req("timezone", text), req("totalCost", number),
            req("totalItemNumber", integer), req("user", integer), req("userName", text)});

    // An expense is created and changed with the one body: its lines and its
    // one cash tender. The user id is a number when it reads as one.
    for (const char* route : {"v1/merchant/*/expenseOrderApp", "v1/merchant/*/updateExpenseOrder"}) {
        // Unlike a purchase order, an expense names its expenseOrderID on creation as well as on
        // change. Only batchId, spelt with a small d, may be null. The same names carry different
        // kinds in the two lists: accountID and accountingGroupID are texts on an expense line but
        // integers on the tender. Status and invoiceNumber are integers here, though other
        // documents send their status and invoice number as text.
        t.body("POST", QString::fromLatin1(route),
               {req("sourceID", integer), req("sourceType", text), req("source", text),
                req("expenseOrderID", integer), req("transactionType", text), req("posDate", text),
                req("userID", any), req("timezone", text), req("vendorID", integer), req("customerID", integer),
                req("invoiceNumber", integer), req("Status", integer), req("expenseTimeLocal", text),
                req("expenseCreationTimeLocal", text), req("currency", text), req("userName", text),
                req("deviceID", text), req("amount", number), req("numReceiptPrints", integer),
                req("orderRemarks", text), reqOrNull("batchId", text),
                listOf("expensesList",
                        {req("expenseOrderSubID", integer), req("expenseName", text), req("accountID", text),
                         req("accountName", text), req("accountingGroupID", text), req("accountingGroupName", text),
                         req("accountingGroupSubID", integer), req("accountingGroupSubName", text),
                         req("expenseTimeLocal", text), req("accountType", text), req("expenseAmount", number),
                         req("isVoid", integer), req("taxes", list)}),
                listOf("expensePaymentsList",
                        {req("paymentSubID", integer), req("paymentType", text), req("transactionID", integer),
                         req("cardType", text), req("lastFourDigits", text), req("partyID", integer),
                         req("partyType", text), req("accountID", integer), req("accountName", text),
                         req("accountType", text), req("accountingGroupID", integer),
                         req("accountingGroupName", text), req("accountingGroupSubID", integer),
                         req("accountingGroupSubName", text), req("expenseTimeLocal", text),
                         req("expenseTimeUTC", text), req("timezone", text), req("amount", number)})});
    }

    // The log upload: the file and what it holds ("DB" or "LOGS").
    t.form("POST", QStringLiteral("v1/merchant/*/createDeviceLogs"),
           {req("logfile", KeyKind::file), req("eventType", text)});
}

}  // namespace backoffice_sim
