/*
 * Exercises the sales order records a till reads: the full detail with its lines, payments,
 * fulfilments, returns and delivery plans, the summary, the order list, and the copying of a line
 * into the cart. Most cases parse a small JSON body and then ask the record for derived answers,
 * such as whether an invoice can be made or how far the order is returned. The rules for odd input
 * differ by key: wrongly shaped lists read as empty, some amounts accept text, and strict keys
 * throw and take the whole detail down with them.
 */
#include <gtest/gtest.h>

#include "zt_core/models/sales_order/sales_order_detail_response.h"
#include "zt_core/models/sales_order/sales_order_list_response.h"

using namespace zt_core;

namespace {

// The data argument is JSON text and is parsed here, so the cases state just the part of the body
// they need.
Json salesOrderDetailBody(const char* data) { return Json{{"status", true}, {"data", Json::parse(data)}}; }

SalesOrderDetailResponse salesOrderDetailOf(const char* data) {
    return SalesOrderDetailResponse::fromJson(salesOrderDetailBody(data));
}

}  // namespace

TEST(SalesOrderDetail, ABodyWithoutDataGivesAnEmptyOrder) {
    // Missing, null, array and text data all give the same empty order instead of an error.
    for (const Json& body : {Json::object(), Json{{"data", nullptr}}, Json{{"data", Json::array()}},
                             Json{{"data", "text"}}}) {
        const SalesOrderDetailResponse detail = SalesOrderDetailResponse::fromJson(body);
        EXPECT_FALSE(detail.summary.has_value()) << body.dump();
        EXPECT_TRUE(detail.items.empty());
        EXPECT_TRUE(detail.payments.empty() && detail.deliveryPlans.empty() && detail.fulfillments.empty() &&
                    detail.invoices.empty() && detail.returns.empty());
        EXPECT_TRUE(detail.activeItems().empty());
        // With no lines, "all lines fulfilled" would hold vacuously, so an empty order has to be
        // excluded explicitly. It counts as unfulfilled, which leaves invoicing open but gives
        // nothing to fulfil.
        EXPECT_FALSE(detail.isFullyFulfilled());
        EXPECT_TRUE(detail.isUnfulfilled());
        EXPECT_TRUE(detail.canGenerateInvoiceFromDetail());
        EXPECT_FALSE(detail.canFulfil());
        EXPECT_EQ(detail.returnStatus(), SalesOrderReturnStatus::none);
    }
}

TEST(SalesOrderDetail, QuantitiesOfTheLines) {
    // A line ordered 5 with 7 fulfilled leaves nothing, never a negative amount.
    const SalesOrderDetailResponse over = salesOrderDetailOf(R"({"detail": [
        {"quantityOrdered": 5, "fulfilledQuantity": 7},
        {"quantityOrdered": 4, "fulfilledQuantity": 1.5},
        {"quantityOrdered": 0, "fulfilledQuantity": 2}]})");
    EXPECT_EQ(over.items.size(), 3u);
    EXPECT_EQ(over.items[0].unfulfilledReturnableQuantity(), 0);
    EXPECT_TRUE(over.items[0].isFullyFulfilled());
    // The line ordered 0 is not active, though it stays in items.
    EXPECT_EQ(over.activeItems().size(), 2u);
    EXPECT_DOUBLE_EQ(over.totalOrderedQuantity(), 9);
    EXPECT_DOUBLE_EQ(over.totalFulfilledQuantity(), 10.5);  // the inactive line counts too
    // The remainder is clamped line by line before summing: 0 for the first line plus 4 - 1.5 =
    // 2.5 for the second. Subtracting the totals instead would give 9 - 10.5 = -1.5 and hide the
    // open line.
    EXPECT_DOUBLE_EQ(over.totalRemainingQuantity(), 2.5);
    EXPECT_TRUE(over.canFulfil());
    EXPECT_FALSE(over.isFullyFulfilled());
    // Invoicing is open to an order with nothing fulfilled or with everything fulfilled, but not
    // to one in between.
    EXPECT_FALSE(over.canGenerateInvoiceFromDetail());  // part fulfilled

    // Every line ordered 0: neither fully fulfilled nor fulfillable.
    const SalesOrderDetailResponse zero = salesOrderDetailOf(R"({"detail": [{"quantityOrdered": 0, "fulfilledQuantity": 3}]})");
    EXPECT_FALSE(zero.isFullyFulfilled());
    EXPECT_FALSE(zero.canFulfil());
    EXPECT_DOUBLE_EQ(zero.totalFulfilledQuantity(), 3);
    // The same rule holds for a single line: nothing ordered is not the same as fully fulfilled,
    // even though no quantity is left.
    EXPECT_FALSE(SalesOrderItem::fromJson(Json{{"quantityOrdered", 0}}).isFullyFulfilled());
}

