#pragma once

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"

namespace zt_core {

// The names of a variant, alike in this row and in the report's reply row.
#define ZT_STOCK_MOVEMENT_NAME_FIELDS(F) \
    F(Text, productName, "productName")  \
    F(Text, barcode, "barcode")          \
    F(Text, brandName, "brandName")      \
    F(Text, sku, "sku")                  \
    F(Text, unitName, "unitName")        \
    F(Text, variantName, "variantName")

#define ZT_STOCK_MOVEMENT_ITEM_FIELDS(F)          \
    F(IntOr<0>, variantId, "variantId")           \
    F(IntOr<0>, productId, "productId")           \
    ZT_STOCK_MOVEMENT_NAME_FIELDS(F)              \
    F(Real, avgCost, "avgCost")                   \
    F(Real, stockIn, "stockIn")                   \
    F(Real, stockTransfer, "stockTransfer")       \
    F(Real, stockOut, "stockOut")                 \
    F(Real, stockOpening, "stockOpening")         \
    F(Real, stockNet, "stockNet")                 \
    F(Real, stockClosing, "stockClosing")         \
    F(Real, stockClosingCost, "stockClosingCost") \
    F(Real, itr, "itr")                           \
    F(Real, dsi, "dsi")                           \
    F(Real, avgStockLevel, "avgStockLevel")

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
