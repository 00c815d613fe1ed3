/*
 * Reads a proforma invoice and works out its amounts. Reading fills the summaries, lines and
 * customers; each line also passes through a step that takes in the form the till posts. The
 * amounts are built in two levels: a line turns its comma-separated texts into discounts, charges
 * and taxes, and the invoice adds up its lines, then puts the order's own taxes and charges on top
 * and rounds again.
 */
#include "zt_core/models/order/answers/pi_data.h"

#include <cmath>

#include "zt_core/json/map_parse.h"
#include "zt_core/models/order/stored/comma_lists.h"
#include "zt_core/models/order/stored/order_amount_texts.h"
#include "zt_core/utils/number_formatter.h"

namespace zt_core {

namespace {

// A line read back as the till posted it: its taxes in its "taxes" list and
// its pricing as a JSON true or false, which the number field reads as 0 (a
// price with its taxes in would be taxed again on top when billed).
void readProformaLineAsPosted(PIDetail& line, const Json& json) {
    line.listedTaxIds = CommaLists::listedIds(json, "taxes", "taxID");
    const auto taxes = json.is_object() ? json.find("taxes") : json.end();
    if (taxes != json.end() && taxes->is_array()) {
        for (const Json& entry : *taxes) {
            // One entry that does not read is skipped, never the whole invoice.
            if (!entry.is_object()) continue;
            try {
                CalculatedTax tax = CalculatedTax::fromJson(entry);
                // Taxes of zero or less are left out, so they neither show on the line nor count
                // in its tax sum.
                if (tax.taxValue > 0) line.listedTaxes.push_back(std::move(tax));
            } catch (const std::exception&) {
            }
        }
    }
    const auto inclusive = json.is_object() ? json.find("priceIncludesTaxes") : json.end();
    // Acts on a JSON true or false alone; a number keeps the value the field table read.
    if (inclusive != json.end() && inclusive->is_boolean()) line.priceIncludesTaxes = inclusive->get<bool>() ? 1 : 0;
}

}  // namespace

ZT_DEFINE_FROM_JSON(PIDetail, ZT_PI_DETAIL_FIELDS, readProformaLineAsPosted)
ZT_DEFINE_TO_JSON(PIDetail, ZT_PI_DETAIL_FIELDS)

AmountDetail PIDetail::amountDetail() const {
    // Halves round away from zero: a productValue of 104.5 gives a total of 105 and a rounding of
    // 0.5, and 104.3 gives 104 and -0.3.
    const double whole = std::round(productValue);

    AmountDetail::Fields f;
    const QStringList discountPieces = CommaLists::splitRaw(discountPrices);
    const QStringList discountNamePieces = CommaLists::splitRaw(discountNames);
    for (qsizetype i = 0; i < discountPieces.size(); ++i) {
        // Names and prices are matched by their position in the two texts.
        f.discounts.push_back(AppliedAmount{CommaLists::at(discountNamePieces, i),
                                            CommaLists::number(discountPieces.at(i)), std::nullopt});
    }
    const QStringList chargePieces = CommaLists::splitRaw(additionalChargePrices);
    const QStringList chargeNamePieces = CommaLists::splitRaw(additionalChargeNames);
    double charges = 0;
    for (qsizetype i = 0; i < chargePieces.size(); ++i) {
        const double price = CommaLists::number(chargePieces.at(i));
        charges += price;
        // The sum takes in each price, the list just those above zero: prices of 10, 0 and 5 give
        // a sum of 15 and two entries.
        if (price > 0) f.charges.push_back(AppliedAmount{CommaLists::at(chargeNamePieces, i), price, std::nullopt});
    }
    f.taxes = OrderAmountTexts::proformaTaxes(taxIDs, taxNames, taxPercentages, taxValues);
    // A line posted by the till names its taxes in its list, its texts empty:
    // without them its reprint and totals would show no tax.
    double listedTax = 0;
    // The list is used only when the texts give no tax, so a line that carries both is not taxed
    // twice.
    if (f.taxes.empty()) {
        f.taxes = listedTaxes;
        for (const CalculatedTax& tax : listedTaxes) listedTax += tax.taxValue;
    }

    f.total = NumberFormatter::roundDouble(whole);
    f.rounding = whole - productValue;
    // The line's charges are part of taxableValue and are taken out here: 110 with charges of 10
    // leaves 100.
    f.subtotal = taxableValue - charges;
    f.totalCharge = charges;
    f.basePrice = productBasePrice;
    f.totalDiscount = discountTotalValue;
    // The line's own tax total wins when above zero; otherwise listed taxes of 2.5 and 2.5 give 5.
    f.totalTax = totalTaxValue > 0 ? totalTaxValue : NumberFormatter::roundDouble(listedTax);
    return AmountDetail(std::move(f));
}

PiData PiData::fromJson(const Json& map) {
    PiData d;
    d.summaries = MapParse::listOrEmpty(map, "PISummary", &PISummary::fromJson);
    try {
        // When the lines cannot be read the invoice is kept without them, whereas an error in the
        // summaries or the customers goes on to the caller.
        d.details = MapParse::listOrEmpty(map, "PIDetail", &PIDetail::fromJson);
    } catch (const std::exception&) {
        d.details.clear();
    }
    d.customers = MapParse::listOrEmpty(map, "customerInfo", &CustomerDto::fromJson);
    return d;
}

AmountDetail PiData::amountDetail() const {
    // The first summary speaks for the invoice; without one, an empty summary stands in and there
    // are no order-level charges or taxes.
    const PISummary summary = summaries.empty() ? PISummary{} : summaries.front();

    std::vector<AppliedAmount> orderCharges;
    double orderChargeSum = 0;
    if (!summaries.empty()) {
        const QStringList prices = CommaLists::splitRaw(summary.additionalChargePrices);
        const QStringList names = CommaLists::splitRaw(summary.additionalChargeNames);
        for (qsizetype i = 0; i < prices.size(); ++i) {
            const double price = CommaLists::number(prices.at(i));
            orderChargeSum += price;
            if (price > 0) orderCharges.push_back(AppliedAmount{CommaLists::at(names, i), price, std::nullopt});
        }
    }
    const std::vector<CalculatedTax> orderTaxes =
        summaries.empty() ? std::vector<CalculatedTax>{}
                          : OrderAmountTexts::proformaTaxes(summary.PITaxIDs, summary.PITaxNames,
                                                            summary.PITaxPercentages, summary.PITaxValues);
    double orderTaxSum = 0;
    for (const CalculatedTax& tax : orderTaxes) orderTaxSum += tax.taxValue;

    AmountDetail lines = AmountDetail::zero();
    for (const PIDetail& line : details) lines = lines + line.amountDetail();

    // The line totals are already whole numbers here. Lines of 105 and 50 with an order tax of 2.3
    // and a charge of 10 give 167.3, hence a total of 167 and a rounding of -0.3.
    const double full = lines.total() + orderTaxSum + orderChargeSum;
    const double whole = std::round(full);

    AmountDetail::Fields f;
    f.total = NumberFormatter::roundDouble(whole);
    f.rounding = whole - full;
    f.subtotal = lines.subtotal();
    f.basePrice = lines.basePrice();
    f.totalDiscount = lines.totalDiscount();
    f.discounts = lines.discounts();
    f.totalCharge = lines.totalCharge() + orderChargeSum;
    // Taken from the summary as it stands, not added up from the taxes listed below.
    f.totalTax = summary.taxes;
    f.taxes = lines.taxes();
    f.taxes.insert(f.taxes.end(), orderTaxes.begin(), orderTaxes.end());
    f.charges = lines.charges();
    f.charges.insert(f.charges.end(), orderCharges.begin(), orderCharges.end());
    // These entries are also in f.charges, so adding the two lists together would count the
    // order's charges twice.
    f.orderCharges = orderCharges;
    return AmountDetail(std::move(f));
}

}  // namespace zt_core