TEST(SalesOrderDetail, AnInvoicedFulfilmentBlocksTheOrderInvoice) {
    struct Case {
        const char* status;
        bool blocks;
    };
    // The status column is raw JSON, quotes included, because it is spliced into the body; that
    // lets null stand beside the texts. Matching ignores case and surrounding blanks, so "
    // invoiced " blocks as well.
    for (const Case& c : std::vector<Case>{{R"("INVOICED")", true},
                                           {R"(" invoiced ")", true},
                                           {R"("PENDING")", false},
                                           {R"("pending")", false},
                                           {R"("")", false},
                                           {"null", false}}) {
        const std::string data = std::string(R"({"detail": [{"quantityOrdered": 2, "fulfilledQuantity": 2}],
            "salesOrderFulfillments": [{"fulfillmentID": "F1", "invoiceStatus": )") + c.status + "}]}";
        const SalesOrderDetailResponse detail = salesOrderDetailOf(data.c_str());
        // The order is fully fulfilled in every row, so the fulfilment's invoice status alone
        // decides whether the order can be invoiced.
        EXPECT_TRUE(detail.isFullyFulfilled());
        EXPECT_EQ(detail.hasFulfilmentInvoice(), c.blocks) << c.status;
        EXPECT_EQ(detail.canGenerateInvoiceFromDetail(), !c.blocks) << c.status;
    }
}

TEST(SalesOrderDetail, CreditPaymentsAndInvoiceNumbers) {
    const SalesOrderDetailResponse detail = salesOrderDetailOf(R"({
        "payments": [{"paymentType": "payment_credit ", "amount": "120.5"}, {"paymentType": "CASH", "amount": 50},
                     {"paymentType": "PAYMENT_CREDIT", "amount": 9.5}, 7],
        "salesOrderInvoices": [{"fulfillmentID": "F1"}, {"invoiceNumber": "INV-2"}, {"invoiceNumber": "INV-3"}]})");
    EXPECT_EQ(detail.payments.size(), 3u);  // the number is skipped
    // Credit rows are matched without regard to case or trailing blanks, and a text amount is read
    // as a number: 120.5 + 9.5 = 130, with the cash payment of 50 left out.
    EXPECT_DOUBLE_EQ(detail.outstandingCreditAmount(), 130);
    EXPECT_TRUE(detail.hasOutstandingCredit());
    // The first invoice has no number and is passed over, so the answer is the first number
    // present and not the first record's.
    EXPECT_EQ(detail.firstInvoiceNumber(), QStringLiteral("INV-2"));

    const SalesOrderDetailResponse settled = salesOrderDetailOf(R"({"payments": [{"paymentType": "PAYMENT_CREDIT", "amount": 0}],
        "salesOrderInvoices": {"invoiceNumber": "X"}})");
    // A credit payment of 0 exists here, so the answer rests on the amount and not on the presence
    // of a credit row.
    EXPECT_FALSE(settled.hasOutstandingCredit());
    EXPECT_TRUE(settled.invoices.empty());  // not a list: no invoices, no error
    EXPECT_FALSE(settled.firstInvoiceNumber().has_value());
}

