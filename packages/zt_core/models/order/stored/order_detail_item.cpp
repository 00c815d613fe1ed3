/*
 * Answers questions about one order line from its stored fields. The bundle counts prefer the
 * line's bundle detail and fall back to its own fields, and the money is rebuilt from the comma
 * texts through OrderAmountTexts.
 */
#include "zt_core/models/order/stored/order_detail_item.h"

#include "zt_core/models/order/stored/order_amount_texts.h"
#include "zt_core/utils/number_formatter.h"

namespace zt_core {

std::optional<BundleDetailDto> OrderDetailItem::bundleDetail() const {
    if (!bundleDetails || bundleDetails->empty()) return std::nullopt;
    for (const BundleDetailDto& detail : *bundleDetails) {
        if (detail.bundleProductID == productID) return detail;
    }
    return bundleDetails->front();
}

std::optional<qint64> OrderDetailItem::effectiveBundleQuantity() const {
    const std::optional<BundleDetailDto> detail = bundleDetail();
    // A detail count below 1 counts as not given, so the line's own count gets its turn before the
    // result is none.
    if (detail && detail->bundleQuantity >= 1) return detail->bundleQuantity;
    if (bundleQuantity && *bundleQuantity >= 1) return bundleQuantity;
    return std::nullopt;
}

qint64 OrderDetailItem::effectiveBundleAppliedQuantity() const {
    const std::optional<BundleDetailDto> detail = bundleDetail();
    if (detail && detail->bundleAppliedQuantity >= 1) return detail->bundleAppliedQuantity;
    if (bundleAppliedQuantity > 0) return bundleAppliedQuantity;
    return 0;
}

AmountDetail OrderDetailItem::amountDetail() const {
    AmountDetail::Fields f;
    f.discounts = OrderAmountTexts::appliedAmounts(discountNames, discountPrices);
    f.charges = OrderAmountTexts::appliedAmounts(additionalChargeNames, additionalChargePrices);
    f.taxes = OrderAmountTexts::taxes(taxIDs, taxNames, taxPercentages, taxValues);
    const double charges = AppliedAmountList::sum(f.charges);
    // The charges are taken back out of the taxable value: 110 with charges of 10 gives a subtotal
    // of 100.
    f.subtotal = taxableValue - charges;
    f.basePrice = productBasePrice;
    f.totalTax = totalTaxValue;
    f.totalDiscount = discountTotalValue;
    f.totalCharge = charges;
    f.rounding = 0;
    // Comes from the stored line value and not from the sums above, so it need not equal subtotal
    // plus tax.
    f.total = NumberFormatter::roundDouble(productValue);
    return AmountDetail(std::move(f));
}

}  // namespace zt_core
