/*
 * Resolves tax ids to taxes, gathers taxable amounts per tax and turns them into rounded tax
 * lines. calculateTaxRate picks the taxes, accumulateTaxableBase adds amounts to their buckets,
 * and buildTaxBreakupFromBuckets computes each tax once from its gathered base, so amounts put in
 * one bucket share a single rounding. mergeTaxBreakups and sumTax work on finished lines. The
 * functions keep no state; the caller holds the buckets between calls.
 */
#include "zt_core/cart_calculation/base_calculation.h"

#include <algorithm>
#include <array>

#include "zt_core/utils/number_formatter.h"
#include "zt_core/utils/number_text.h"

namespace zt_core {

ResolvedTaxes BaseCalculation::calculateTaxRate(const QStringList& taxIds, const TaxMap& taxMap, bool calculateIGST) {
    ResolvedTaxes out;
    for (const QString& text : taxIds) {
        // Tax ids are short ASCII numbers read on every line of every
        // recalculation: narrowing them on the stack spares an allocation each.
        std::array<char, 24> narrow{};
        std::optional<qint64> id;
        // Both tests guard the narrowing: the text must fit the array, and a character outside
        // ASCII would lose bits in the cast and could pass for a digit.
        if (text.size() <= qsizetype(narrow.size()) &&
            std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; })) {
            std::transform(text.begin(), text.end(), narrow.begin(), [](QChar c) { return char(c.unicode()); });
            id = parseIntegerText(std::string_view(narrow.data(), std::size_t(text.size())));
        } else {
            id = parseIntegerText(text.toStdString());
        }
        if (!id) continue;
        // One tax named twice ("5" and "05" in a document's list) is charged once.
        if (std::any_of(out.taxes.begin(), out.taxes.end(), [&](const TaxData& t) { return t.id == *id; })) continue;
        const auto it = taxMap.constFind(*id);
        if (it == taxMap.constEnd()) continue;
        // Skipped before both additions below, so the rate stays the sum of exactly the taxes
        // listed.
        if (it->isIst != calculateIGST) continue;
        out.taxes.push_back(*it);
        out.rate += it->value;
    }
    return out;
}

void BaseCalculation::accumulateTaxableBase(TaxBucketMap& buckets, const std::vector<TaxData>& taxes, double amount) {
    for (const TaxData& tax : taxes) buckets.bucketFor(tax).taxableAmount += amount;
}

std::vector<CalculatedTax> BaseCalculation::buildTaxBreakupFromBuckets(const TaxBucketMap& buckets) {
    std::vector<CalculatedTax> out;
    out.reserve(buckets.size());
    for (const TaxBucket& b : buckets) {
        CalculatedTax t;
        t.taxID = b.taxId;
        t.accountID = b.accountId;
        t.accountName = b.accountName;
        t.nameOnBill = b.nameOnBill;
        t.taxName = b.taxName;
        t.taxPercentage = b.percentage;
        // 5 percent on a gathered 33.33 is 1.6665, stored as 1.67, while the base beside it stays
        // unrounded.
        t.taxValue = Rounding2::rounding2(b.percentage / 100 * b.taxableAmount);
        t.taxableAmount = b.taxableAmount;
        t.isIGST = b.isIGST;
        out.push_back(std::move(t));
    }
    return out;
}

std::vector<CalculatedTax> BaseCalculation::mergeTaxBreakups(const std::vector<CalculatedTax>& taxes) {
    std::vector<CalculatedTax> out;
    for (const CalculatedTax& t : taxes) {
        CalculatedTax* kept = nullptr;
        for (CalculatedTax& k : out) {
            if (k.taxID == t.taxID) {
                kept = &k;
                break;
            }
        }
        if (kept) {
            // Only the value grows: merging 1.67 on a base of 33.33 with another such line gives
            // 3.34, still shown on 33.33.
            kept->taxValue = Rounding2::rounding2(kept->taxValue + t.taxValue);
        } else {
            out.push_back(t);
        }
    }
    return out;
}

double BaseCalculation::sumTax(const std::vector<CalculatedTax>& taxes) {
    double sum = 0;
    for (const CalculatedTax& t : taxes) sum += t.taxValue;
    return Rounding2::rounding2(sum);
}

}  // namespace zt_core