TEST(SalesOrderDetail, ReturnStatusOfTheOrder) {
    struct Case {
        const char* returns;
        const char* lines;
        SalesOrderReturnStatus expected;
    };
    const char* allFulfilled = R"([{"quantityOrdered": 2, "fulfilledQuantity": 2}])";
    const char* oneLeft = R"([{"quantityOrdered": 2, "fulfilledQuantity": 1}])";
    // A pending return takes precedence over an approved one in the same order. Rejected and
    // unknown approvals count as no return at all. With an approved return, the order is fully
    // returned when every line is fulfilled and no fulfilment has units left to return; a line
    // with a unit unfulfilled makes it partial.
    for (const Case& c : std::vector<Case>{
             {"[]", oneLeft, SalesOrderReturnStatus::none},
             {R"([{"approvalStatus": "PENDING"}, {"approvalStatus": "APPROVED"}])", oneLeft, SalesOrderReturnStatus::pending},
             {R"([{"approvalStatus": "REJECTED"}])", oneLeft, SalesOrderReturnStatus::none},
             {R"([{"approvalStatus": "OTHER"}])", oneLeft, SalesOrderReturnStatus::none},
             {R"([{"approvalStatus": " approved"}])", allFulfilled, SalesOrderReturnStatus::fullyReturned},
             {R"([{"approvalStatus": "APPROVED"}])", oneLeft, SalesOrderReturnStatus::partiallyReturned}}) {
        const std::string data = std::string(R"({"returnSalesOrders": )") + c.returns + R"(, "detail": )" + c.lines + "}";
        const SalesOrderDetailResponse detail = salesOrderDetailOf(data.c_str());
        EXPECT_EQ(detail.returnStatus(), c.expected) << c.returns << " " << c.lines;
    }
    // A fulfilment with a unit still to return keeps the order partly returned.
    const SalesOrderDetailResponse viaFulfilment = salesOrderDetailOf(R"({
        "detail": [{"quantityOrdered": 2, "fulfilledQuantity": 2}],
        "salesOrderFulfillments": [{"fulfilledQuantity": 2, "quantityReturned": 1}],
        "returnSalesOrders": [{"approvalStatus": "APPROVED", "orderStatus": "COMPLETED"}]})");
    // The lines alone would make this fully returned, but the fulfilment has 2 - 1 = 1 unit left.
    EXPECT_EQ(viaFulfilment.returnStatus(), SalesOrderReturnStatus::partiallyReturned);
    EXPECT_EQ(viaFulfilment.returnableFulfillments().size(), 1u);
    // A completed return is no longer active, yet its approval still counts towards the return
    // status above.
    EXPECT_FALSE(viaFulfilment.hasActiveReturn());
    EXPECT_EQ(enumValueName(SalesOrderReturnStatus::partiallyReturned), "partiallyReturned");
}

TEST(SalesOrderDetail, ReturnStates) {
    struct Case {
        const char* json;
        bool active, processPending;
    };
    // A return is active while its order status is pending and it hasn't been rejected; processing
    // is pending when it is also approved. The fourth row shows trimming and case folding at work,
    // and the fifth that a missing order status is not taken as pending.
    for (const Case& c : std::vector<Case>{
             {R"({"approvalStatus": "APPROVED", "orderStatus": "PENDING"})", true, true},
             {R"({"approvalStatus": "APPROVED", "orderStatus": "COMPLETED"})", false, false},
             {R"({"approvalStatus": "REJECTED", "orderStatus": "PENDING"})", false, false},
             {R"({"approvalStatus": "PENDING", "orderStatus": " pending "})", true, false},
             {R"({"approvalStatus": "PENDING"})", false, false}}) {
        const SalesOrderReturn r = SalesOrderReturn::fromJson(Json::parse(c.json));
        EXPECT_EQ(r.isActive(), c.active) << c.json;
        EXPECT_EQ(r.isProcessPending(), c.processPending) << c.json;
    }
    // Amounts and quantities of a return can arrive negative; the accessors give their magnitudes,
    // so -250.5 reads as a refund of 250.5.
    const SalesOrderReturn negative = SalesOrderReturn::fromJson(Json{{"payableAmount", -250.5}, {"quantityOrdered", -3}});
    EXPECT_DOUBLE_EQ(negative.refundAmount(), 250.5);
    EXPECT_DOUBLE_EQ(negative.returnedQuantity(), 3);
    EXPECT_DOUBLE_EQ(SalesOrderReturn{}.refundAmount(), 0);

    const SalesOrderDetailResponse detail = salesOrderDetailOf(R"({"returnSalesOrders": [
        {"refundOrderID": "R1", "approvalStatus": "APPROVED", "orderStatus": "PENDING"},
        {"refundOrderID": "R2", "approvalStatus": "APPROVED", "orderStatus": "DONE"}]})");
    // R2 is approved but its order status is "DONE", so it isn't waiting to be processed.
    ASSERT_EQ(detail.processPendingReturns().size(), 1u);
    EXPECT_EQ(detail.processPendingReturns()[0].refundOrderID, QStringLiteral("R1"));
    EXPECT_TRUE(detail.hasActiveReturn());
    EXPECT_TRUE(detail.hasApprovedReturn());
    EXPECT_FALSE(detail.hasPendingReturn());
}

