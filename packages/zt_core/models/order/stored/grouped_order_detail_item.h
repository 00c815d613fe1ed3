#pragma once

#include <optional>
#include <vector>

#include "zt_core/models/order/stored/order_detail_item.h"

namespace zt_core {

// The lines of one bundle of an order, or (without a bundle id) its single lines.
struct GroupedOrderDetailItem {
    std::optional<qint64> bundleId;
    // The bundle instance (two of one bundle sold are two groups); none
    // outside a bundle.
    std::optional<qint64> bundleSubId;
    std::optional<QString> bundleName;
    std::optional<double> bundlePrice;
    std::optional<qint64> bundleQuantity;
    bool displayBundleItemsOnInvoice = false;
    std::vector<OrderDetailItem> items;
};

}  // namespace zt_core
