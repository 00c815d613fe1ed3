/*
 * Reads dashboard replies and checks how far their numbers, texts, lists and nested objects may
 * stray from the expected form. Most odd input is absorbed: a wrong kind gives a default, and
 * entries that are not objects are skipped in lists of records. The last test holds the
 * exceptions, where the read throws JsonReadError. Expected values depend on the reply type, since
 * a count that cannot be read is zero in some and -1 in others.
 */
#include <gtest/gtest.h>

#include "zt_core/json/map_parse.h"
#include "zt_core/models/report/dashboard_responses.h"

using namespace zt_core;

TEST(DashboardReplies, ChartPointsComeFromListsOfAtLeastTwoValues) {
    const Json stats = Json::parse(R"({"chart": {"salesData": {"data": [[1, "2.5"], [1], "x", [3, 4, 5]],
                                                               "label": 7}}})");
    const RevenueChartDto chart = DashboardStatsDto::fromJson(stats).chart;
    // Of the four entries, [1] is too short and "x" is no list, so two points remain. The numeric
    // label 7 is read as text.
    ASSERT_EQ(chart.data.size(), 2u);
    EXPECT_EQ(chart.data[0].x, 1);
    EXPECT_EQ(chart.data[0].y, 2.5);
    EXPECT_EQ(chart.data[1].x, 3);
    EXPECT_EQ(chart.data[1].y, 4.0) << "values past the second are ignored";
    EXPECT_EQ(chart.label, QString("7"));

    // Each of the two levels is taken as object or empty.
    for (const char* text : {R"({"chart": [1]})", R"({"chart": {"salesData": "x"}})", R"({"chart": {"salesData":
                             {"data": {"a": [1, 2]}}}})"}) {
        // A wrong kind at any level, including an object where the point list belongs, gives an
        // empty chart with no label and does not throw.
        const RevenueChartDto empty = DashboardStatsDto::fromJson(Json::parse(text)).chart;
        EXPECT_TRUE(empty.data.empty()) << text;
        EXPECT_FALSE(empty.label) << text;
    }
}

// Numbers default to 0 here, not -1. Labels and date stay absent, which differs from today, a list
// that is there but empty.
TEST(DashboardReplies, AnEmptyHomeReplyGivesZerosEmptyListsAndNoTexts) {
    const DashboardHomeStatsResponse home = DashboardHomeStatsResponse::fromJson(Json::object());
    EXPECT_EQ(home.dashboardStats.grossSales, 0);
    EXPECT_EQ(home.dashboardStats.orderCount, 0);
    EXPECT_TRUE(home.dashboardStats.payment.empty());
    EXPECT_TRUE(home.dashboardStats.topCatSales.empty());
    EXPECT_TRUE(home.dashboardStats.chart.data.empty());
    EXPECT_EQ(home.kpiSummary.revenue.current, 0);
    EXPECT_EQ(home.kpiSummary.netSales_delta.deltaPct, 0);
    EXPECT_FALSE(home.salesByHour.labels);
    EXPECT_TRUE(home.salesByHour.today.empty());
    EXPECT_FALSE(home.salesByHour.date);
}

TEST(DashboardReplies, NumbersAndNumericTextsReadAlike) {
    const Json home = Json::parse(R"({
      "dashboardStats": {"grossSales": "1250.75", "netSales": 1100, "orderCount": "12.7", "lowStockCount": "0x10",
                         "pendingDuesAmount": true,
                         "topStoreSales": [{"storeID": "4", "storeName": 9, "grossSales": "10"}, 5, "x",
                                           {"storeID": 8.9, "storeName": null}]},
      "kpiSummary": {"revenue": {"current": "10", "previous": 8, "deltaPct": "25"}, "avgBasket": [1, 2]},
      "salesByHour": {"labels": ["9", 10, null], "today": [1, "2", null], "yesterday": "no", "date": "2026-12-15"}})");
    const DashboardHomeStatsResponse r = DashboardHomeStatsResponse::fromJson(home);
    EXPECT_EQ(r.dashboardStats.grossSales, 1250.75);
    EXPECT_EQ(r.dashboardStats.netSales, 1100.0);
    // Counts drop the fraction: "12.7" gives 12, and the store ID 8.9 gives 8. The text "0x10" is
    // read as hexadecimal, so it gives 16.
    EXPECT_EQ(r.dashboardStats.orderCount, 12);
    EXPECT_EQ(r.dashboardStats.lowStockCount, 16);
    EXPECT_EQ(r.dashboardStats.pendingDuesAmount, 0) << "a flag is no number";
    ASSERT_EQ(r.dashboardStats.topStoreSales.size(), 2u) << "a number and a text in the list are skipped";
    EXPECT_EQ(r.dashboardStats.topStoreSales[0].storeID, 4);
    EXPECT_EQ(r.dashboardStats.topStoreSales[0].storeName, QString("9"));
    EXPECT_EQ(r.dashboardStats.topStoreSales[0].grossSales, 10.0);
    EXPECT_EQ(r.dashboardStats.topStoreSales[1].storeID, 8);
    EXPECT_FALSE(r.dashboardStats.topStoreSales[1].storeName) << "null is no text";
    EXPECT_EQ(r.kpiSummary.revenue.current, 10.0);
    EXPECT_EQ(r.kpiSummary.revenue.deltaPct, 25.0);
    EXPECT_EQ(r.kpiSummary.avgBasket.current, 0) << "a list read as an empty object";
    // A null inside a list keeps its place, as an empty label or a 0, so the labels and today
    // still have three entries each and line up by position.
    EXPECT_EQ(r.salesByHour.labels, (QStringList{"9", "10", ""}));
    EXPECT_EQ(r.salesByHour.today, (std::vector<double>{1, 2, 0}));
    EXPECT_TRUE(r.salesByHour.yesterday.empty());
    EXPECT_EQ(r.salesByHour.date, QString("2026-12-15"));
}

