#pragma once

#include <optional>

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"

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

    // The cart line's form: a missing unit is a single piece.
    static ProductMeasurement fromJson(const Json& map);
    Json toJson() const;

    bool operator==(const ProductMeasurement&) const = default;
};

// The two JSON forms of a product over one list of its members: the
// catalogue's (`toJson`: optional members written as null) and the cart
// line's short form that a chosen modifier carries (`fromLineJson` /
// `toLineJson`: unset members written as their empty value). Each row is
// member, key, the catalogue form's kind, the line form's kind; `Skipped`
// leaves the member out of that form. Only the applied rule is in neither.
#define ZT_PRODUCT_FIELDS(F)                                                                              \
    F(id, "id", AsHeld, NumberAsIntOr<0>)                                                                 \
    F(categoryId, "categoryId", AsHeld, NumberAsIntOrNull)                                                \
    F(subCategoryId, "subCategoryId", AsHeld, NumberAsIntOrNull)                                          \
    F(brandId, "brandId", Skipped, NumberAsIntOrNull)                                                     \
    F(name, "name", AsHeld, Text)                                                                         \
    F(price, "price", AsHeld, NumberOrZero)                                                               \
    F(costPrice, "costPrice", AsHeld, NumberOrZero)                                                       \
    F(mrp, "mrp", Skipped, NumberOrZero)                                                                  \
    F(taxIds, "taxIds", AsHeld, UnsetWrittenEmpty<field::TextListOrEmpty>)                                \
    F(chargeIds, "chargeIds", Skipped, UnsetWrittenEmpty<field::TextListOrEmpty>)                         \
    F(priceIncludesTaxes, "priceIncludesTaxes", AsHeld, UnsetWrittenEmpty<field::OptionalTrueOnly>)       \
    F(isProductGroupEnabled, "isProductGroupEnabled", AsHeld, UnsetWrittenEmpty<field::OptionalTrueOnly>) \
    F(measurement, "measurement", RecordOrEmpty<ProductMeasurement>, RecordOrEmpty<ProductMeasurement>)   \
    F(productType, "productType", AsHeld, UnsetWrittenEmpty<field::OptionalText>)                         \
    F(image, "image", AsHeld, NullableText)                                                               \
    F(sku, "sku", AsHeld, NullableText)                                                                   \
    F(sellOnStore, "sellOnStore", AsHeld, Skipped) /* a line's product is sold on the store */            \
    F(barcode, "barcode", AsHeld, Skipped)                                                                \
    F(enableLowStockAlert, "enableLowStockAlert", AsHeld, UnsetWrittenEmpty<field::OptionalTrueOnly>)     \
    F(inventory, "inventory", AsHeld, NumberOrZero)                                                       \
    F(hasModifier, "hasModifier", AsHeld, UnsetWrittenEmpty<field::OptionalTrueOnly>)                     \
    F(isDynamicPricing, "isDynamicPricing", AsHeld, TrueOnly)                                             \
    F(inventoryBehaviourOnSales, "inventoryBehaviourOnSales", Skipped, NullableText)                      \
    F(allowVariablePricing, "allowVariablePricing", Skipped, UnsetWrittenEmpty<field::OptionalTrueOnly>)  \
    F(stockAttributeIds, "stockAttributeIds", AsHeld, NullableText)                                       \
    F(incomeHead, "incomeHead", AsHeld, NullableText)                                                     \
    F(manufacturerID, "manufacturerID", AsHeld, NumberAsIntOrNull)                                        \
    F(hsnCode, "hsnCode", AsHeld, Skipped)

// The selling record of one product variant, as the billing screens, the cart
// and the add flows use it. Built from a product row, a stored modifier line or
// a custom item; read only in the cart line's form.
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

    // The catalogue form: leaves out brandId, mrp, chargeIds,
    // inventoryBehaviourOnSales, allowVariablePricing and the applied rule.
    Json toJson() const;

    // The cart line's form. Its reader marks the product as sold on the
    // store; sellOnStore, barcode, hsnCode and the applied rule are not in it.
    static Product fromLineJson(const Json& map);
    Json toLineJson() const;
};

// The cart line's form as a nested record of a table (field::RecordOrEmptyAs).
struct ProductLineForm {
    using type = Product;
    static Product fromJson(const Json& map) { return Product::fromLineJson(map); }
    static Json toJson(const Product& product) { return product.toLineJson(); }
};

}  // namespace zt_core