TEST(SalesOrderDetail, FulfilmentRecords) {
    // The record's own fulfilled quantity is 0, so the sum of its lines is used: 2 + 3 = 5, less
    // the 1 already returned, leaves 4.
    const SalesOrderDetailFulfillment byLines = SalesOrderDetailFulfillment::fromJson(Json::parse(R"({
        "fulfilledQuantity": 0, "quantityReturned": 1,
        "fulfillmentDetail": [{"fulfilledQuantity": 2}, {"fulfilledQuantity": 3}]})"));
    EXPECT_DOUBLE_EQ(byLines.returnableQuantity(), 4);
    SalesOrderDetailFulfillment allBack = byLines;
    // More returned than fulfilled, 5 - 6, is clamped to 0 and not reported as a negative
    // quantity.
    allBack.quantityReturned = 6;
    EXPECT_DOUBLE_EQ(allBack.returnableQuantity(), 0);
    EXPECT_FALSE(allBack.hasReturnableUnits());
}

TEST(SalesOrderDetail, DeliveryPlans) {
    struct Case {
        const char* status;
        bool done;
    };
    // Plan status ignores case but is not trimmed, so " DELIVERED" with its leading blank isn't
    // done, unlike the approval and invoice statuses, which are trimmed. A cancelled plan counts
    // as done because nothing more will happen to it.
    for (const Case& c : std::vector<Case>{{"Delivered", true}, {" DELIVERED", false}, {"cancelled", true},
                                           {"FULFILLED", true}, {"COMPLETED", true}, {"PLANNED", false}}) {
        const SalesOrderDeliveryPlan plan = SalesOrderDeliveryPlan::fromJson(Json{{"planStatus", c.status}});
        EXPECT_EQ(plan.isDone(), c.done) << c.status;
    }
    EXPECT_FALSE(SalesOrderDeliveryPlan{}.isDone());

    const SalesOrderDetailResponse detail = salesOrderDetailOf(R"({
        "detail": [{"orderSubID": 0, "productID": 9, "batchVariantID": 2, "productName": "zero sub"},
                   {"orderSubID": 3, "productID": 9, "batchVariantID": 2, "productName": "three"},
                   {"orderSubID": 4, "productID": 5, "productName": "four"}],
        "deliveryPlans": [
            {"deliveryPlanID": "P1", "planStatus": "DELIVERED", "plannedQuantity": 10, "fulfilledQuantity": 12,
             "deliverySlot": "10:00",
             "detail": [{"bundleID": 4, "bundleSubID": 1, "bundleName": "Kit"}, {"productID": 5},
                        {"bundleID": 4, "bundleSubID": 1}, {"bundleID": 4, "bundleSubID": 0}]},
            {"deliveryPlanID": "P2", "deliverySlot": {"deliveryStartTime": "2025-05-05 10:00:00"}}]})");
    ASSERT_EQ(detail.deliveryPlans.size(), 2u);
    const SalesOrderDeliveryPlan& first = detail.deliveryPlans[0];
    // 12 fulfilled against 10 planned leaves 0, not -2.
    EXPECT_DOUBLE_EQ(first.remainingQuantity(), 0);
    EXPECT_FALSE(first.deliverySlot.has_value());  // not an object
    EXPECT_EQ(detail.deliveryPlans[1].deliverySlot->deliveryStartTime, QStringLiteral("2025-05-05 10:00:00"));
    EXPECT_TRUE(detail.hasDeliveryPlan());
    // P2 has no status and so isn't counted as delivered.
    EXPECT_EQ(detail.deliveredPlanCount(), 1);

    // Lines are grouped by bundle ID together with bundle instance, and they need not be adjacent:
    // the first and third lines share 4/1 and form one group although a plain product lies between
    // them. Groups keep the order in which they first appear.
    const std::vector<SalesOrderDeliveryPlanItemGroup> groups = first.groupedItems();
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].lines.size(), 2u);
    EXPECT_EQ(groups[0].bundleSubID, 1);
    // The name comes from a line that has one; the other line of this group has none.
    EXPECT_EQ(groups[0].bundleName, QStringLiteral("Kit"));
    EXPECT_EQ(groups[1].single().productID, 5);
    EXPECT_EQ(groups[2].bundleSubID, 0);  // instance 0 stands on its own
    EXPECT_FALSE(groups[2].bundleName.has_value());

    // A plan line without a line number matches by product and batch variant;
    // an order line without one is never matched by number.
    SalesOrderDeliveryPlanItem planLine;
    // Zero means no line number, so the search goes by product 9 and batch variant 2. Two order
    // lines fit, "zero sub" and "three", and the earlier one is returned.
    planLine.orderSubID = 0;
    planLine.productID = 9;
    planLine.batchVariantID = 2;
    EXPECT_EQ(detail.orderItemFor(planLine)->productName, "zero sub");
    // With a real line number the match is exact, which tells apart the two lines of the same
    // product and batch variant.
    planLine.orderSubID = 3;
    EXPECT_EQ(detail.orderItemFor(planLine)->productName, "three");
    // Neither line number 8 nor product 6 occurs in the order, so no route finds a line.
    planLine.orderSubID = 8;
    planLine.productID = 6;
    EXPECT_FALSE(detail.orderItemFor(planLine).has_value());
    EXPECT_DOUBLE_EQ(SalesOrderDeliveryPlanItem::fromJson(Json{{"plannedQuantity", 2}, {"fulfilledQuantity", 0.5}})
                         .remainingQuantity(),
                     1.5);
}

