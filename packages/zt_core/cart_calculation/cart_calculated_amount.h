#pragma once

#include <vector>

#include <QHash>
#include <QtGlobal>

#include "zt_core/models/sale/amount_detail.h"
#include "zt_core/models/discount/base_discount.h"

namespace zt_core {

// The priced amount of each cart line, by line item key. The cart
// calculation fills it and order creation reads it, so both sides name one
// type; a copy shares the entries until one side changes them.
using LineAmounts = QHash<qint64, AmountDetail>;
// The children's amounts of each bundle line, in child order, by the bundle
// line's item key.
using BundleChildAmounts = QHash<qint64, std::vector<AmountDetail>>;

// The priced cart: the order's amount, each line's amount by line key, the
// split amounts of each bundle's children, and every discount that was
// granted somewhere, once, in order of first use.
struct CartCalculatedAmount {
    AmountDetail amountDetail;
    LineAmounts lineAmounts;
    BundleChildAmounts bundleChildAmounts;
    std::vector<DiscountPtr> appliedDiscounts;
};

}  // namespace zt_core
