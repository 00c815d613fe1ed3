#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"

namespace zt_core {

// One line of a stock transaction or stock request.
struct NewStockItem {
    qint64 productID = 0;
    double quantity = 0;
    double productActualPrice = 0;
    double orderSubID = 0;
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

    // The product id goes again as the variant id, the quantity three times.
    Json toJson() const;

    bool operator==(const NewStockItem&) const = default;
};

}  // namespace zt_core
