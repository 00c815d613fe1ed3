#pragma once

#include <QString>
#include <QtGlobal>

namespace zt_core {

// A row of the stock level report.
struct StockLevelItem {
    qint64 productId = 0;
    double inventory = 0;
    double inventoryCost = 0;
    QString barcode;
    QString sku;
    QString productName;
    QString unitName;
    QString categoryName;
    QString brandName;
    bool isEnableProductGroup = false;

    bool operator==(const StockLevelItem&) const = default;
};

}  // namespace zt_core
