#pragma once

#include <vector>

#include <QHash>
#include <QStringList>
#include <QtGlobal>

#include "zt_core/cart_calculation/tax_bucket.h"
#include "zt_core/models/sale/calculated_tax.h"
#include "zt_core/models/sale/tax_data.h"

namespace zt_core {

// Every tax of the store by its id.
using TaxMap = QHash<qint64, TaxData>;

// The taxes that apply and the sum of their percentages.
struct ResolvedTaxes {
    std::vector<TaxData> taxes;
    double rate = 0;
};

// The tax arithmetic that the cart calculation, the bundle split and the
// order amounts share. Tax amounts are rounded per tax line (two decimals,
// halves away from zero), bases are kept unrounded.
struct BaseCalculation {
    // The taxes of `taxIds` found in the map, in list order: integrated
    // (inter-state) taxes only when `calculateIGST`, the others only when not.
    // An id that is not a number or not in the map adds nothing.
    static ResolvedTaxes calculateTaxRate(const QStringList& taxIds, const TaxMap& taxMap, bool calculateIGST = false);

    // Adds `amount` to the bucket of every tax of the list: each tax is due
    // on the full base.
    static void accumulateTaxableBase(TaxBucketMap& buckets, const std::vector<TaxData>& taxes, double amount);

    // One tax line per bucket, in bucket order.
    static std::vector<CalculatedTax> buildTaxBreakupFromBuckets(const TaxBucketMap& buckets);

    // One line per tax id, in first-seen order; values of the same id added
    // and rounded, every other field (the base too) from the first line.
    static std::vector<CalculatedTax> mergeTaxBreakups(const std::vector<CalculatedTax>& taxes);

    // The tax values added, rounded to two decimals.
    static double sumTax(const std::vector<CalculatedTax>& taxes);
};

}  // namespace zt_core