TEST(SalesOrderSummaryRecord, CustomerFieldsFallBackInOrder) {
    struct Case {
        const char* json;
        std::optional<QString> name, phone;
        qint64 accountID;
    };
    // For name and phone the top-level keys win, customerName before fullname and customerPhone
    // before phone, and the nested customers object comes last. The account ID works differently:
    // it is taken from the nested object, so the top-level 5 in the fifth row is ignored and gives
    // -1. A customers value that isn't an object is passed over without an error.
    for (const Case& c : std::vector<Case>{
             {R"({"customerName": "A", "fullname": "B", "customerPhone": "1", "phone": "2"})", "A", "1", -1},
             {R"({"fullname": "B", "phone": "2", "customers": {"firstName": "C", "phone": "3", "customerAccountID": 44}})",
              "B", "2", 44},
             {R"({"customers": {"firstName": "Asha", "phone": "3"}})", "Asha", "3", -1},
             {R"({"customers": {"firstName": "Asha", "lastName": "Rao"}})", "Asha Rao", std::nullopt, -1},
             {R"({"customers": "not an object", "customerAccountID": 5})", std::nullopt, std::nullopt, -1},
             {"{}", std::nullopt, std::nullopt, -1}}) {
        const SalesOrderSummary s = SalesOrderSummary::fromJson(Json::parse(c.json));
        EXPECT_EQ(s.customerName, c.name) << c.json;
        EXPECT_EQ(s.customerPhone, c.phone) << c.json;
        EXPECT_EQ(s.customerAccountID, c.accountID) << c.json;
    }
}

