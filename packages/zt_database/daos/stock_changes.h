#pragma once

#include <utility>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/models/catalogue/inventory_update.h"
#include "zt_database/database/app_database.h"
#include "zt_database/entities/sql_types.h"

namespace zt_database {

enum class StockChange { replace, decrease, increase };

// One key and the quantity its stock is set to, lowered by or raised by.
using StockItem = std::pair<SqlValue, double>;

// The items of inventory changes keyed by one of their ids (the product id
// or the batch-variant id, a text either way).
inline std::vector<StockItem> stockItemsOf(const std::vector<zt_core::InventoryUpdate>& updates,
                                           QString zt_core::InventoryUpdate::*key) {
    std::vector<StockItem> items;
    items.reserve(updates.size());
    for (const zt_core::InventoryUpdate& u : updates) items.emplace_back(u.*key, u.quantity);
    return items;
}

// The stock updates after a sale, a refund or a stock transaction: one
// prepared UPDATE of `stockColumn` by `keyColumn`, element by element in
// order, in one transaction. A key without a row changes nothing; a failing
// element (a NaN quantity reaches the NOT NULL column as NULL) undoes the
// list. Not announced to the watchers: the screens re-read the stock they
// show, and a watch re-run per sale line is wasted work. An empty list sends
// nothing.
QCoro::Task<void> applyStockChanges(AppDatabase& database, QString table, QString stockColumn, QString keyColumn,
                                    StockChange change, std::vector<StockItem> items);

}  // namespace zt_database
