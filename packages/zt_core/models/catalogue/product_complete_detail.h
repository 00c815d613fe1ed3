#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"

namespace zt_core {

// The catalogue facts of one product that order creation needs, built from a
// product row. Written, never read.
struct ProductCompleteDetail {
    QString productId;
    qint64 categoryId = -1;
    QString categoryName;
    qint64 subCategoryId = -1;
    QString subCategoryName;
    qint64 brandID = -1;
    QString brandName;
    QString incomeHeadID;
    QString incomeHeadName;
    QString soldIn;
    QString soldInValue;
    double costPrice = 0;
    QString barcode;
    QString sku;
    QString hsnOrSACCode;
    QString productType;
    QString additionalChargeIDs;
    double mrp = 0;
    std::optional<bool> enableLowStockAlertProduct;
    QString stockAttributeIDs;
    std::optional<bool> enableProductGroup;
    qint64 manufacturerID = -1;
    QString manufacturerName;
    QString inventoryBehaviourOnSales;

    Json toJson() const;
};

}  // namespace zt_core
