/*
 * Feeds small JSON replies to the fulfilment list and detail readers and checks the rows, totals
 * and bundle groups that come out. The readers take several odd outer shapes as empty results, but
 * throw JsonReadError when certain fields hold the wrong kind of value. Totals and groups are
 * worked out from the parsed lines, so the checks trace numbers from the JSON text through to a
 * sum.
 */
#include <gtest/gtest.h>

#include "zt_core/models/sales_order/sales_order_fulfillment_detail_response.h"
#include "zt_core/models/sales_order/sales_order_fulfillment_list_response.h"

using namespace zt_core;

TEST(SalesOrderFulfillmentRecords, ListRowsFromDataRows) {
    // The second element of rows is a plain text, not an object; it is skipped without failing the
    // read, which leaves one row.
    const SalesOrderFulfillmentListResponse list = SalesOrderFulfillmentListResponse::fromJson(Json::parse(R"({
        "status": true, "message": "ok",
        "data": {"rows": [{"ID": 4, "fulfillmentID": "F-1", "fulfilledQuantity": 2.5, "grossFulfillmentValue": "118.00",
                           "invoiceStatus": " invoiced", "storeID": 3, "posDate": 20250101}, "x"]}})"));
    ASSERT_EQ(list.fulfillments.size(), 1u);
    const SalesOrderFulfillment& row = list.fulfillments[0];
    EXPECT_EQ(row.id, 4);
    EXPECT_EQ(row.fulfillmentID, "F-1");
    EXPECT_DOUBLE_EQ(row.fulfilledQuantity, 2.5);
    EXPECT_DOUBLE_EQ(row.grossFulfillmentValue, 118);
    // The status arrives as " invoiced", so isInvoiced ignores outer blanks and letter case.
    EXPECT_TRUE(row.isInvoiced());
    EXPECT_FALSE(row.billingUsername.has_value());

    // data may be absent, a list, null, or hold rows of the wrong kind; each of these gives an
    // empty list instead of an error.
    for (const char* body : {"{}", R"({"data": []})", R"({"data": null})", R"({"data": {"rows": {}}})"}) {
        EXPECT_TRUE(SalesOrderFulfillmentListResponse::fromJson(Json::parse(body)).fulfillments.empty()) << body;
    }
    for (const char* status : {"PENDING", "pending", ""}) {
        EXPECT_FALSE(SalesOrderFulfillment::fromJson(Json{{"invoiceStatus", status}}).isInvoiced()) << status;
    }
    EXPECT_FALSE(SalesOrderFulfillment{}.isInvoiced());
    EXPECT_THROW(SalesOrderFulfillmentListResponse::fromJson(Json::parse(R"({"data": {"rows": [{"customerID": "9"}]}})")),
                 JsonReadError);
}

TEST(SalesOrderFulfillmentRecords, DetailTotalsAndGrossBill) {
    const char* lines = R"([{"itemSales": 60, "totalTaxValue": 10, "totalChargeValue": 5, "discountTotalValue": 4},
                            {"itemSales": "40", "totalTaxValue": 8, "discountTotalValue": 6}])";
    const SalesOrderFulfillmentDetailResponse withoutSummary = SalesOrderFulfillmentDetailResponse::fromJson(
        Json{{"data", Json{{"detail", Json::parse(lines)}}}});
    EXPECT_FALSE(withoutSummary.summary.has_value());
    EXPECT_DOUBLE_EQ(withoutSummary.netBill(), 100);
    EXPECT_DOUBLE_EQ(withoutSummary.totalTax(), 18);
    EXPECT_DOUBLE_EQ(withoutSummary.totalCharge(), 5);
    EXPECT_DOUBLE_EQ(withoutSummary.totalDiscount(), 10);
    // Net 60 + 40 = 100, plus tax 18, plus charge 5, minus discount 10 gives 113. The second line
    // has no charge, which counts as 0.
    EXPECT_DOUBLE_EQ(withoutSummary.grossBill(), 113);

    // A summary's gross value stands even when it is 0.
    const SalesOrderFulfillmentDetailResponse withSummary = SalesOrderFulfillmentDetailResponse::fromJson(
        Json{{"data", Json{{"summary", Json{{"grossFulfillmentValue", 0}}}, {"detail", Json::parse(lines)}}}});
    EXPECT_DOUBLE_EQ(withSummary.grossBill(), 0);

    // A list where the data object belongs reads as no summary and no lines, and the gross bill
    // over no lines is 0.
    const SalesOrderFulfillmentDetailResponse empty = SalesOrderFulfillmentDetailResponse::fromJson(Json::parse(R"({"data": [1]})"));
    EXPECT_FALSE(empty.summary.has_value());
    EXPECT_TRUE(empty.items.empty());
    EXPECT_DOUBLE_EQ(empty.grossBill(), 0);
}

TEST(SalesOrderFulfillmentRecords, DeliveredLinesGroupByBundleInstance) {
    const SalesOrderFulfillmentDetailResponse detail = SalesOrderFulfillmentDetailResponse::fromJson(Json::parse(R"({"data": {
        "detail": [{"productName": "A", "bundleID": 7, "bundleName": "Kit", "itemSales": 10},
                   {"productName": "B", "bundleID": 7, "itemSales": 5},
                   {"productName": "C", "bundleID": 7, "bundleSubID": 2},
                   {"productName": "D", "bundleID": 0},
                   {"productName": "E", "bundleID": 0}]}})"));
    EXPECT_EQ(detail.items[0].bundleSubID, -1);
    // Lines share a group when both bundleID and bundleSubID match: A and B join, and C has
    // instance 2 and stands apart. D and E carry bundleID 0, so each gets its own group although
    // their ids are equal.
    const std::vector<FulfillmentDetailItemGroup> groups = detail.groupedItems();
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_EQ(groups[0].lines.size(), 2u);  // both without an instance: key "7:-1"
    EXPECT_EQ(groups[0].bundleName, QStringLiteral("Kit"));
    EXPECT_DOUBLE_EQ(groups[0].itemSales(), 15);
    EXPECT_EQ(groups[1].lines[0].productName, "C");
    EXPECT_EQ(groups[2].bundleID, 0);
    EXPECT_FALSE(groups[2].bundleName.has_value());
    EXPECT_EQ(groups[3].lines[0].productName, "E");
    EXPECT_THROW(FulfillmentDetailItem::fromJson(Json{{"quantityOrdered", "1"}}), JsonReadError);
    EXPECT_THROW(FulfillmentDetailItem::fromJson(Json{{"bundleSubID", "1"}}), JsonReadError);
}
