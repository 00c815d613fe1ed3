/*
 * Pins the exact JSON text that sales order requests send, and the messages that return validation
 * reports. Each test fills a request, serialises it and compares the whole text, so key order,
 * nulls and the difference between 2 and 2.0 are all part of the check. The requests treat unset
 * fields differently: queries, fulfilments and return processing write null, while the return body
 * and the delivery plan leave blank texts out. Changing a field's type or place in a writer will
 * therefore show up here.
 */
#include <gtest/gtest.h>

#include <QTimeZone>

#include "zt_core/models/sales_order/delivery_plan_detail.h"
#include "zt_core/models/sales_order/fulfill_sales_order_request.h"
#include "zt_core/models/sales_order/get_sales_order_detail_request.h"
#include "zt_core/models/sales_order/get_sales_order_fulfillment_detail_request.h"
#include "zt_core/models/sales_order/get_sales_order_fulfillments_request.h"
#include "zt_core/models/sales_order/get_sales_orders_request.h"
#include "zt_core/models/sales_order/invoice_sales_order_request.h"
#include "zt_core/models/sales_order/process_return_sales_order_request.h"
#include "zt_core/models/sales_order/return_sales_order_request.h"

using namespace zt_core;

namespace {

// Builds a return with a refund id and one product line, so each test adds or spoils just the
// fields it is about. The order, sales order, fulfilment and plan ids are left unset, and which of
// them are needed depends on the type.
ReturnSalesOrderRequest salesOrderReturnRequest(SalesOrderReturnType type) {
    ReturnSalesOrderRequest r;
    r.refundOrderID = "R-1";
    r.returnType = type;
    r.products = {ReturnSalesOrderProduct{3, 1.5}};
    return r;
}

}  // namespace

TEST(SalesOrderRequests, QueriesWriteEveryField) {
    GetSalesOrdersRequest list;
    list.chainID = 12;
    list.storeID = "34";
    list.fromDate = "2025-01-01";
    list.toDate = "2025-01-31";
    list.channelID = list.status = list.regionID = list.counterID = "ALL";
    // Fields that were not set are written as null rather than left out, so the body has the same
    // keys whatever the filter.
    EXPECT_EQ(list.toJson().dump(),
              R"({"chainID":12,"storeID":"34","fromDate":"2025-01-01","toDate":"2025-01-31","channelID":"ALL",)"
              R"("status":"ALL","customerPhone":null,"phone":null,"custNumber":null,"invoiceStatus":null,)"
              R"("regionID":"ALL","salesOrderID":null,"customerID":null,"counterID":"ALL"})");

    GetSalesOrderDetailRequest detail{12, QString("SO-1"), std::nullopt};
    EXPECT_EQ(detail.toJson().dump(), R"({"chainID":12,"salesOrderID":"SO-1","externalSalesOrderID":null})");
    EXPECT_EQ(GetSalesOrderFulfillmentDetailRequest{"F-9"}.toJson().dump(), R"({"fulfillmentID":"F-9"})");
    const InvoiceSalesOrderRequest invoice{QString("SO-1"), std::nullopt};
    EXPECT_EQ(invoice.toJson().dump(), R"({"salesOrderID":"SO-1","fulfillmentID":null})");

    // The fulfilment window of a query made during 2025.
    const GetSalesOrderFulfillmentsRequest window =
        GetSalesOrderFulfillmentsRequest::forSalesOrder("SO-1", QDate(2025, 6, 30));
    EXPECT_EQ(window.toJson().dump(),
              R"({"salesOrderID":"SO-1","fulfillmentID":null,"customerID":null,"deliveryPlanID":null,)"
              R"("fromDate":"2023-01-01","toDate":"2026-12-31","limit":20,"offset":0})");
    // Compares the characters; a plain equality check on two C strings would compare their
    // addresses.
    EXPECT_STREQ(GetSalesOrderFulfillmentsRequest::kOperation, "getSalesOrderFulfillments");
}

