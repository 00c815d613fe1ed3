#pragma once

#include <optional>

#include <QString>

#include "zt_database/entities/product_rows.h"

namespace zt_database::testing {

// A product row holding what the table's defaults would give, with the id
// and name the test names.
inline Products productTestRow(const QString& id, std::optional<QString> name = std::nullopt) {
    Products row;
    row.productID = id;
    row.productName = std::move(name);
    row.productType = QStringLiteral("OTHER");
    row.isSellableOnPOS = true;
    row.isActive = true;
    row.allowManualStockIn = true;
    row.sellOnStore = 1;
    row.inventoryBehaviourOnSales = QStringLiteral("DECREASE");
    row.defaultBatchVariantID = -1;
    return row;
}

}  // namespace zt_database::testing
