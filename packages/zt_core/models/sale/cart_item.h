#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "zt_core/json/json.h"
#include "zt_core/models/catalogue/measurement_unit.h"
#include "zt_core/models/sale/amount_detail.h"
#include "zt_core/models/sale/batch_variant.h"
#include "zt_core/models/sale/cart_bundle_meta.h"
#include "zt_core/models/sale/cart_line_item.h"
#include "zt_core/models/sale/selected_bundle.h"
#include "zt_core/models/sale/selected_modifier.h"

namespace zt_core {

// The changes copyWith may make to a line; a value not given keeps the old
// one, so none can be cleared except the warning message.
struct CartItemChanges {
    std::optional<double> actualPrice;
    std::optional<SelectedBundle> bundle;
    std::optional<CartBundleMeta> bundleMeta;
    bool clearWarningMessage = false;
    std::optional<bool> isInvalid;
    std::optional<double> price;
    std::optional<double> qty;
    std::optional<QString> remarks;
    std::optional<MeasurementUnit> unit;
    std::optional<QString> warningMessage;
};

// A product line of the sale, and the line of a held order, a kitchen ticket
// and a sales-order fulfilment: its JSON form is a storage format. Every field
// is treated as fixed once built except amountDetail, which the priced view of
// the cart assigns after each calculation.
class CartItem : public CartLineItem {
public:
    qint64 productId = 0;
    QString name;
    std::optional<QString> image;
    double qty = 0;
    double price = 0;
    // The product's own price before a manual or variable price change; when
    // absent `price` stands for it.
    std::optional<double> actualPrice;
    qint64 soldIn = 1;
    QString soldInValue = QStringLiteral("Piece");
    QStringList taxIds;
    QStringList chargeIds;
    std::optional<qint64> batchVariantId;
    bool priceIncludesTaxes = false;
    std::optional<MeasurementUnit> unit;
    std::optional<MeasurementUnit> baseUnit;
    std::optional<std::vector<SelectedModifier>> modifiers;
    std::optional<CartBundleMeta> bundleMeta;  // set on a child of a bundle
    std::optional<SelectedBundle> bundle;  // set on a bundle's own line
    bool allowVariablePricing = false;
    std::optional<BatchVariant> batchVariant;
    std::optional<qint64> purchaseOrderSubId;
    std::optional<QString> piNumber;
    std::optional<double> orderSubId;
    std::optional<QString> salesOrderId;
    std::optional<QString> fulfillmentId;
    double mrp = 0;
    std::optional<qint64> categoryId;
    std::optional<qint64> brandId;
    std::optional<qint64> kotId;
    std::optional<qint64> kotSubId;
    std::optional<QString> bundleKotSubIds;  // kept with the stored order line only
    std::optional<qint64> subCategoryId;
    std::optional<QString> incomeHead;
    std::optional<qint64> manufacturerID;
    bool nonProduct = false;  // a custom item; not in the JSON form
    bool isInvalid = false;  // failed a validation; not in the JSON form
    std::optional<QString> warningMessage;  // not in the JSON form
    std::optional<QString> hsnCode;
    std::optional<QString> itemStatus;
    std::optional<QString> remarks;
    AmountDetail amountDetail;

    // Fails (JsonReadError) when "qty" or "price" is not a number or
    // "amountDetail" is not an object; every other key falls back.
    static CartItem fromJson(const Json& map);
    Json toJson() const;

    // A copy has no computed money until the next calculation.
    CartItem copyWith(const CartItemChanges& changes) const;

    double modifierPrice() const;
    double perItemPrice() const { return price + modifierPrice(); }
    double cartAmount() const override { return actualPrice.value_or(price) + modifierPrice(); }
    double currentQty() const override { return qty; }
    // The quantity in the product's base unit: `qty` times the unit's
    // conversion factor (1 without a unit), what is priced and posted.
    double baseQuantity() const { return qty * (unit ? unit->conversionFactor : 1.0); }
    qint64 lineKey() const override;
    // "Cheese" or "Extra Cheese +2 more"; empty without modifiers.
    QString modifierSummary() const;

    // The second half of line equality, for two product lines of one key.
    bool otherCartEqualLogic(const CartItem& other) const;
};

}  // namespace zt_core
