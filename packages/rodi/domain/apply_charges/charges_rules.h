#pragma once

// What the charges list page offers, checks at first and returns, apart from
// its widgets.

#include <set>
#include <vector>

#include <QString>

#include "zt_core/cart_calculation/apply_charge.h"
#include "zt_core/models/sale/cart_item.h"
#include "zt_core/models/sale/charge_data.h"

namespace rodi {

struct ChargesRules {
    // The charge ids the page starts from: after a manual choice the applied
    // charges; otherwise the lines' charges and the applied order charges.
    // Ids that are not integers are left out.
    static std::set<qint64> initialSelectionIds(const std::vector<zt_core::ApplyCharge>& appliedCharges,
                                                const std::vector<zt_core::CartItem>& lines,
                                                bool chargeAppliedManually);
    // The order-level charges, then the product-level ones among the initial
    // ids; one entry per id at the first place, holding the last of them.
    static std::vector<zt_core::ChargeData> visibleCharges(const std::vector<zt_core::ChargeData>& charges,
                                                           const std::set<qint64>& initialIds);
    // The visible charges that start checked, in visible order.
    static std::vector<zt_core::ChargeData> firstSelection(const std::vector<zt_core::ChargeData>& visible,
                                                           const std::set<qint64>& initialIds);
    // "Apply Charges" is enabled once initialised when the selection's ids
    // differ from the initial ones (as sets).
    static bool selectionChanged(const std::vector<zt_core::ChargeData>& selected, const std::set<qint64>& initialIds);
    static std::vector<zt_core::ApplyCharge> toApplyCharges(const std::vector<zt_core::ChargeData>& selected);
    // The tile's value: "5.0%" for "PERCENTAGE", else the amount as a price.
    static QString valueText(const zt_core::ChargeData& charge, const QString& currency);
};

}  // namespace rodi
