#pragma once

#include <optional>

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "zt_core/json/json.h"

namespace zt_core {

// The price rule that priced a product on a channel ("CUSTOM", "MARK_UP" or
// "MARK_DOWN") and the line the cashier is shown about it. Kept with the
// product record; never written to its JSON.
struct AppliedRule {
    QString rule;
    QString description;

    bool operator==(const AppliedRule&) const = default;
};

// The unit a product is sold in, as the product carries it. Readers that build
// one fall back to a single piece, so that is the default here too.
struct ProductMeasurement {
    QString soldInValue = QStringLiteral("Piece");
    qint64 soldIn = 1;

    Json toJson() const;

    bool operator==(const ProductMeasurement&) const = default;
};

// The selling record of one product variant, as the billing screens, the cart
// and the add flows use it. Built from a product row, a stored modifier line or
// a custom item; it has no reader of its own.
struct Product {
    qint64 id = 0;
    std::optional<qint64> categoryId;
    std::optional<qint64> subCategoryId;
    std::optional<qint64> brandId;
    QString name;
    double price = 0;
    double costPrice = 0;
    double mrp = 0;
    std::optional<QStringList> taxIds;
    std::optional<QStringList> chargeIds;
    std::optional<bool> priceIncludesTaxes;
    std::optional<bool> isProductGroupEnabled;
    ProductMeasurement measurement;
    std::optional<QString> productType;
    std::optional<QString> image;
    std::optional<QString> sku;
    qint64 sellOnStore = 0;
    std::optional<QString> barcode;
    std::optional<bool> enableLowStockAlert;
    double inventory = 0;
    std::optional<bool> hasModifier;
    bool isDynamicPricing = false;
    std::optional<QString> inventoryBehaviourOnSales;
    std::optional<bool> allowVariablePricing;
    std::optional<QString> stockAttributeIds;
    std::optional<QString> incomeHead;
    std::optional<qint64> manufacturerID;
    std::optional<AppliedRule> appliedRule;
    std::optional<QString> hsnCode;

    // A product whose sale adds to stock instead of taking from it.
    bool isNegativeProduct() const;

    // Leaves out brandId, mrp, chargeIds, inventoryBehaviourOnSales,
    // allowVariablePricing and the applied rule.
    Json toJson() const;
};

}  // namespace zt_core
