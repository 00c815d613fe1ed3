#pragma once

#include <optional>

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "zt_core/json/json.h"
#include "zt_core/models/catalogue/applied_rule.h"
#include "zt_core/models/catalogue/product_measurement.h"

namespace zt_core {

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
