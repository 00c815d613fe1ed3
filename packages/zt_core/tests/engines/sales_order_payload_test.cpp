/*
 * Checks the JSON body of a new sales order and the split of an order line into fulfilment lines.
 * The body tests share one fixed request and pin the process time zone, since the order number and
 * the local times depend on it. The fulfilment tests start from stored line JSON and follow how
 * amounts are divided by quantity, including the rounding and a request for more units than
 * remain.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "zt_core/order_payload/create_sales_order_request.h"
#include "zt_core/order_payload/sales_order_fulfilment_line.h"

using namespace zt_core;

namespace {

// A POSIX zone string for the process while the object lives.
class SalesOrderPayloadZone {
public:
    // Remembers whether TZ was set as well as its value, because qgetenv() gives an empty array
    // for an unset variable. tzset() makes the C library take up the new zone.
    explicit SalesOrderPayloadZone(const char* zone) : had_(qEnvironmentVariableIsSet("TZ")), old_(qgetenv("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~SalesOrderPayloadZone() {
        // Putting back an empty TZ where there was none would not restore the earlier state, so
        // the variable is removed in that case.
        if (had_) qputenv("TZ", old_);
        else qunsetenv("TZ");
        tzset();
    }

private:
    bool had_;
    QByteArray old_;
};

// The numbers are chosen to be told apart in the body: quantities 2 and 0.5 add up to 2.5, the
// total 118.004 needs rounding, and the charge of 5 splits into 3 for the order and 2 for the
// products. createdAt is in local time, so a test has to set its zone before calling this.
CreateSalesOrderRequest salesOrderPayloadRequest() {
    CreateSalesOrderRequest r;
    r.merchant.chainID = 77;
    r.merchant.storeID = 5;
    r.deviceID = "D1";
    r.channelID = 2;
    NewOrderItem line;
    line.productID = 11;
    line.quantity = 2;
    line.productName = "Tea";
    NewOrderItem second = line;
    second.quantity = 0.5;
    r.productsList = {line, second};
    r.amountDetail = AmountDetail({.total = 118.004, .subtotal = 100, .totalTax = 18, .totalDiscount = 5,
                                   .totalCharge = 5, .rounding = 0.0, .orderLevelCharge = 3, .productLevelCharge = 2});
    r.posDate = "2025-03-05";
    r.customerID = 9;
    r.createdAt = QDateTime(QDate(2025, 3, 5), QTime(9, 5, 7));
    r.paymentStatus = "PENDING";
    return r;
}

}  // namespace

TEST(SalesOrderPayload, TheOrderNumberComesFromChainAndCreationTime) {
    // In a POSIX zone string a plus means west of Greenwich, so local time is 3:30 behind UTC:
    // 09:05:07 here is 12:35:07 there. The half hour also tests the minutes of the offset.
    const SalesOrderPayloadZone zone("XST+3:30");
    const CreateSalesOrderRequest r = salesOrderPayloadRequest();
    // Chain 77, then the local creation time as year to second. The UTC hour 12 must not appear.
    EXPECT_EQ(r.salesOrderId(), "SO-77-20250305090507");
    const Json first = r.toJson();
    // Building the body twice gives the same number, since it rests on createdAt and not on the
    // clock.
    EXPECT_EQ(first["salesOrderID"], r.toJson()["salesOrderID"]);
    EXPECT_EQ(first["salesOrderCreationTimeLocal"], "2025-03-05T09:05:07.000-03:30");
    EXPECT_EQ(first["transactionTimeLocal"], first["salesOrderCreationTimeLocal"]);
    EXPECT_EQ(first["salesOrderCreationTimeUTC"], "2025-03-05T12:35:07.000Z");
    EXPECT_EQ(first["transactionTimeUTC"], first["salesOrderCreationTimeUTC"]);
}

TEST(SalesOrderPayload, CreationBody) {
    const SalesOrderPayloadZone zone("UTC0");
    CreateSalesOrderRequest r = salesOrderPayloadRequest();
    OrderPayment manual;
    manual.paymentType = "CASH";
    manual.manualEntry = true;
    // The second payment is left at its defaults, to show that manualEntry is written as false and
    // not left out.
    r.paymentList = {manual, OrderPayment{}};
    Json j = r.toJson();
    EXPECT_EQ(j["salesOrderCreationTimeLocal"], "2025-03-05T09:05:07.000+00:00");
    // Two kinds of unset field: the date and the delivery plans are missing from the body, while
    // the remarks are present as null.
    EXPECT_FALSE(j.contains("fulfillmentDate"));
    EXPECT_FALSE(j.contains("deliveryPlanDetails"));
    EXPECT_TRUE(j["salesOrderRemarks"].is_null());
    EXPECT_EQ(j["paymentList"][0]["manualEntry"], true);
    EXPECT_EQ(j["paymentList"][1]["manualEntry"], false);
    EXPECT_EQ(j["customers"].dump(), "[]");
    EXPECT_EQ(j["productsList"][0]["fulfilledQuantity"], 0);
    EXPECT_EQ(j["productsList"][1]["isVoid"], 0);

    // The header keys in their order; the lines, customers and payments after them.
    Json header = Json::object();
    // Copies the keys up to the product lines into a new object. Comparing its dump as text checks
    // the key order too, not just the values.
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "productsList") break;
        header[it.key()] = it.value();
    }
    EXPECT_EQ(header.dump(),
              R"({"chainID":77,"timezone":null,"storeID":5,"channelID":2,"salesOrderID":"SO-77-20250305090507",)"
              R"("salesQuotationID":null,"salesOrderType":"SALES","salesOrderSource":"ZT","externalSalesOrderID":null,)"
              R"("customerID":9,"salesmanID":0,"deviceID":"D1","billingUsername":null,"paxSize":0,"posDate":"2025-03-05",)"
              R"("batchID":null,"counterID":null,"netBill":100.0,"quantityOrdered":2.5,)"
              R"("totalProductLevelAdditionalCharges":2.0,"additionalCharges":[],"discounts":[],"totalChargeValue":3.0,)"
              R"("taxes":18.0,"rounding":0.0,"discountTotalValue":5.0,"grossBill":118.0,"payableAmount":118.0,)"
              R"("salesOrderCreationTimeUTC":"2025-03-05T09:05:07.000Z",)"
              R"("salesOrderCreationTimeLocal":"2025-03-05T09:05:07.000+00:00",)"
              R"("transactionTimeLocal":"2025-03-05T09:05:07.000+00:00","transactionTimeUTC":"2025-03-05T09:05:07.000Z",)"
              R"("status":"IN PROGRESS","paymentStatus":"PENDING","orderStatus":"PENDING","customerGroupID":-1,)"
              R"("salesOrderRemarks":null})");
    const std::vector<std::string> tail{"productsList", "customers", "paymentList", "grossAmountDecimal"};
    std::vector<std::string> keys;
    bool after = false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        // Once the product lines are reached the flag stays on, so the keys from there to the end
        // are collected.
        after = after || it.key() == "productsList";
        if (after) keys.push_back(it.key());
    }
    EXPECT_EQ(keys, tail);

    r.fulfillmentDate = QDateTime(QDate(2025, 4, 1), QTime(23, 30));
    r.salesOrderRemarks = "call first";
    DeliveryPlanDetail plan;
    plan.deliveryDueDate = QDate(2025, 4, 1);
    r.deliveryPlanDetails = {plan};
    j = r.toJson();
    // The late hour 23:30 is dropped and the local date stays, without a shift to another day.
    EXPECT_EQ(j["fulfillmentDate"], "2025-04-01");
    EXPECT_EQ(j["salesOrderRemarks"], "call first");
    EXPECT_EQ(j["deliveryPlanDetails"][0]["deliveryID"], 5);  // the store delivers
    EXPECT_EQ(j["deliveryPlanDetails"][0]["deliveryType"], "STORE");
}

// Fulfils three units one at a time. 100.00 does not divide by 3 in cents, yet the parts must add
// up to the line again.
TEST(SalesOrderPayload, FulfilmentLinesShareTheLineExactly) {
    SalesOrderItem line = SalesOrderItem::fromJson(Json::parse(R"({"productID": 11, "productName": "Tea",
        "quantityOrdered": 3, "productActualPrice": 33.3333, "itemSales": 100.00, "batchVariantID": 0,
        "taxIDs": "1", "taxNames": "IGST", "taxPercentages": "18%", "taxValues": "18"})"));
    std::vector<double> shares;
    double taxes = 0;
    for (int unit = 0; unit < 3; ++unit) {
        const NewOrderItem item = toFulfilmentOrderItem(line, 1, 1);
        shares.push_back(item.itemSales);
        taxes += item.taxes.at(0).taxValue;
        EXPECT_TRUE(item.taxes[0].isIGST.value_or(false));
        // Tells the next call how much is already done, which decides where its share begins.
        line.fulfilledQuantity += 1;
    }
    // The parts are the steps between the rounded running totals 33.33, 66.67 and 100, hence the
    // extra cent in the middle. The comparison is exact, so a leftover binary fraction from the
    // subtraction would fail it.
    EXPECT_EQ(shares, (std::vector<double>{33.33, 33.34, 33.33}));
    EXPECT_DOUBLE_EQ(taxes, 18);
}

// Ten ordered and 8 fulfilled leave 2, but 4 are asked for. The quantity follows the request, the
// money stops at the remaining 2/10 of the line.
TEST(SalesOrderPayload, FulfilmentLineOfMoreUnitsThanAreLeft) {
    const SalesOrderItem line = SalesOrderItem::fromJson(Json::parse(R"({"productID": 4, "productName": "Rice",
        "quantityOrdered": 10, "fulfilledQuantity": 8, "productActualPrice": 10, "itemSales": 100,
        "discountTotalValue": 10, "discountIDs": "D1", "discountNames": "Fest", "discountPrices": "10",
        "additionalChargeIDs": "6", "additionalChargeNames": "Pack", "additionalChargePrices": "5",
        "batchVariantID": 3, "taxIDs": "2", "soldIn": "Kg"})"));
    const NewOrderItem item = toFulfilmentOrderItem(line, 4, 7);
    EXPECT_EQ(item.quantity, 4);  // written as asked
    EXPECT_DOUBLE_EQ(item.itemSales, 20);  // the money of the 2 units left
    EXPECT_DOUBLE_EQ(item.discountValues, 2);
    // 20 for the goods, less the discount share of 2, plus the charge share of 1 (a fifth of 5).
    EXPECT_DOUBLE_EQ(item.taxableValue, 19);
    EXPECT_DOUBLE_EQ(item.productValue, 19);
    EXPECT_EQ(item.orderSubID, 7);
    EXPECT_EQ(item.soldInValue, QStringLiteral("Kg"));
    EXPECT_EQ(item.batchVariantID, 3);
    EXPECT_EQ(item.kotNumber, -1);
    EXPECT_EQ(item.productBasePrice, 10);
    EXPECT_FALSE(item.priceIncludesTaxes);
    ASSERT_TRUE(item.discounts.has_value());
    EXPECT_EQ(item.discounts->at(0).name, "Fest");
    EXPECT_DOUBLE_EQ(item.discounts->at(0).value, 2);
    // The metadata carries the share as well, not the full discount of 10.
    EXPECT_EQ((*item.discounts->at(0).meta)["discountPrice"], 2.0);
    ASSERT_TRUE(item.additionalCharges.has_value());
    EXPECT_DOUBLE_EQ(item.additionalCharges->at(0).value, 1);
    EXPECT_EQ(item.taxIdsJson, "2");

    // A line with nothing but a quantity: missing discounts and charges give no value instead of
    // an empty list, and the unit falls back to "Piece".
    const NewOrderItem plain = toFulfilmentOrderItem(SalesOrderItem::fromJson(Json{{"quantityOrdered", 1}}), 1, 1);
    EXPECT_FALSE(plain.discounts.has_value());
    EXPECT_FALSE(plain.additionalCharges.has_value());
    EXPECT_EQ(plain.soldInValue, QStringLiteral("Piece"));
    EXPECT_FALSE(plain.batchVariantID.has_value());
}
