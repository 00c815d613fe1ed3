#pragma once

#include <QString>

namespace zt_core {

// One stock change after a sale, a refund or a stock transaction: the product
// (and, for batch products, the batch variant) as the texts the tables key
// them by, and the quantity to set, take away or add.
struct InventoryUpdate {
    QString productId;
    QString batchVariantId;
    double quantity = 0;

    bool operator==(const InventoryUpdate&) const = default;
};

}  // namespace zt_core
