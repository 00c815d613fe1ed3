#pragma once

// A listed purchase order's lines as cart lines, for reopening the order in
// the purchase-order form.

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "zt_core/models/inventory/purchase_orders.h"
#include "zt_core/models/sale/batch_variant.h"
#include "zt_core/models/sale/cart_item.h"

namespace rodi {

// The id texts of a comma list, trimmed, without the empty ones and "0"
// (no tax); order and repeats kept: "3, 0, ,7,3" gives 3, 7, 3.
QStringList parsePurchaseOrderIds(const QString& text);

struct PurchaseOrderItemCartMapper {
    // The line's batch variant for a cart line: `BatchVariant::stockIn` of
    // its id and trimmed name when the id is above 0 or the name is not
    // blank; none otherwise.
    static std::optional<zt_core::BatchVariant> resolvedBatchVariant(const zt_core::PurchaseOrderItem& item);
    // The unit cost: the actual price, else the displayed one, else the
    // sales over the quantity (each only when above 0), else 0.
    static double unitCost(const zt_core::PurchaseOrderItem& item);
};

struct PurchaseOrderCartItemMapper {
    // One cart line per item, in order; prices include taxes when the
    // summary's "isPriceInclusive" is 1.
    static std::vector<zt_core::CartItem> toCartItems(const zt_core::PurchaseOrder& order);
};

}  // namespace rodi
