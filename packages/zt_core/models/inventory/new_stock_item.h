#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"

namespace zt_core {

// One product line of a stock transaction or a stock requisition; the line
// builder of order creation fills it from a cart line and its amounts.
struct NewStockItem {
    qint64 productID = 0;
    double quantity = 0;
    double productActualPrice = 0;
    double orderSubID = 0;  // position in the list from 1, sent as 1.0, 2.0, ...
    double itemSales = 0;
    double productValue = 0;
    QString productName;
    std::optional<qint64> batchVariantID;
    std::optional<QString> batchVariantName;
    bool priceIncludesTaxes = false;
    double discountValues = 0;
    double taxableValue = 0;
    qint64 unitID = 1;
    QString status;
    double costPrice = 0;
    std::optional<qint64> purchaseOrderSubID;

    // 19 keys: the product id goes again as the variant id, the quantity
    // three times (also as ordered and new quantity).
    Json toJson() const;

    bool operator==(const NewStockItem&) const = default;
};

}  // namespace zt_core
