#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "zt_core/models/sale/amount_detail.h"
#include "zt_core/promotion_engine/product_scope.h"

namespace zt_core {

// One cart line as the cart calculation takes it in; the cart state holder
// builds it from a cart line. Its catalogue keys are the `ProductScope` base.
struct BasicCart : ProductScope {
    qint64 lineKey = 0;  // ties the line to its amounts in the result
    QString productId;
    std::optional<QString> name;
    double quantity = 0;            // in base units (times the unit's conversion factor)
    double consumableQuantity = 0;  // the same; the promotions consume from it
    double unitPrice = 0;           // with modifiers, or the slab price that replaces it
    double mrp = 0;
    bool priceIncludesTaxes = false;  // for the price and the MRP alike
    QStringList taxIds;
    QStringList chargeIds;  // product-scope charges
    // A bundle whose price and tax come from its children.
    std::vector<BasicCart> childItems;
    // A bundle's stored amount of each child for one bundle, in child order.
    std::vector<AmountDetail> bundleChildIntrinsicAmounts;
};

}  // namespace zt_core