TEST(DashboardReplies, KpiSummaryFlagsAreTrueOnlyForTrueAndOddValuesGiveDefaults) {
    // The text "true" and the number 1 do not set stale; it takes a real true. orderSync is
    // present when it is an object, so a list, a null or a text leaves it absent. A revenue that
    // is no object reads as zeros.
    const struct {
        const char* text;
        bool stale;
        bool hasOrderSync;
        double revenue;
    } cases[] = {
        {R"({"stale": "true", "orderSync": [1]})", false, false, 0},
        {R"({"stale": true, "orderSync": {"failureCount": "3"}})", true, true, 0},
        {R"({"stale": 1, "revenue": [1, 2], "orderSync": null})", false, false, 0},
        {R"({"revenue": 5, "orderSync": "x"})", false, false, 0},
        {R"({"revenue": {"current": 5}, "unavailable": true})", false, false, 5},
    };
    for (const auto& c : cases) {
        const KpiSummaryResponse r = KpiSummaryResponse::fromJson(Json::parse(c.text));
        EXPECT_EQ(r.stale, c.stale) << c.text;
        EXPECT_EQ(r.orderSync.has_value(), c.hasOrderSync) << c.text;
        EXPECT_EQ(r.revenue.current, c.revenue) << c.text;
        EXPECT_EQ(r.revenue.previous, 0) << c.text;
    }
    const KpiSummaryResponse withSync = KpiSummaryResponse::fromJson(Json::parse(
        R"({"orderSync": {"failureCount": 2, "lastFailureAt": "10:00",
                          "topFailingStores": [{"storeID": 3, "storeName": "Main", "failureCount": "2"}, 1]}})"));
    ASSERT_TRUE(withSync.orderSync);
    EXPECT_EQ(withSync.orderSync->failureCount, 2);
    // The bare 1 after the store is skipped, so one of the two entries remains.
    ASSERT_EQ(withSync.orderSync->topFailingStores.size(), 1u);
    EXPECT_EQ(withSync.orderSync->topFailingStores[0].storeName, QString("Main"));
    EXPECT_EQ(withSync.orderSync->topFailingStores[0].failureCount, 2);
}

TEST(DashboardReplies, ListRepliesAndCounts) {
    const TopSellersResponse top = TopSellersResponse::fromJson(Json::parse(
        R"({"topItemSales": [{"variantID": "11", "productName": "Tea", "variantCount": 3.9}], "topStoreSales": 4})"));
    ASSERT_EQ(top.topItemSales.size(), 1u);
    EXPECT_EQ(top.topItemSales[0].variantID, 11);
    EXPECT_EQ(top.topItemSales[0].variantCount, 3);
    EXPECT_FALSE(top.topItemSales[0].variantName);
    EXPECT_TRUE(top.topStoreSales.empty());

    const PaymentBreakupResponse pay = PaymentBreakupResponse::fromJson(
        Json::parse(R"({"payment": [{"paymentType": "CASH", "grossSales": "99.5"}, null]})"));
    // The null payment is dropped and not kept as an empty row.
    ASSERT_EQ(pay.payment.size(), 1u);
    EXPECT_EQ(pay.payment[0].paymentType, QString("CASH"));
    EXPECT_EQ(pay.payment[0].grossSales, 99.5);

    // The counts do not fall back on reading a text as a real.
    const OperationsSummaryResponse ops = OperationsSummaryResponse::fromJson(
        Json::parse(R"({"activeStores": 4.8, "activeLicenses": " 12 ", "liveInPastHour": "2.5"})"));
    // The real 4.8 is cut to 4 and the blanks around "12" are ignored, but the text "2.5" gives
    // -1, whereas an order count of "12.7" on the home dashboard gives 12.
    EXPECT_EQ(ops.activeStores, 4);
    EXPECT_EQ(ops.activeLicenses, 12);
    EXPECT_EQ(ops.liveInPastHour, -1);
}

// "1e999" is too large for a double, and "NaN" and "Infinity" have no integer value, so these
// reads throw where a default might be expected. Labels must be a list when given, unlike
// yesterday, where a text simply gives an empty list.
TEST(DashboardReplies, OnlyAValueWithoutAnIntegerOrLabelsOfTheWrongKindFailTheRead) {
    for (const char* text : {R"({"dashboardStats": {"orderCount": "1e999"}})",
                             R"({"dashboardStats": {"chart": {"salesData": {"data": [["NaN", 1]]}}}})",
                             R"({"salesByHour": {"labels": "9,10"}})", R"({"salesByHour": {"labels": {}}})"}) {
        EXPECT_THROW(DashboardHomeStatsResponse::fromJson(Json::parse(text)), JsonReadError) << text;
    }
    EXPECT_THROW(KpiSummaryResponse::fromJson(Json::parse(R"({"refundOrders": "Infinity"})")), JsonReadError);
}
