// The documents built from a cart or a stock cart, and the order's own lines
// and tenders, against the back office's record of each: a body written whole
// passes without a finding, and each break of it leaves the one finding that
// names the place.

#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "tools/backoffice_sim/core/demo_data.h"
#include "tools/backoffice_sim/tests/no_findings.h"
#include "tools/backoffice_sim/tests/sim_client.h"

namespace backoffice_sim {
namespace {

using testing::cashTender;
using testing::orderLine;
using testing::SimFixture;

// A quotation's or sales order's line: the order line with its category,
// its charges, ticket number 0 and, on a sales order, the fulfilment counters.
Json salesLine(bool withFulfilment) {
    // Starts from the plain order line and adds to it, so a change to testing::orderLine reaches
    // quotations and sales orders too.
    Json line = orderLine(501, 100.0);
    line["additionalCharges"] = Json::array();
    line["kotNumber"] = 0;
    line["category"] = "Beverages";
    // The counters separate the two documents: a sales order's line that lacks fulfilledQuantity
    // is a finding, and so is a quotation's line that has isVoid.
    if (withFulfilment) {
        // isVoid sits among the quantities and is written as the number 0 like them, not as false.
        for (const char* key : {"fulfilledQuantity", "quantityWriteOff", "invoicedQuantity", "quantityExchanged",
                                "quantityCancelled", "quantityReturned", "voidQuantity", "isVoid"}) {
            line[key] = 0;
        }
    }
    return line;
}

// A sales order that passes as written. Its line, its tender and its totals all say 100.0, with
// taxes, charges and rounding at 0.0. The cases that break it take a fresh one each, so no change
// carries over.
Json salesOrderBody() {
    // The plan has a productsList of its own, with two keys per entry. It is checked apart from
    // the order's list of the same name, under deliveryPlanDetails[0].productsList[0].
    const Json plan{{"deliveryType", "STORE"}, {"deliveryID", 11}, {"deliveryDueDate", "2026-12-18"},
                    {"plannedQuantity", 1.0},
                    {"productsList", Json::array({{{"orderSubID", 1.0}, {"plannedQuantity", 1.0}}})},
                    {"deliverySlot", {{"deliveryStartTime", "2026-12-18 10:00:00"},
                                      {"deliveryEndTime", "2026-12-18 12:30:00"}}}};
    // Local and UTC times name the same moment: 10:00 at +05:30 is 04:30 UTC. Keys without a
    // value, such as salesQuotationID and counterID, are sent as null and not dropped.
    return {{"chainID", 3}, {"timezone", "Asia/Kolkata"}, {"storeID", 11}, {"channelID", 1},
            {"salesOrderID", "SO-3-20261216100000"}, {"salesQuotationID", nullptr}, {"salesOrderType", "SALES"},
            {"salesOrderSource", "ZT"}, {"externalSalesOrderID", nullptr}, {"customerID", 5}, {"salesmanID", 0},
            {"deviceID", "1101"}, {"billingUsername", "Admin"}, {"paxSize", 0}, {"posDate", "2026-12-16"},
            {"batchID", "B-1"}, {"counterID", nullptr}, {"fulfillmentDate", "2026-12-18"}, {"netBill", 100.0},
            {"quantityOrdered", 1.0}, {"totalProductLevelAdditionalCharges", 0.0},
            {"additionalCharges", Json::array()}, {"discounts", Json::array()}, {"totalChargeValue", 0.0},
            {"taxes", 0.0}, {"rounding", 0.0}, {"discountTotalValue", 0.0}, {"grossBill", 100.0},
            {"payableAmount", 100.0}, {"salesOrderCreationTimeUTC", "2026-12-16T04:30:00.000Z"},
            {"salesOrderCreationTimeLocal", "2026-12-16T10:00:00.000+05:30"},
            {"transactionTimeLocal", "2026-12-16T10:00:00.000+05:30"},
            {"transactionTimeUTC", "2026-12-16T04:30:00.000Z"}, {"status", "IN PROGRESS"},
            {"paymentStatus", "PAID"}, {"orderStatus", "PENDING"}, {"customerGroupID", -1},
            {"salesOrderRemarks", nullptr}, {"productsList", Json::array({salesLine(true)})},
            {"customers", Json::array()}, {"paymentList", Json::array({cashTender(100.0)})},
            {"grossAmountDecimal", 100.0}, {"deliveryPlanDetails", Json::array({plan})}};
}

// Close to the sales order but a record of its own: it has an expiry date and notes, and neither a
// paymentList nor a delivery plan. Adding even an empty paymentList is a finding. The same body
// serves for creating and for changing a quotation.
Json quotationBody() {
    return {{"chainID", 3}, {"timezone", "Asia/Kolkata"}, {"storeID", 11}, {"channelID", 1}, {"salesOrderID", ""},
            {"salesQuotationID", "SQ-3-20261216100000"}, {"salesQuotationType", "SALES"},
            {"salesQuotationSource", "ZT"}, {"externalSalesOrderID", nullptr}, {"salesmanID", 0},
            {"deviceID", "1101"}, {"billingUsername", "Admin"}, {"paxSize", 0}, {"posDate", "2026-12-16"},
            {"batchID", "B-1"}, {"counterID", nullptr}, {"quantityOrdered", 1.0},
            {"totalProductLevelAdditionalCharges", 0.0}, {"additionalCharges", Json::array()},
            {"discounts", Json::array()}, {"totalChargeValue", 0.0}, {"taxes", 0.0}, {"rounding", 0.0},
            {"netBill", 100.0}, {"grossBill", 100.0}, {"payableAmount", 100.0}, {"discountTotalValue", 0.0},
            {"salesQuotationCreationTimeUTC", "2026-12-16T04:30:00.000Z"},
            {"salesQuotationCreationTimeLocal", "2026-12-16T10:00:00.000+05:30"},
            {"transactionTimeLocal", "2026-12-16T10:00:00.000+05:30"},
            {"transactionTimeUTC", "2026-12-16T04:30:00.000Z"}, {"status", "IN PROGRESS"},
            {"quotationStatus", "PENDING"}, {"customerGroupID", -1}, {"grossAmountDecimal", 100.0},
            {"productsList", Json::array({salesLine(false)})}, {"customers", Json::array()},
            {"expiryDate", "2026-12-31"}, {"notes", nullptr}};
}

// The tender of 50.0 covers half of the 100.0 bill, and the body still passes. Its lines are plain
// order lines, without the category that a quotation's line needs.
Json proformaBody() {
    return {{"proformaInvoiceID", "PI31765879200000"}, {"chainID", 3}, {"storeID", 11}, {"deviceID", "1101"},
            {"productsList", Json::array({orderLine(501, 100.0)})}, {"PICreationTimeLocal", "2026-12-16 10:00:00"},
            {"netBill", 100.0}, {"grossAmountDecimal", 100.0}, {"grossBill", 100.0}, {"rounding", 0.0},
            {"discountValue", 0.0}, {"taxes", 0.0}, {"posDate", "2026-12-16"}, {"taxList", Json::array()},
            {"currencyCode", "INR"}, {"currency", "INR"}, {"timezone", "Asia/Kolkata"}, {"userName", "Admin"},
            {"numReceiptPrints", 1}, {"status", "PIST_PENDING"}, {"customers", nullptr}, {"expirationDate", ""},
            {"PIRemarks", ""}, {"additionalCharges", Json::array()},
            {"PIPayment", Json::array({cashTender(50.0)})}};
}

// A purchase of one line at 40.0, used as it stands for a new order. A changed one needs
// purchaseOrderID added. numReceiptPrints is a text here, empty in this body, while the proforma
// invoice sends it as a number.
Json purchaseOrderBody() {
    // Goes into the body twice, as productsList and as transactionProducts. Each place gets its
    // own copy, so a test can break a line in one list and leave the other whole.
    const Json lines = Json::array({orderLine(501, 40.0)});
    return {{"currency", "INR"}, {"destinationID", 11}, {"destinationType", "STORE"}, {"deviceID", "1101"},
            {"emails", ""}, {"expectedDeliveryDate", ""}, {"grossBill", 40.0}, {"netBill", 40.0}, {"rounding", 0.0},
            {"taxes", 0.0}, {"totalCost", 40.0}, {"totalItemNumber", 1.0}, {"invoiceDate", ""},
            {"invoiceNumber", ""}, {"orderCreationTimeLocal", "2026-12-16 10:00:00"}, {"orderRemarks", ""},
            {"shipment", ""}, {"shipmentMode", ""}, {"sourceID", 11}, {"sourceName", "Demo Retail"},
            {"sourceType", "STORE"}, {"status", "ORST_DELIVERED"}, {"timezone", "Asia/Kolkata"},
            {"posDate", "2026-12-16"}, {"remarks", ""}, {"tnc", ""}, {"requisitionID", -1}, {"productsList", lines},
            {"transactionProducts", lines}, {"transactionTimeLocal", "2026-12-16 10:00:00"},
            {"transactionType", "STOCK_IN"}, {"vendorAccountID", 7}, {"vendorAccountName", "Tea Traders"},
            {"vendorBillID", ""}, {"vendorID", 7}, {"vendorName", "Tea Traders"}, {"user", 1}, {"userName", "Admin"},
            {"numReceiptPrints", ""}, {"discrepancyProducts", Json::array()}};
}

// Two pieces at 40.0 give the 80.0 in itemSales and productValue, which is also the total of the
// two documents that use this line. It is a record of its own, with unitID, newQuantity and
// costPrice.
Json stockLine() {
    return {{"productID", 501}, {"variantID", 501}, {"quantity", 2.0}, {"quantityOrdered", 2.0}, {"newQuantity", 2.0},
            {"productActualPrice", 40.0}, {"orderSubID", 1.0}, {"itemSales", 80.0}, {"productValue", 80.0},
            {"productName", "Tea"}, {"batchVariantID", nullptr}, {"batchVariantName", nullptr},
            {"priceIncludesTaxes", false}, {"discountValues", 0.0}, {"taxableValue", 0.0}, {"unitID", 1},
            {"status", "APPROVED"}, {"costPrice", 20.0}, {"purchaseOrderSubID", nullptr}};
}

// A complete stock document, with its keys written in alphabetical order. Many have no value and
// come as null, because this record expects each key to be present: a body without freightCharge
// is a finding even though its value here is null.
Json stockTransactionBody() {
    Json body = Json::object();
    for (const char* key : {"adjustment", "amountDue", "amountLeft", "amountPaid", "currency"}) body[key] = nullptr;
    body.update(Json{{"destinationID", 11}, {"destinationType", "STORE"}, {"deviceID", "1101"},
                     {"discountValue", 0.0}, {"discrepancyProducts", Json::array()}});
    for (const char* key : {"draftMode", "emails", "expectedDeliveryDate", "freightCharge", "fulfillmentStatus"}) {
        body[key] = nullptr;
    }
    // The key K-1 is fixed, and the office takes a second document under a booked key for a
    // repeat. A test that books more than one therefore has to set its own idempotencyKey; the
    // cases that look at findings alone may reuse it.
    body.update(Json{{"grossBill", 80.0}, {"idempotencyKey", "K-1"}, {"invoiceDate", nullptr},
                     {"invoiceNumber", ""}, {"netBill", 80.0}, {"numReceiptPrints", nullptr},
                     {"orderCreationTimeLocal", "2026-12-16 10:00:00"}, {"orderRemarks", ""}, {"parentID", nullptr},
                     {"paymentList", nullptr}, {"paymentStatus", nullptr}, {"posDate", "2026-12-16"},
                     {"productsList", nullptr}, {"purchaseOrderID", nullptr}, {"purchaseOrderSubID", nullptr},
                     {"remarks", ""}, {"requisitionID", nullptr}, {"rounding", 0.0}, {"shipment", nullptr},
                     {"shipmentMode", nullptr}, {"sourceID", 12}, {"sourceName", "Demo Kitchen"},
                     {"sourceType", "STORE"}, {"status", "APPROVED"}, {"taxes", 0.0}, {"timezone", "Asia/Kolkata"},
                     {"totalCost", 80.0}, {"totalItemNumber", 1}, {"transactionID", -2},
                     {"transactionIDForChild", nullptr}, {"transactionIDForParent", nullptr},
                     {"transactionProducts", Json::array({stockLine()})},
                     {"transactionTimeLocal", "2026-12-16 10:00:00"}, {"transactionType", "STOCK_IN"}, {"user", 1},
                     {"userName", "Admin"}, {"vendorAccountID", nullptr}, {"vendorAccountName", nullptr},
                     {"vendorBillID", nullptr}, {"vendorID", nullptr}, {"vendorName", ""}});
    return body;
}

// Uses the stock line under the key requisitionProducts. The requisitionID of -4 shows that a
// negative number is accepted; the same value as the text "-4" is a finding.
Json requisitionBody() {
    return {{"destinationID", 0}, {"destinationType", "WAREHOUSE"}, {"email", "store@example.com"},
            {"enableTracking", 1}, {"fulfillmentSourceID", 4}, {"fulfillmentSourceType", "WAREHOUSE"},
            {"posDate", "2026-12-16"}, {"remarks", ""}, {"requisitionID", -4},
            {"requisitionProducts", Json::array({stockLine()})}, {"requisitionTimeLocal", "2026-12-16T10:00:00.000"},
            {"sourceID", 11}, {"sourceType", "STORE"}, {"timezone", "Asia/Kolkata"}, {"totalCost", 80.0},
            {"totalItemNumber", 1}, {"user", 1}, {"userName", "Admin"}};
}

// An expense of 60.0 paid in cash, with the same sum in the line, in the tender and in the
// document. The line and the tender share several key names but not their kinds, so the two must
// not be built from one another.
Json expenseBody() {
    // The account here is the text "31", and a number in its place is a finding. The line's
    // expenseTimeLocal holds the time of day without a date.
    const Json line{{"expenseOrderSubID", 1}, {"expenseName", "Milk"}, {"accountID", "31"},
                    {"accountName", "Supplies"}, {"accountingGroupID", "1"}, {"accountingGroupName", ""},
                    {"accountingGroupSubID", -1}, {"accountingGroupSubName", ""}, {"expenseTimeLocal", "10:00:00"},
                    {"accountType", "ACC_CASH_RECD"}, {"expenseAmount", 60.0}, {"isVoid", 0},
                    {"taxes", Json::array()}};
    // The account here is the whole number 2, and the text "2" is a finding: the opposite of the
    // expense line. Its times carry the date as well.
    const Json cash{{"paymentSubID", 1}, {"paymentType", "Cash"}, {"transactionID", 1}, {"cardType", ""},
                    {"lastFourDigits", ""}, {"partyID", 0}, {"partyType", ""}, {"accountID", 2},
                    {"accountName", "CashReceived"}, {"accountType", "ACC_CASH_RECD"}, {"accountingGroupID", 1},
                    {"accountingGroupName", ""}, {"accountingGroupSubID", 1}, {"accountingGroupSubName", ""},
                    {"expenseTimeLocal", "2026-12-16 10:00:00"}, {"expenseTimeUTC", "2026-12-16 10:00:00"},
                    {"timezone", "Asia/Kolkata"}, {"amount", 60.0}};
    return {{"sourceID", 11}, {"sourceType", "STORE"}, {"source", "ORDER"}, {"expenseOrderID", 9},
            {"transactionType", "TRN_EXPENSE"}, {"posDate", "2026-12-16"}, {"userID", 1},
            {"timezone", "Asia/Kolkata"}, {"vendorID", -1}, {"customerID", -1}, {"invoiceNumber", 1}, {"Status", 1},
            {"expenseTimeLocal", "2026-12-16 10:00:00"}, {"expenseCreationTimeLocal", "2026-12-16 10:00:00"},
            {"currency", "INR"}, {"userName", "Admin"}, {"deviceID", "1101"}, {"amount", 60.0},
            {"numReceiptPrints", 1}, {"orderRemarks", ""}, {"batchId", nullptr},
            {"expensesList", Json::array({line})}, {"expensePaymentsList", Json::array({cash})}};
}

// One body with the change that breaks it, kept apart so that many cases can share a sound body. A
// null rule and detail mean that no finding may appear. There is no method, as all these documents
// are sent by POST.
struct DocumentCase {
    const char* what;
    QString path;
    Json body;
    std::function<void(Json&)> breakIt;  // none: the body as written passes
    const char* rule;
    const char* detail;
};

TEST_F(SimFixture, EachDocumentIsHeldToItsRecordEntryByEntry) {
    client->signIn();
    const Json order = testing::orderBody("F-1", 11, 100.0, 100.0);
    // Adds a whole line to an order that already brings a tender. Cases can then reach both
    // productsList[0] and paymentList[0] in one body.
    Json orderWithLine = order;
    orderWithLine["productsList"] = Json::array({orderLine(501, 100.0)});
    Json settledAfterRestart = orderWithLine;
    // A tender may carry this key although the plain one does not need it: the body with it and
    // the body without it both have to pass.
    settledAfterRestart["paymentList"][0]["paymentStatus"] = "Paid";
    Json withCatalogueData = orderWithLine;
    // Keys that a line may have but need not. attributes is null here, which is accepted as well.
    // They stand in contrast to isVoid, which no order line may carry.
    withCatalogueData["productsList"][0].update(Json{{"categoryID", 4}, {"categoryName", "Beverages"},
                                                     {"MRP", 120.0}, {"attributes", nullptr}});
    Json purchaseUpdate = purchaseOrderBody();
    // The number of the order being changed. The update route is sent this body and the create
    // route the one without it.
    purchaseUpdate["purchaseOrderID"] = "PO-7";
    Json salesOrderWithoutPlan = salesOrderBody();
    // Neither key is required, so one body leaves both out and must still pass. The plan in the
    // full body shows that its entries are checked when it does come.
    salesOrderWithoutPlan.erase("deliveryPlanDetails");
    salesOrderWithoutPlan.erase("fulfillmentDate");
    Json proformaWithoutTender = proformaBody();
    // An invoice need not have taken any money, so the whole list may be absent. If it is there,
    // its entries are checked like any tender.
    proformaWithoutTender.erase("PIPayment");
    // These documents belong to the chain, number 3, while orders are sent under store 11. The two
    // ids are not interchangeable in the paths.
    const QString chain = QStringLiteral("v1/merchant/3/");
    // A body that must pass comes first for most documents, then the breaks of it, so a failure in
    // the sound body can be told from a failure in a single rule. The same key can be wrong in
    // different ways: isVoid is unknown on an order's or a quotation's line but belongs to a sales
    // order's. The expense's userID is looser than the rest: the text "cashier" in place of the
    // number 1 is accepted.
    const DocumentCase cases[] = {
        {"an order with a whole line and tender", QStringLiteral("v1/merchant/11/order"), orderWithLine, nullptr,
         nullptr, nullptr},
        {"a tender patched when a sale was settled after a restart", QStringLiteral("v1/merchant/11/order"),
         settledAfterRestart, nullptr, nullptr, nullptr},
        {"a line with its catalogue data", QStringLiteral("v1/merchant/11/order"), withCatalogueData, nullptr,
         nullptr, nullptr},
        {"a tender that lost its number", QStringLiteral("v1/merchant/11/order"), orderWithLine,
         [](Json& b) { b["paymentList"][0].erase("paymentSubID"); }, "missing key", "paymentList[0].paymentSubID"},
        {"a tender of a key no tender has", QStringLiteral("v1/merchant/11/order"), orderWithLine,
         [](Json& b) { b["paymentList"][0]["tip"] = 5; }, "unknown key", "paymentList[0].tip"},
        {"a line's flag of a wrong kind", QStringLiteral("v1/merchant/11/order"), orderWithLine,
         [](Json& b) { b["productsList"][0]["priceIncludesTaxes"] = 1; }, "kind",
         "productsList[0].priceIncludesTaxes is number, not boolean"},
        {"an order's line carries no fulfilment", QStringLiteral("v1/merchant/11/order"), orderWithLine,
         [](Json& b) { b["productsList"][0]["isVoid"] = 0; }, "unknown key", "productsList[0].isVoid"},
        {"a sales order", chain + "salesOrder/createSalesOrder", salesOrderBody(), nullptr, nullptr, nullptr},
        {"a sales order without a plan or a date", chain + "salesOrder/createSalesOrder", salesOrderWithoutPlan,
         nullptr, nullptr, nullptr},
        {"a sales line without its counters", chain + "salesOrder/createSalesOrder", salesOrderBody(),
         [](Json& b) { b["productsList"][0].erase("fulfilledQuantity"); }, "missing key",
         "productsList[0].fulfilledQuantity"},
        {"a planned drop's product of a wrong kind", chain + "salesOrder/createSalesOrder", salesOrderBody(),
         [](Json& b) { b["deliveryPlanDetails"][0]["productsList"][0]["plannedQuantity"] = "1"; }, "kind",
         "deliveryPlanDetails[0].productsList[0].plannedQuantity is string, not number"},
        {"a sales order's tender lost its account", chain + "salesOrder/createSalesOrder", salesOrderBody(),
         [](Json& b) { b["paymentList"][0].erase("accountId"); }, "missing key", "paymentList[0].accountId"},
        {"a quotation", chain + "salesOrder/createSalesQuotation", quotationBody(), nullptr, nullptr, nullptr},
        {"a changed quotation", chain + "salesOrder/updateSalesQuotation", quotationBody(), nullptr, nullptr,
         nullptr},
        {"a quotation's line has no counters", chain + "salesOrder/createSalesQuotation", quotationBody(),
         [](Json& b) { b["productsList"][0]["isVoid"] = 0; }, "unknown key", "productsList[0].isVoid"},
        {"a quotation's line without its category", chain + "salesOrder/updateSalesQuotation", quotationBody(),
         [](Json& b) { b["productsList"][0].erase("category"); }, "missing key", "productsList[0].category"},
        {"a quotation takes no tender", chain + "salesOrder/createSalesQuotation", quotationBody(),
         [](Json& b) { b["paymentList"] = Json::array(); }, "unknown key", "paymentList"},
        {"a proforma invoice", chain + "PI", proformaBody(), nullptr, nullptr, nullptr},
        {"a proforma invoice that took no tender", chain + "PI", proformaWithoutTender, nullptr, nullptr, nullptr},
        {"a proforma tender of a wrong kind", chain + "PI", proformaBody(),
         [](Json& b) { b["PIPayment"][0]["amount"] = "50"; }, "kind", "PIPayment[0].amount is string, not number"},
        {"the proforma list", chain + "oldPIDetail",
         Json{{"deviceID", "ALL"}, {"fromDate", "2026-12-16"}, {"toDate", "2026-12-16"}}, nullptr, nullptr, nullptr},
        {"the proforma list without its end", chain + "oldPIDetail",
         Json{{"deviceID", "ALL"}, {"fromDate", "2026-12-16"}}, nullptr, "missing key", "toDate"},
        {"a purchase order", chain + "purchaseOrder", purchaseOrderBody(), nullptr, nullptr, nullptr},
        {"a changed purchase order", chain + "updatePurchaseOrder", purchaseUpdate, nullptr, nullptr, nullptr},
        {"a purchase order's prints are a text", chain + "purchaseOrder", purchaseOrderBody(),
         [](Json& b) { b["numReceiptPrints"] = 0; }, "kind", "numReceiptPrints is number, not text"},
        {"a purchase order's second line list is checked too", chain + "updatePurchaseOrder", purchaseUpdate,
         [](Json& b) { b["transactionProducts"][0].erase("productBasePrice"); }, "missing key",
         "transactionProducts[0].productBasePrice"},
        {"a stock transaction", chain + "stockTransaction", stockTransactionBody(), nullptr, nullptr, nullptr},
        {"a stock transaction's unfilled key still comes", chain + "stockTransaction", stockTransactionBody(),
         [](Json& b) { b.erase("freightCharge"); }, "missing key", "freightCharge"},
        {"a stock line without its unit", chain + "stockTransaction", stockTransactionBody(),
         [](Json& b) { b["transactionProducts"][0].erase("unitID"); }, "missing key",
         "transactionProducts[0].unitID"},
        {"a requisition", chain + "stockRequisition", requisitionBody(), nullptr, nullptr, nullptr},
        {"a requisition's number is whole", chain + "stockRequisition", requisitionBody(),
         [](Json& b) { b["requisitionID"] = "-4"; }, "kind", "requisitionID is string, not integer"},
        {"a requisition's line of a wrong kind", chain + "stockRequisition", requisitionBody(),
         [](Json& b) { b["requisitionProducts"][0]["priceIncludesTaxes"] = "false"; }, "kind",
         "requisitionProducts[0].priceIncludesTaxes is string, not boolean"},
        {"an expense", chain + "expenseOrderApp", expenseBody(), nullptr, nullptr, nullptr},
        {"a changed expense by a user of no number", chain + "updateExpenseOrder", expenseBody(),
         [](Json& b) { b["userID"] = "cashier"; }, nullptr, nullptr},
        {"an expense line's account is a text", chain + "expenseOrderApp", expenseBody(),
         [](Json& b) { b["expensesList"][0]["accountID"] = 31; }, "kind",
         "expensesList[0].accountID is number, not text"},
        {"the cash tender's account is a number", chain + "updateExpenseOrder", expenseBody(),
         [](Json& b) { b["expensePaymentsList"][0]["accountID"] = "2"; }, "kind",
         "expensePaymentsList[0].accountID is string, not integer"},
    };
    for (const DocumentCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The table is const and breakIt changes what it is given, so each case works on a copy.
        Json body = c.body;
        // An empty std::function tests as false. Calling it without this test would throw, and the
        // cases that must pass have none.
        if (c.breakIt) c.breakIt(body);
        client->call("POST", c.path, &body);
        testing::expectOnlyFinding(*office, c.rule, c.detail);
    }
}

// The log upload is a multipart form of the file and its kind.
TEST_F(SimFixture, TheLogUploadIsAFormOfTheFileAndItsKind) {
    client->signIn();
    // Builds the form by hand, so that each test can leave out one piece. The first flag adds the
    // eventType part; the second drops the filename from the logfile part, which turns the file
    // into a plain field. Lines end in \r\n as multipart requires, and each part opens with "--"
    // and the boundary.
    auto form = [](bool withKind, bool fileAsText) {
        QByteArray body = "--b0\r\nContent-Disposition: form-data; name=\"logfile\"";
        // The part's name stays logfile either way. Without filename the same content counts as
        // text, hence the finding "logfile is text, not file".
        if (!fileAsText) body += "; filename=\"temp_upload_1.log\"\r\nContent-Type: text/plain";
        // The first \r\n ends the last header line, whichever that was, and the second is the
        // blank line that separates the headers from the content. The one at the end comes before
        // the next boundary.
        body += "\r\n\r\nline one\r\n";
        if (withKind) body += "--b0\r\nContent-Disposition: form-data; name=\"eventType\"\r\n\r\nLOGS\r\n";
        // The boundary with two more hyphens after it closes the form. It is needed in all
        // variants, with or without the second part.
        return body + "--b0--\r\n";
    };
    // The quotes belong to the header's syntax and not to the boundary, so the body writes --b0
    // without them. The office has to strip them to find the parts.
    const HeaderList multipart = {{"Content-Type", "multipart/form-data; boundary=\"b0\""}};
    struct FormCase {
        const char* what;
        QByteArray body;
        HeaderList headers;
        const char* rule;
        const char* detail;
    };
    // The last case gives no headers, so the client's own application/json goes out. The finding
    // is then about the header, even though the body names an eventType.
    const FormCase cases[] = {
        {"the file and its kind", form(true, false), multipart, nullptr, nullptr},
        {"without its kind", form(false, false), multipart, "missing key", "eventType"},
        {"the file sent as a plain field", form(true, true), multipart, "kind", "logfile is text, not file"},
        {"sent as JSON", R"({"eventType":"LOGS"})", {}, "header",
         "Content-Type is \"application/json\", not a multipart form"},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.what);
        client->send("POST", QStringLiteral("v1/merchant/11/createDeviceLogs"), c.body, c.headers);
        // Uses the same check as the JSON documents: a form's parts are reported under the same
        // rule names, "missing key" and "kind".
        testing::expectOnlyFinding(*office, c.rule, c.detail);
    }
}

// A count is checked against the stock the back office holds: a product of
// one catalogue row that no document has moved holds the catalogue's stock
// (what the till shows), one a document moved holds what that left, and a
// product the catalogue lists on several rows (a sized family) starts at 0.
TEST_F(SimFixture, ACountOfAnUntouchedProductIsCheckedAgainstItsCatalogueStock) {
    client->signIn();
    // The catalogue writes its stock as text, so it has to be converted. Index 4 is the product
    // with id 100005, the first of the cases below.
    const double catalogue = std::stod(office->state().data.product(4)["inventory"].get<std::string>());
    // Puts the level in place directly, as if an earlier document had left 8. The level is kept
    // per pair of ids, and the second is -1 for these lines, whose batchVariantID is null.
    office->state().stockLevels[{100006, -1}] = 8;
    const struct {
        const char* why;
        qint64 productId;
        double held;
    } cases[] = {{"untouched, one catalogue row", 100005, catalogue},
                 {"moved before to 8", 100006, 8},
                 {"a sized family's shared id", 1, 0}};
    // Gives each count its own key, COUNT-1 and so on. With a shared key the second count would be
    // answered as a repeat of the first and would not be compared with its own stock.
    int key = 0;
    for (const auto& c : cases) {
        Json count = stockTransactionBody();
        count["transactionType"] = "STOCK_VALIDATION";
        count["idempotencyKey"] = "COUNT-" + std::to_string(++key);
        // The product id alone is changed and variantID stays 501. The level is still found under
        // the product, as the last check of the loop shows.
        count["transactionProducts"][0]["productID"] = c.productId;
        // One more than the office holds, so that each count differs and is reported back. For the
        // product held at 8 the count is 9, and for the family held at 0 it is 1.
        count["transactionProducts"][0]["quantity"] = c.held + 1;
        const Json answer = client->call("POST", QStringLiteral("v1/merchant/3/stockTransaction"), &count).json();
        // Asserted and not merely expected, because the next check reads the first entry.
        ASSERT_EQ(answer["validationProducts"].size(), 1u) << c.why << answer.dump();
        // oldQuantity is what the office held before this count: 8 for the product that was moved,
        // although 9 was counted.
        EXPECT_DOUBLE_EQ(answer["validationProducts"][0]["oldQuantity"].get<double>(), c.held) << c.why;
        // A count sets the level and does not add to it, so 8 becomes 9 and not 17. The extra
        // parentheses keep the macro from splitting its argument at the comma inside the braces.
        EXPECT_DOUBLE_EQ((office->state().stockLevels[{c.productId, -1}]), c.held + 1) << c.why << ": set to the count";
    }
    testing::expectNoFindings(*office);
}

// The booked stock documents as a walk from outside reads them: a repeat
// under a booked key is answered again but is no second document.
TEST_F(SimFixture, TheWalksListOfStockDocumentsHoldsEachBookedOnce) {
    client->signIn();
    const QString path = QStringLiteral("v1/merchant/3/stockTransaction");
    // Asks again on each call, so the list can be compared before and after a document. The result
    // is returned by value and does not refer into the answer, which is gone by then.
    const auto listed = [&] { return client->call("GET", QStringLiteral("__sim/stockTransactions")).json()["stockTransactions"]; };
    EXPECT_TRUE(listed().empty()) << "nothing booked yet";
    Json first = stockTransactionBody();
    ASSERT_EQ(client->call("POST", path, &first).status, 200);
    // The very same body with its key K-1. The repeat must succeed like the first, so that a
    // client which missed the first answer gets one, but it must not lengthen the list.
    ASSERT_EQ(client->call("POST", path, &first).status, 200);
    ASSERT_EQ(listed().size(), 1u) << "the repeat booked nothing new";
    Json second = stockTransactionBody();
    // The key is what makes this a new document. With K-1 still in place it would pass for another
    // repeat, whatever its lines say.
    second["idempotencyKey"] = "K-2";
    // The totals still say 80.0 although there are now two lines. The test ends without findings,
    // so the check looks at the keys and kinds and does not add up the amounts.
    second["transactionProducts"].push_back(stockLine());
    second["transactionProducts"][1]["productID"] = 502;
    ASSERT_EQ(client->call("POST", path, &second).status, 200);
    const Json booked = listed();
    // Asserted before the entries are read by index. Documents are listed in the order they were
    // booked, so K-1 comes first.
    ASSERT_EQ(booked.size(), 2u);
    EXPECT_EQ(booked[0]["idempotencyKey"], "K-1");
    EXPECT_EQ(booked[1]["transactionProducts"].size(), 2u) << "each document with its lines";
    EXPECT_EQ(booked[1]["transactionProducts"][1]["productID"], 502);
    testing::expectNoFindings(*office);
}

// The stock the back office holds for a catalogue product that no document
// has moved yet is what the catalogue gave the till, so a count is compared
// with that and not with 0; each booked document moves it from there.
TEST_F(SimFixture, ACountIsComparedWithTheCatalogueStockUntilADocumentMovesIt) {
    client->signIn();
    // The id and the stock below must come from the same catalogue index, 4, or the counts would
    // be compared with another product's stock.
    const qint64 product = DemoData::productId(4);
    const double catalogue =
        QString::fromStdString(office->state().data.product(4)["inventory"].get<std::string>()).toDouble();
    // The steps take two out and then count catalogue - 2, so the stock has to be above 2 for that
    // count to stay positive.
    ASSERT_GT(catalogue, 2);
    // One document to send and what its answer must say. heldBefore is left empty where no
    // discrepancy may come back, which holds for a matching count and for the documents that are
    // no counts.
    struct Step {
        const char* what;
        qint64 product;
        const char* type;
        double quantity;
        std::optional<double> heldBefore;  // the count's discrepancy, none when it matches
    };
    // The order matters, as each step starts from the stock the one before left. With a catalogue
    // stock of 10: counting 10 matches, three in make 13, counting 10 reports an old quantity of
    // 13 and sets the stock to 10, so the same count now matches. Two out leave 8, and counting 8
    // matches. The last product is not in the catalogue and starts at 0, so counting 5 reports 0.
    const Step steps[] = {
        {"a count at the catalogue's stock", product, "STOCK_VALIDATION", catalogue, std::nullopt},
        {"three in", product, "STOCK_IN", 3, std::nullopt},
        {"a count that misses them", product, "STOCK_VALIDATION", catalogue, catalogue + 3},
        {"the same count again", product, "STOCK_VALIDATION", catalogue, std::nullopt},
        {"two out", product, "STOCK_WASTAGE", 2, std::nullopt},
        {"a count of what is left", product, "STOCK_VALIDATION", catalogue - 2, std::nullopt},
        {"a product the catalogue does not know", 999999, "STOCK_VALIDATION", 5, 0.0},
    };
    int key = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        Json body = stockTransactionBody();
        // A key per step, H-1 onwards. Two steps send the same count on purpose, and with one key
        // the second would be a repeat instead of a new count.
        body["idempotencyKey"] = "H-" + std::to_string(++key);
        body["transactionType"] = step.type;
        body["transactionProducts"][0]["productID"] = step.product;
        body["transactionProducts"][0]["variantID"] = step.product;
        body["transactionProducts"][0]["quantity"] = step.quantity;
        const auto answer = client->call("POST", QStringLiteral("v1/merchant/3/stockTransaction"), &body);
        ASSERT_EQ(answer.status, 200);
        const Json discrepant = answer.json()["validationProducts"];
        // Without an expected discrepancy the list has to be empty, and the loop goes on, since
        // there is no entry to read. empty() is also true for null, so an answer without the key
        // passes too.
        if (!step.heldBefore) {
            EXPECT_TRUE(discrepant.empty()) << discrepant.dump();
            continue;
        }
        ASSERT_EQ(discrepant.size(), 1u) << discrepant.dump();
        // The entry shows both sides: what the office held and, in newQuantity, what was counted.
        // For the count that misses the three, these are catalogue + 3 and catalogue.
        EXPECT_DOUBLE_EQ(discrepant[0]["oldQuantity"].get<double>(), *step.heldBefore);
        EXPECT_DOUBLE_EQ(discrepant[0]["newQuantity"].get<double>(), step.quantity);
    }
    // Checked once at the end, over all the steps: the changed ids, types and quantities must not
    // have made any body break its record.
    testing::expectNoFindings(*office);
}

}  // namespace
}  // namespace backoffice_sim
