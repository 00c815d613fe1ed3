#pragma once

#include <vector>

#include <QHash>
#include <QtGlobal>

#include "zt_core/models/sale/amount_detail.h"
#include "zt_core/models/discount/base_discount.h"

namespace zt_core {

// The priced cart: the order's amount, each line's amount by line key, the
// split amounts of each bundle's children, and every discount that was
// granted somewhere, once, in order of first use.
struct CartCalculatedAmount {
    AmountDetail amountDetail;
    QHash<qint64, AmountDetail> lineAmounts;
    QHash<qint64, std::vector<AmountDetail>> bundleChildAmounts;
    std::vector<DiscountPtr> appliedDiscounts;
};

}  // namespace zt_core