TEST(SalesOrderRequests, FulfilAndProcessReturnBodies) {
    FulfillSalesOrderRequest fulfil;
    fulfil.storeID = 3;
    fulfil.salesOrderID = "SO-1";
    // An empty remark is a value and is written as "", while the plan id that was not set becomes
    // null.
    fulfil.remarks = "";
    fulfil.productsList = {{1, 2}, {2, 0.5}};
    // The sub id is an integer here and the quantity a floating number, so the quantity 2 is
    // written as 2.0.
    EXPECT_EQ(fulfil.toJson().dump(),
              R"({"storeID":3,"salesOrderID":"SO-1","deliveryPlanID":null,"remarks":"",)"
              R"("productsList":[{"orderSubID":1,"quantity":2.0},{"orderSubID":2,"quantity":0.5}]})");

    OrderPayment paid;
    paid.paymentSubID = 2;
    paid.paymentType = "CASH";
    paid.accountId = 7;
    paid.accountName = "Cash";
    paid.accountType = "CASH";
    paid.amount = 50;
    paid.transactionID = "T1";
    paid.referenceId = "";
    // The payment is converted from an OrderPayment. Its empty referenceId stays an empty text,
    // and batchID, which is not set here, goes out as null.
    ProcessReturnSalesOrderRequest process{"R-1",
                                           {ProcessReturnSalesOrderAction::returnSalesOrder,
                                            ProcessReturnSalesOrderAction::updateInventory},
                                           {ProcessReturnSalesOrderPayment::fromOrderPayment(paid)}};
    EXPECT_EQ(process.toJson().dump(),
              R"({"refundOrderID":"R-1","actions":["RETURN_SALES_ORDER","UPDATE_INVENTORY"],"paymentList":[)"
              R"({"paymentSubID":2,"paymentType":"CASH","accountId":7,"accountName":"Cash","accountType":"CASH",)"
              R"("amount":50.0,"transactionID":"T1","referenceId":"","batchID":null}]})");
    // A kept request is sent again byte for byte; a payment without a sub id goes as 0.
    EXPECT_EQ(ProcessReturnSalesOrderRequest::fromJson(process.toJson()).toJson().dump(), process.toJson().dump());
    OrderPayment bare;
    bare.paymentType = "PAYMENT_CASH";
    bare.amount = 12.5;
    const Json written = ProcessReturnSalesOrderPayment::fromOrderPayment(bare).toJson();
    EXPECT_EQ(written["paymentSubID"], 0);
    EXPECT_TRUE(written["batchID"].is_null());
    // An action name that is not known is dropped on reading instead of failing: three names go in
    // and the two known ones remain.
    Json unknownAction = process.toJson();
    unknownAction["actions"].push_back("RETURN_EVERYTHING");
    EXPECT_EQ(ProcessReturnSalesOrderRequest::fromJson(unknownAction).actions.size(), 2u);
}

TEST(SalesOrderRequests, ReturnBodyLeavesOutBlankIds) {
    ReturnSalesOrderRequest r = salesOrderReturnRequest(SalesOrderReturnType::invoiced);
    r.orderID = "   ";
    // Blanks decide only whether an id is written, they are not trimmed off: " F-1 " goes out as
    // it is, while the id made of three blanks and the unset one have no key at all.
    r.fulfillmentID = " F-1 ";
    r.salesOrderID = std::nullopt;
    EXPECT_EQ(r.toJson().dump(),
              R"({"refundOrderID":"R-1","operationType":"INVOICED","products":[{"orderSubID":3,"quantity":1.5}],)"
              R"("fulfillmentID":" F-1 "})");
}

