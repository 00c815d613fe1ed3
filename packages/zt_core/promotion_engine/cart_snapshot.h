#pragma once

#include <optional>
#include <stdexcept>
#include <vector>

#include <QString>
#include <QStringList>

#include "zt_core/models/sale/amount_detail.h"
#include "zt_core/models/sale/tax_data.h"
#include "zt_core/promotion_engine/product_scope.h"

namespace zt_core {

// One cart line as the discount engine sees it: the engine reads the flat
// values only (line key, quantities, net prices, tax rate, scope ids). The cart
// calculation builds these from its lines (prices net of tax) and carries
// what it needs after the discount run in the trailing fields, which the
// engine never reads. The scope ids are the `ProductScope` base.
struct CartProductSnapshot : ProductScope {
    QString productId;  // the line key: the line's identity in the engine and its results
    QString catalogProductId;
    double quantity = 0;
    double consumableQuantity = 0;
    double unitPrice = 0;  // net of tax
    bool priceIncludesTaxes = false;
    double taxRate = 0;  // total percent
    double mrp = 0;      // net of tax, like unitPrice
    double workingPrice = 0;  // values the cart before discounts

    // Read by the cart calculation only.
    QStringList chargeIds;       // product-scope charges the line carries
    std::vector<TaxData> taxes;  // the resolved taxes; empty for a bundle priced from its children
    std::vector<CartProductSnapshot> children;  // a bundle whose price and tax come from its children
    std::vector<AmountDetail> bundleChildIntrinsicAmounts;  // stored amount of each child for one bundle
    // The unit price as marked, taxes included for a tax-inclusive line (for
    // a bundle priced from its children: theirs for one bundle); 0 when the
    // snapshot was not built from cart lines.
    double markedPrice = 0;
};

// Two lines of one snapshot with one key: their amounts could not be told
// apart, so the engines refuse the cart instead of pricing one line twice.
class DuplicateLineKeyError : public std::logic_error {
public:
    explicit DuplicateLineKeyError(const QString& key)
        : std::logic_error("Two cart lines share the line key " + key.toStdString()) {}
};

struct CartSnapshot {
    std::vector<CartProductSnapshot> products;
    double subtotal = 0;  // what competing order discounts are ranked against
};

}  // namespace zt_core
