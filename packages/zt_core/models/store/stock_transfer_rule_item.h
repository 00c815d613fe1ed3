#pragma once

#include <QString>

namespace zt_core {

// Where a stock transfer rule lets stock go: comma-separated ids.
struct StockTransferRuleItem {
    QString destinationStoreIDs;
    QString destinationWarehouseIDs;

    bool operator==(const StockTransferRuleItem&) const = default;
};

}  // namespace zt_core
