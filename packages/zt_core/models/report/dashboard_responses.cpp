/*
 * Builds the dashboard records from JSON. Most readers are generated from the field lists in the
 * header, and larger replies are put together from the smaller records. The sales curve and the
 * home totals are read by hand, because their data is a list of pairs and an object two levels
 * down.
 */
#include "zt_core/models/report/dashboard_responses.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(KpiMetricDto, ZT_KPI_METRIC_DTO_FIELDS)
ZT_DEFINE_FROM_JSON(TopStoreSalesDto, ZT_TOP_STORE_SALES_DTO_FIELDS)
ZT_DEFINE_FROM_JSON(TopItemSalesDto, ZT_TOP_ITEM_SALES_DTO_FIELDS)
ZT_DEFINE_FROM_JSON(TopCatSalesDto, ZT_TOP_CAT_SALES_DTO_FIELDS)
ZT_DEFINE_FROM_JSON(PaymentStatDto, ZT_PAYMENT_STAT_DTO_FIELDS)

RevenueChartDto RevenueChartDto::fromJson(const Json& json) {
    RevenueChartDto chart;
    if (const Json* data = MapParse::lookup(json, "data"); data && data->is_array()) {
        for (const Json& element : *data) {
            // The size is checked before the indexing below: [9] is skipped, while [9, 120.5, 3]
            // gives x = 9 and y = 120.5.
            if (!element.is_array() || element.size() < 2) continue;
            chart.data.push_back({lenientInt(&element[0]), lenientReal(&element[1])});
        }
    }
    chart.label = MapParse::optionalText(json, "label");
    return chart;
}

DashboardStatsDto DashboardStatsDto::fromJson(const Json& json) {
    DashboardStatsDto record;
    // The macro is given neither target nor source, so it relies on the local names record and
    // json.
    ZT_DASHBOARD_STATS_DTO_FIELDS(ZT_FIELD_READ)
    const auto objectOrEmpty = [](const Json& map, std::string_view key) {
        const Json* v = MapParse::lookup(map, key);
        return v && v->is_object() ? *v : Json::object();
    };
    // The chart is not in the field list and needs this step of its own; a missing level gives a
    // curve without points.
    record.chart = RevenueChartDto::fromJson(objectOrEmpty(objectOrEmpty(json, "chart"), "salesData"));
    return record;
}

ZT_DEFINE_FROM_JSON(KpiSummaryDto, ZT_KPI_SUMMARY_DTO_FIELDS)
ZT_DEFINE_FROM_JSON(SalesByHourDto, ZT_SALES_BY_HOUR_DTO_FIELDS)
ZT_DEFINE_FROM_JSON(DashboardHomeStatsResponse, ZT_DASHBOARD_HOME_STATS_RESPONSE_FIELDS)
ZT_DEFINE_FROM_JSON(OrderSyncStoreDto, ZT_ORDER_SYNC_STORE_DTO_FIELDS)
ZT_DEFINE_FROM_JSON(OrderSyncDto, ZT_ORDER_SYNC_DTO_FIELDS)
ZT_DEFINE_FROM_JSON(KpiSummaryResponse, ZT_KPI_SUMMARY_RESPONSE_FIELDS)
ZT_DEFINE_FROM_JSON(TopSellersResponse, ZT_TOP_SELLERS_RESPONSE_FIELDS)
ZT_DEFINE_FROM_JSON(PaymentBreakupResponse, ZT_PAYMENT_BREAKUP_RESPONSE_FIELDS)
ZT_DEFINE_FROM_JSON(OperationsSummaryResponse, ZT_OPERATIONS_SUMMARY_RESPONSE_FIELDS)

}  // namespace zt_core
