#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "zt_core/models/order/stored/grouped_order_detail_item.h"
#include "zt_core/models/sale/amount_detail.h"
#include "zt_core/models/store/order_summary_item.h"

namespace zt_core {

// What the detail screens make of a stored order's lines: equal lines merged
// for display, the number of items, and the order's money rebuilt.
struct OrderLines {
    // Lines of one product, batch and set of modifiers become one line, in
    // the order their first line came; amounts add up and the comma texts
    // are joined, the first line's first.
    static std::vector<OrderDetailItem> mergeSameProducts(const std::vector<OrderDetailItem>& lines);
    // "no_modifiers", or each modifier's identifying values joined by "_",
    // sorted, joined by "|": the order modifiers were added in does not matter.
    static QString buildModifierKey(const std::optional<std::vector<ModifierOrderItemDto>>& modifiers);
    // "<product>_<batch>_<modifier key>", or "<product>_<modifier key>"
    // without a batch: lines of one key merge.
    static QString mergeKey(const OrderDetailItem& line);

    // Every line of every group, group by group, then merged.
    static std::vector<OrderDetailItem> flattenedProducts(const std::vector<GroupedOrderDetailItem>& groups);
    // A bundle counts once, single lines each.
    static int totalItemCount(const std::vector<GroupedOrderDetailItem>& groups);
    // The lines' amounts added up with the summary's order-level totals; the
    // total is the stored gross bill.
    static AmountDetail buildAmountDetail(const OrderSummaryItem& summary,
                                          const std::vector<GroupedOrderDetailItem>& groups);
};

}  // namespace zt_core