TEST(SalesOrderSummaryRecord, DefaultsAndStrictKeys) {
    const SalesOrderSummary empty = SalesOrderSummary::fromJson(Json::object());
    EXPECT_EQ(empty.id, 0);
    EXPECT_EQ(empty.storeID, 0);
    // The customer ID defaults to -1 while the record and store IDs default to 0, so a test for
    // "not set" can't use the same value for all of them.
    EXPECT_EQ(empty.customerID, -1);
    EXPECT_EQ(empty.salesOrderID, "");
    EXPECT_FALSE(empty.externalSalesOrderID.has_value());
    EXPECT_FALSE(empty.invoiceStatus.has_value());
    EXPECT_FALSE(empty.isInvoiced());

    // Lenient and strict keys side by side: a real ID is cut to 12, not rounded, bill amounts
    // accept number text and turn unreadable text into 0, and the invoice status is trimmed and
    // compared without regard to case.
    const SalesOrderSummary read = SalesOrderSummary::fromJson(Json::parse(
        R"({"ID": 12.9, "netBill": "200.50", "grossBill": "abc", "invoiceStatus": " Invoiced ", "channelID": 3,
            "status": 4, "salesOrderTotalTaxValue": "x"})"));
    EXPECT_EQ(read.id, 12);
    EXPECT_DOUBLE_EQ(read.netBill, 200.5);
    EXPECT_DOUBLE_EQ(read.grossBill, 0);
    EXPECT_TRUE(read.isInvoiced());
    EXPECT_FALSE(SalesOrderSummary::fromJson(Json{{"invoiceStatus", "pending"}}).isInvoiced());

    // Each body gives one strict key the wrong type, mostly a number sent as text. These throw
    // rather than fall back to a default, so a wrong ID or quantity can't pass unnoticed as 0 or
    // -1.
    for (const char* bad : {R"({"ID": "12"})", R"({"customerID": true})", R"({"invoiceStatus": 3})",
                            R"({"channelID": "3"})", R"({"quantityOrdered": "1"})", R"({"customers": {"customerAccountID": "7"}})"}) {
        EXPECT_THROW(SalesOrderSummary::fromJson(Json::parse(bad)), JsonReadError) << bad;
    }
    // A strict key of a line fails the whole detail.
    EXPECT_THROW(salesOrderDetailOf(R"({"detail": [{"quantityOrdered": "5"}]})"), JsonReadError);
    // Strictness reaches down through nested lists: one bad line number inside a plan fails the
    // entire detail.
    EXPECT_THROW(salesOrderDetailOf(R"({"deliveryPlans": [{"detail": [{"orderSubID": "1"}]}]})"), JsonReadError);
    EXPECT_THROW(salesOrderDetailOf(R"({"summary": {"storeID": "1"}})"), JsonReadError);
}

