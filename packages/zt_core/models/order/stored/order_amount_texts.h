#pragma once

#include <vector>

#include <QString>

#include "zt_core/models/sale/applied_amount.h"
#include "zt_core/models/sale/calculated_tax.h"

namespace zt_core {

// The amounts of a stored order's comma texts, as an amount detail holds them.
struct OrderAmountTexts {
    // Pairs of names and amounts; only amounts above 0 are kept.
    static std::vector<AppliedAmount> appliedAmounts(const QString& names, const QString& amounts);
    // Taxes with a value above 0; the taxable base follows from the percentage.
    static std::vector<CalculatedTax> taxes(const QString& ids, const QString& names, const QString& percentages,
                                            const QString& values);
    // A proforma tax list: split as it is, value and percentage -1 when they
    // do not read, a value not above 0 skipped.
    static std::vector<CalculatedTax> proformaTaxes(const QString& ids, const QString& names,
                                                    const QString& percentages, const QString& values);
};

}  // namespace zt_core
