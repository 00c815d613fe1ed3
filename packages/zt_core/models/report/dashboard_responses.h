#pragma once

// The dashboard replies of the back office (home statistics, KPI summary, top
// sellers, payment breakup, operations summary) with their nested records,
// shared ones first. They are read only, never written: numbers and numeric
// texts alike through the lenient readers (lenientInt and its kin), so a stray
// value gives 0 and only a number without an integer value fails the read.

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_KPI_METRIC_DTO_FIELDS(F)    \
    F(LenientReal, current, "current") \
    F(LenientReal, previous, "previous") \
    F(LenientReal, deltaPct, "deltaPct")

// One KPI with its change against the previous period.
struct KpiMetricDto {
    ZT_KPI_METRIC_DTO_FIELDS(ZT_FIELD_DECLARE)

    static KpiMetricDto fromJson(const Json& json);
};

#define ZT_TOP_STORE_SALES_DTO_FIELDS(F)  \
    F(LenientInt, storeID, "storeID")     \
    F(TextOrNull, storeName, "storeName") \
    F(LenientReal, grossSales, "grossSales") \
    F(LenientReal, netSales, "netSales")

struct TopStoreSalesDto {
    ZT_TOP_STORE_SALES_DTO_FIELDS(ZT_FIELD_DECLARE)

    static TopStoreSalesDto fromJson(const Json& json);
};

#define ZT_TOP_ITEM_SALES_DTO_FIELDS(F)       \
    F(LenientInt, variantID, "variantID")     \
    F(LenientInt, productID, "productID")     \
    F(TextOrNull, variantName, "variantName") \
    F(TextOrNull, productName, "productName") \
    F(LenientInt, variantCount, "variantCount") \
    F(LenientReal, grossSales, "grossSales")

struct TopItemSalesDto {
    ZT_TOP_ITEM_SALES_DTO_FIELDS(ZT_FIELD_DECLARE)

    static TopItemSalesDto fromJson(const Json& json);
};

#define ZT_TOP_CAT_SALES_DTO_FIELDS(F)          \
    F(LenientInt, categoryID, "categoryID")     \
    F(TextOrNull, categoryName, "categoryName") \
    F(LenientInt, catCount, "catCount")         \
    F(LenientReal, grossSales, "grossSales")

struct TopCatSalesDto {
    ZT_TOP_CAT_SALES_DTO_FIELDS(ZT_FIELD_DECLARE)

    static TopCatSalesDto fromJson(const Json& json);
};

#define ZT_PAYMENT_STAT_DTO_FIELDS(F)         \
    F(TextOrNull, paymentType, "paymentType") \
    F(TextOrNull, printName, "printName")     \
    F(LenientReal, grossSales, "grossSales")

struct PaymentStatDto {
    ZT_PAYMENT_STAT_DTO_FIELDS(ZT_FIELD_DECLARE)

    static PaymentStatDto fromJson(const Json& json);
};

// One point of a sales curve, made from a list of two values [x, y].
struct RevenuePointDto {
    qint64 x = 0;
    double y = 0;
};

// A sales curve: every element of "data" that is a list of at least two
// values gives a point (values past the second are ignored), others are skipped.
struct RevenueChartDto {
    std::vector<RevenuePointDto> data;
    std::optional<QString> label;

    static RevenueChartDto fromJson(const Json& json);
};

#define ZT_DASHBOARD_STATS_DTO_FIELDS(F)                         \
    F(LenientReal, grossSales, "grossSales")                     \
    F(LenientReal, netSales, "netSales")                         \
    F(LenientInt, orderCount, "orderCount")                      \
    F(LenientInt, newCustomerCount, "newCustomerCount")          \
    F(LenientInt, totalCustomerCount, "totalCustomerCount")      \
    F(LenientInt, totalProductCount, "totalProductCount")        \
    F(LenientInt, uniqueProductCount, "uniqueProductCount")      \
    F(LenientInt, lowStockCount, "lowStockCount")                \
    F(LenientInt, expiringBatchesCount, "expiringBatchesCount")  \
    F(LenientReal, pendingDuesAmount, "pendingDuesAmount")       \
    F(LenientList<PaymentStatDto>, payment, "payment")           \
    F(LenientList<TopStoreSalesDto>, topStoreSales, "topStoreSales") \
    F(LenientList<TopItemSalesDto>, topItemSales, "topItemSales") \
    F(LenientList<TopCatSalesDto>, topCatSales, "topCatSales")

// The headline totals of the home statistics. The chart sits two levels
// down, under "chart" then "salesData", each level taken as object or empty.
struct DashboardStatsDto {
    ZT_DASHBOARD_STATS_DTO_FIELDS(ZT_FIELD_DECLARE)
    RevenueChartDto chart;

    static DashboardStatsDto fromJson(const Json& json);
};

#define ZT_KPI_SUMMARY_DTO_FIELDS(F)                            \
    F(ObjectOrEmpty<KpiMetricDto>, revenue, "revenue")          \
    F(ObjectOrEmpty<KpiMetricDto>, orderCount_delta, "orderCount_delta") \
    F(ObjectOrEmpty<KpiMetricDto>, avgBasket, "avgBasket")      \
    F(ObjectOrEmpty<KpiMetricDto>, netSales_delta, "netSales_delta")

