/*
 * Reads and writes a proforma line through its field table, and turns its texts into an
 * AmountDetail. The single discounts, charges and taxes are split from the parallel comma texts,
 * while the discount and tax totals are taken from the line's own numbers, not summed from those
 * lists.
 */
#include "zt_core/models/order/answers/pi_detail.h"

#include <cmath>

#include "zt_core/models/order/stored/comma_lists.h"
#include "zt_core/models/order/stored/order_amount_texts.h"
#include "zt_core/utils/number_formatter.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(PIDetail, ZT_PI_DETAIL_FIELDS)
ZT_DEFINE_TO_JSON(PIDetail, ZT_PI_DETAIL_FIELDS)

AmountDetail PIDetail::amountDetail() const {
    const double whole = std::round(productValue);

    AmountDetail::Fields f;
    const QStringList discountPieces = CommaLists::splitRaw(discountPrices);
    const QStringList discountNamePieces = CommaLists::splitRaw(discountNames);
    // The price pieces set the number of entries, so surplus names are dropped.
    for (qsizetype i = 0; i < discountPieces.size(); ++i) {
        f.discounts.push_back(AppliedAmount{CommaLists::at(discountNamePieces, i),
                                            CommaLists::number(discountPieces.at(i)), std::nullopt});
    }
    const QStringList chargePieces = CommaLists::splitRaw(additionalChargePrices);
    const QStringList chargeNamePieces = CommaLists::splitRaw(additionalChargeNames);
    double charges = 0;
    for (qsizetype i = 0; i < chargePieces.size(); ++i) {
        const double price = CommaLists::number(chargePieces.at(i));
        charges += price;
        // A charge priced 0 gets no entry, whereas a discount is listed whatever its value.
        if (price > 0) f.charges.push_back(AppliedAmount{CommaLists::at(chargeNamePieces, i), price, std::nullopt});
    }
    f.taxes = OrderAmountTexts::proformaTaxes(taxIDs, taxNames, taxPercentages, taxValues);

    f.total = NumberFormatter::roundDouble(whole);
    // Positive when rounded up: 99.6 gives 100 and 0.4, 99.4 gives 99 and -0.4.
    f.rounding = whole - productValue;
    // taxableValue includes the charges: 110 with charges "6,4" gives a subtotal of 100.
    f.subtotal = taxableValue - charges;
    f.totalCharge = charges;
    f.basePrice = productBasePrice;
    f.totalDiscount = discountTotalValue;
    f.totalTax = totalTaxValue;
    return AmountDetail(std::move(f));
}

}  // namespace zt_core
