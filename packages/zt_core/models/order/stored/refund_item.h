#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/models/order/stored/grouped_order_detail_item.h"

namespace zt_core {

// A row of the refund selection page: one single line, or one whole bundle.
struct RefundItem {
    qint64 id = 0;
    bool isBundle = false;
    QString name;
    double price = 0;
    double quantity = 0;
    std::vector<OrderDetailItem> items;   // a bundle's lines
    std::optional<OrderDetailItem> item;  // a single line
};

// Rows for the grouped lines of a stored order, in their order. Single lines
// with nothing ordered, and bundles with no line left, give no row.
std::vector<RefundItem> buildRefundItems(const std::vector<GroupedOrderDetailItem>& groups);

}  // namespace zt_core