// The KPI changes of the home statistics.
struct KpiSummaryDto {
    ZT_KPI_SUMMARY_DTO_FIELDS(ZT_FIELD_DECLARE)

    static KpiSummaryDto fromJson(const Json& json);
};

#define ZT_SALES_BY_HOUR_DTO_FIELDS(F)         \
    F(TextFormList, labels, "labels")          \
    F(LenientRealList, today, "today")         \
    F(LenientRealList, yesterday, "yesterday") \
    F(TextOrNull, date, "date")

// Sales per hour of today and yesterday; "labels" other than null or a list
// fails the read.
struct SalesByHourDto {
    ZT_SALES_BY_HOUR_DTO_FIELDS(ZT_FIELD_DECLARE)

    static SalesByHourDto fromJson(const Json& json);
};

#define ZT_DASHBOARD_HOME_STATS_RESPONSE_FIELDS(F)                    \
    F(ObjectOrEmpty<DashboardStatsDto>, dashboardStats, "dashboardStats") \
    F(ObjectOrEmpty<KpiSummaryDto>, kpiSummary, "kpiSummary")         \
    F(ObjectOrEmpty<SalesByHourDto>, salesByHour, "salesByHour")

// The home statistics reply.
struct DashboardHomeStatsResponse {
    ZT_DASHBOARD_HOME_STATS_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static DashboardHomeStatsResponse fromJson(const Json& json);
};

#define ZT_ORDER_SYNC_STORE_DTO_FIELDS(F) \
    F(LenientInt, storeID, "storeID")     \
    F(TextOrNull, storeName, "storeName") \
    F(LenientInt, failureCount, "failureCount")

struct OrderSyncStoreDto {
    ZT_ORDER_SYNC_STORE_DTO_FIELDS(ZT_FIELD_DECLARE)

    static OrderSyncStoreDto fromJson(const Json& json);
};

#define ZT_ORDER_SYNC_DTO_FIELDS(F)                \
    F(LenientInt, failureCount, "failureCount")    \
    F(TextOrNull, lastFailureAt, "lastFailureAt") \
    F(LenientList<OrderSyncStoreDto>, topFailingStores, "topFailingStores")

// The order upload failures of the stores.
struct OrderSyncDto {
    ZT_ORDER_SYNC_DTO_FIELDS(ZT_FIELD_DECLARE)

    static OrderSyncDto fromJson(const Json& json);
};

#define ZT_KPI_SUMMARY_RESPONSE_FIELDS(F)                                \
    F(ObjectOrEmpty<KpiMetricDto>, revenue, "revenue")                   \
    F(ObjectOrEmpty<KpiMetricDto>, orderCount_delta, "orderCount_delta") \
    F(ObjectOrEmpty<KpiMetricDto>, netSales_delta, "netSales_delta")     \
    F(ObjectOrEmpty<KpiMetricDto>, avgBasket, "avgBasket")               \
    F(ObjectOrEmpty<KpiMetricDto>, discounts, "discounts")               \
    F(ObjectOrEmpty<KpiMetricDto>, netTaxes, "netTaxes")                 \
    F(LenientReal, refundAmount, "refundAmount")                         \
    F(LenientInt, refundOrders, "refundOrders")                          \
    F(LenientInt, newCustomerCount, "newCustomerCount")                  \
    F(LenientInt, totalCustomerCount, "totalCustomerCount")              \
    F(LenientInt, totalProductCount, "totalProductCount")                \
    F(LenientInt, expiringBatchesCount, "expiringBatchesCount")          \
    F(LenientReal, pendingDuesAmount, "pendingDuesAmount")               \
    F(LenientList<TopStoreSalesDto>, topStoreSales, "topStoreSales")     \
    F(RecordWhenObject<OrderSyncDto>, orderSync, "orderSync")            \
    F(TrueOnly, stale, "stale")                                          \
    F(TextOrNull, staleAt, "staleAt")                                    \
    F(TrueOnly, unavailable, "unavailable")

// The KPI summary reply.
struct KpiSummaryResponse {
    ZT_KPI_SUMMARY_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static KpiSummaryResponse fromJson(const Json& json);
};

#define ZT_TOP_SELLERS_RESPONSE_FIELDS(F)                         \
    F(LenientList<TopItemSalesDto>, topItemSales, "topItemSales") \
    F(LenientList<TopStoreSalesDto>, topStoreSales, "topStoreSales")

struct TopSellersResponse {
    ZT_TOP_SELLERS_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static TopSellersResponse fromJson(const Json& json);
};

#define ZT_PAYMENT_BREAKUP_RESPONSE_FIELDS(F) F(LenientList<PaymentStatDto>, payment, "payment")

struct PaymentBreakupResponse {
    ZT_PAYMENT_BREAKUP_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static PaymentBreakupResponse fromJson(const Json& json);
};

#define ZT_OPERATIONS_SUMMARY_RESPONSE_FIELDS(F)    \
    F(SafeInt<>, activeStores, "activeStores")     \
    F(SafeInt<>, activeLicenses, "activeLicenses") \
    F(SafeInt<>, liveInPastHour, "liveInPastHour")

// Counts read as the order answers read integers (toIntSafe): a real is cut
// toward zero, a text must be an integer, anything else gives -1.
struct OperationsSummaryResponse {
    ZT_OPERATIONS_SUMMARY_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static OperationsSummaryResponse fromJson(const Json& json);
};

}  // namespace zt_core