TEST(SalesOrderRequests, ReturnValidation) {
    struct Case {
        const char* what;
        ReturnSalesOrderRequest request;
        QStringList issues;
    };
    std::vector<Case> cases;
    {
        ReturnSalesOrderRequest r = salesOrderReturnRequest(SalesOrderReturnType::unfulfilled);
        // An unfulfilled return needs a sales order id and is the one type that may carry a
        // delivery plan.
        r.salesOrderID = "SO-1";
        r.deliveryPlanID = "P-1";
        cases.push_back({"unfulfilled with a plan", r, {}});
    }
    {
        ReturnSalesOrderRequest r = salesOrderReturnRequest(SalesOrderReturnType::invoiced);
        r.orderID = "O-1";
        cases.push_back({"invoiced with an order", r, {}});
        // The case pushed before holds its own copy of the request, so r can be changed and used
        // again.
        r.deliveryPlanID = "P-1";
        cases.push_back({"invoiced with a plan", r, {"deliveryPlanID is only valid for UNFULFILLED returns."}});
    }
    {
        ReturnSalesOrderRequest r = salesOrderReturnRequest(SalesOrderReturnType::fulfilled);
        // A single blank counts as no refund id. The expected list also fixes the order of the
        // messages: refund id, ids the type requires, ids it forbids, then products.
        r.refundOrderID = " ";
        r.orderID = "O-1";
        r.products.clear();
        cases.push_back({"fulfilled with nothing",
                         r,
                         {"refundOrderID is required.", "salesOrderID is required for FULFILLED returns.",
                          "fulfillmentID is required for FULFILLED returns.", "orderID is only valid for INVOICED returns.",
                          "At least one return product is required."}});
    }
    {
        ReturnSalesOrderRequest r = salesOrderReturnRequest(SalesOrderReturnType::invoiced);
        cases.push_back({"invoiced without an order", r, {"orderID is required for INVOICED returns."}});
    }
    {
        ReturnSalesOrderRequest r = salesOrderReturnRequest(SalesOrderReturnType::unfulfilled);
        r.salesOrderID = "SO-1";
        // The repeated sub id 2 is reported once, and the 0 gives a message of its own after it.
        r.products = {{2, 1}, {2, 1}, {0, 1}};
        cases.push_back({"sub ids 2, 2, 0",
                         r,
                         {"products[].orderSubID must be unique.", "products[].orderSubID must be greater than 0."}});
        // Four decimals pass, so 1.2345 raises nothing, while 1.23456 has five and is reported.
        // The 0 and the -2 are reported separately, which is why the same message stands twice.
        r.products = {{1, 1.2345}, {2, 1.23456}, {3, 0}, {4, -2}, {5, 1e-7}};
        cases.push_back({"quantities",
                         r,
                         {"products[].quantity supports at most 4 decimal places.",
                          "products[].quantity must be greater than 0.", "products[].quantity must be greater than 0."}});
    }
    // Comparing complete lists catches extra messages as well as absent ones; the case name tells
    // which request failed.
    for (const Case& c : cases) EXPECT_EQ(c.request.validateIssues(), c.issues) << c.what;
}

TEST(SalesOrderRequests, DeliveryPlanOfANewOrder) {
    DeliveryPlanDetail plan;
    plan.deliveryDueDate = QDate(2025, 5, 5);
    plan.deliverySlot = {QDateTime(QDate(2025, 5, 5), QTime(10, 0)), QDateTime(QDate(2025, 5, 5), QTime(12, 30))};
    plan.planRemarks = "  ring twice ";
    plan.productsList = {{1, 2}, {3, 1.5}};
    // The planned quantity is summed from the product lines, 2 + 1.5 = 3.5, and is not a field to
    // fill in.
    EXPECT_DOUBLE_EQ(plan.plannedQuantity(), 3.5);
    // The argument becomes deliveryID. Sub ids are floating numbers in this body, so 1 is written
    // as 1.0, unlike in the fulfilment request. The slot times are written without a zone, and the
    // remarks are trimmed.
    EXPECT_EQ(plan.toJson(34).dump(),
              R"({"deliveryType":"STORE","deliveryID":34,"deliveryDueDate":"2025-05-05","plannedQuantity":3.5,)"
              R"("productsList":[{"orderSubID":1.0,"plannedQuantity":2.0},{"orderSubID":3.0,"plannedQuantity":1.5}],)"
              R"("deliverySlot":{"deliveryStartTime":"2025-05-05 10:00:00","deliveryEndTime":"2025-05-05 12:30:00"},)"
              R"("planRemarks":"ring twice"})");

    DeliveryPlanDetail empty;
    empty.deliveryDueDate = QDate(2025, 1, 2);
    // Remarks made of blanks are empty after trimming, and then the key is left out.
    empty.planRemarks = "   ";
    const Json written = empty.toJson(1);
    EXPECT_FALSE(written.contains("planRemarks"));
    // The text is compared because 0 and 0.0 are equal as JSON numbers; only the dump shows that
    // the sum over no lines is still a floating number.
    EXPECT_EQ(written["plannedQuantity"].dump(), "0.0");
    EXPECT_EQ(written["productsList"].dump(), "[]");
}
