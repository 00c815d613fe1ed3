#pragma once

#include <vector>

#include "zt_core/models/order/answers/order_detail_response.h"
#include "zt_core/models/order/answers/order_search_response.h"
#include "zt_core/models/order/answers/order_summary_response.h"
#include "zt_core/models/order/stored/order_detail.h"
#include "zt_core/models/store/order_search_item.h"

namespace zt_core {

// The order detail answer as the detail screens hold it.
struct OrderDetailMapper {
    // Each line converted, the lines that carry nothing dropped, the rest
    // grouped by bundle instance (groupLines). Without a summary the summary
    // holds its defaults; without a customer it is a customer of empty texts.
    static OrderDetail toDomain(const OrderDetailResponse& response);

    // The pipeline every order detail shares (sales orders too): the line
    // filter (keepsLine), groups by (bundle id, bundle sub-id) in the order
    // each is first met (lines outside any bundle form one group), each
    // group's lines merged (OrderLines::mergeSameProducts) and its bundle
    // count the fewest bundles still standing among its lines.
    static std::vector<GroupedOrderDetailItem> groupLines(const std::vector<OrderDetailItem>& lines);
    // Kept: a quantity above 0, a void quantity above 0, a voided line, or a
    // negative quantity inside a bundle.
    static bool keepsLine(const OrderDetailItem& line);
    // The bundles of this line still standing after voids: its quantity over
    // the units one bundle held before voids, rounded half away from zero; 0
    // when the line has no bundle count or nothing was ordered.
    static qint64 deriveRemainingBundleQuantity(const OrderDetailItem& line);
};

// The order history's rows as the history screens hold them.
struct OrderSummary {
    std::vector<OrderSummaryItem> items;
};

struct OrderSearchList {
    std::vector<OrderSearchItem> items;
};

struct OrderSummaryMapper {
    // Each row as the detail's summary, with no void amount and no IRN
    // number; the order of the list kept.
    static OrderSummary toDomain(const OrderSummaryResponse& response);
};

struct OrderSearchMapper {
    static OrderSearchList toDomain(const OrderSearchResponse& response);
};

}  // namespace zt_core
