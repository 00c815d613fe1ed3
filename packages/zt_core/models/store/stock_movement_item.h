#pragma once

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"

namespace zt_core {

// A row of the stock movement report.
struct StockMovementItem {
    qint64 variantId = 0;
    qint64 productId = 0;
    QString productName;
    QString barcode;
    QString brandName;
    QString sku;
    QString unitName;
    QString variantName;
    double avgCost = 0;
    double stockIn = 0;
    double stockTransfer = 0;
    double stockOut = 0;
    double stockOpening = 0;
    double stockNet = 0;
    double stockClosing = 0;
    double stockClosingCost = 0;
    double itr = 0;  // inventory turnover ratio
    double dsi = 0;  // days of stock on hand
    double avgStockLevel = 0;

    // Keys are the field names. Report numbers come as numbers or as their
    // text; anything else reads 0.
    static StockMovementItem fromJson(const Json& map);

    bool operator==(const StockMovementItem&) const = default;
};

}  // namespace zt_core