TEST(SalesOrderSummaryRecord, OrderLevelCharges) {
    SalesOrderSummary s;
    // The charge and tax fields are parallel comma-separated lists joined by position. Of the
    // three charges, the second is dropped for its ID of 0 and the third for its price of 0,
    // leaving charge 5 at 10.
    s.additionalChargeIDs = "5, 0 ,7";
    s.additionalChargeNames = "Delivery,Free,Packing";
    s.additionalChargePrices = "10,4,0";
    // The middle tax has ID 0 and goes, along with its name, percentage and value; the remaining
    // entries must keep their original positions, or tax 2 would pick up the name "X".
    s.salesOrderTaxIDs = "1,0,2";
    s.salesOrderTaxNames = "CGST,X,SGST";
    // Percent signs and blanks are stripped, so both "9%" and "9 %" read as 9.
    s.salesOrderTaxPercentages = "9%,1,9 %";
    s.salesOrderTaxValues = "0.45,1,0.45";
    const std::vector<Json> charges = s.orderLevelCharges();
    ASSERT_EQ(charges.size(), 1u);
    // No charge values were set, so the value falls back to the price, 10, and the charge type is
    // ABSOLUTE.
    EXPECT_EQ(charges[0].dump(),
              R"({"additionalChargeID":5,"additionalChargeName":"Delivery","accountID":-1,"accountName":"",)"
              R"("additionalChargePrice":10.0,"additionalChargeValue":10.0,"appliedOnLevel":"ORDER","chargeType":"ABSOLUTE",)"
              R"("taxes":[{"taxID":1,"accountID":-1,"accountName":"","taxValue":0.45,"taxPercentage":9.0,"nameOnBill":"CGST",)"
              R"("taxName":"CGST","isIGST":false},{"taxID":2,"accountID":-1,"accountName":"","taxValue":0.45,)"
              R"("taxPercentage":9.0,"nameOnBill":"SGST","taxName":"SGST","isIGST":false}]})");
    EXPECT_DOUBLE_EQ(s.orderLevelChargeNet(), 10);
    const std::vector<CalculatedTax> taxes = s.orderChargeCalculatedTaxes();
    ASSERT_EQ(taxes.size(), 2u);
    EXPECT_EQ(taxes[1].taxID, 2);
    EXPECT_EQ(taxes[1].nameOnBill, QStringLiteral("SGST"));

    // A percentage rate; the taxes ride on position 0 only, so a skipped first
    // position leaves them on no charge.
    s.additionalChargeIDs = "0,8";
    s.additionalChargePrices = "3,6";
    // The first entry is empty but still holds its position, so "5%" lines up with charge 8. The
    // percent sign makes the charge type PERCENTAGE, and the value is the bare 5.
    s.additionalChargeValues = ",5%";
    const std::vector<Json> second = s.orderLevelCharges();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0]["chargeType"], "PERCENTAGE");
    EXPECT_EQ(second[0]["additionalChargeValue"], 5.0);
    EXPECT_TRUE(second[0]["taxes"].empty());

    // A list of blanks is treated as empty, with no tax made from an unreadable ID.
    s.salesOrderTaxIDs = "   ";
    EXPECT_TRUE(s.orderChargeCalculatedTaxes().empty());
}

TEST(SalesOrderList, OrdersFromData) {
    const SalesOrderListResponse list = SalesOrderListResponse::fromJson(
        Json::parse(R"({"status": true, "message": "ok", "data": [{"salesOrderID": "SO-1"}, 3, {"salesOrderID": "SO-2"}]})"));
    // The stray 3 between the two orders is skipped, so the second order moves up to index 1.
    ASSERT_EQ(list.orders.size(), 2u);
    EXPECT_EQ(list.orders[1].salesOrderID, "SO-2");
    // Missing data, a single object in place of a list, and null each give an empty list instead
    // of an error.
    for (const char* body : {"{}", R"({"data": {"salesOrderID": "SO-1"}})", R"({"data": null})"}) {
        EXPECT_TRUE(SalesOrderListResponse::fromJson(Json::parse(body)).orders.empty()) << body;
    }
}

// A quotation read back as the till posted it names its taxes in each line's
// "taxes", its "taxIDs" empty: the sales order made from it carries them,
// or it is billed and booked without tax. The office's own list wins.
TEST(SalesOrderItemTaxes, ALineCopiedIntoTheCartKeepsItsListedTaxes) {
    struct Case {
        const char* what;
        const char* line;
        QStringList taxIds;
    };
    // IDs of 0 are dropped from either source: "5,0,6" gives 5 and 6, and the listed tax 1 is
    // ignored because the line's own list has entries. In the third row the ID 0, the bare number
    // 4 and the tax without an ID all fall away, which leaves just "3".
    const Case cases[] = {
        {"the office's list", R"({"taxIDs": "5,0,6", "taxes": [{"taxID": 1}]})", {"5", "6"}},
        {"the posted taxes", R"({"taxIDs": "", "taxes": [{"taxID": 1, "taxValue": 1.1}, {"taxID": 2}]})", {"1", "2"}},
        // An id the back office wrote as text is the same id.
        {"one real id, as text", R"({"taxIDs": "", "taxes": [{"taxID": 0}, {"taxID": "3"}, 4, {"taxValue": 1}]})", {"3"}},
        {"no list", R"({"taxIDs": ""})", {}},
        {"not a list", R"({"taxes": {"taxID": 4}})", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The check runs on the cart item, so it covers both reading the line and copying its
        // taxes across.
        EXPECT_EQ(SalesOrderItem::fromJson(Json::parse(c.line)).toCartItem().taxIds, c.taxIds);
    }
}
