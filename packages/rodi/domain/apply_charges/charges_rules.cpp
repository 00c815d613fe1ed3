/*
 * Works out the charges page's list, its starting checks and its result from plain data, without
 * keeping state. The id set from initialSelectionIds ties the steps together: visibleCharges
 * admits product charges by it, firstSelection checks entries by it, and selectionChanged compares
 * against it. The same set has to be passed to all three. toApplyCharges then turns the chosen
 * entries into the cart's form.
 */
#include "rodi/domain/apply_charges/charges_rules.h"

#include <map>
#include <optional>

#include "zt_core/utils/number_formatter.h"
#include "zt_core/utils/number_text.h"

namespace rodi {

namespace {
// The cart keeps charge ids as text while ChargeData has integers; this bridges the two and gives
// nothing for text that is not an integer.
std::optional<qint64> integerId(const QString& text) { return zt_core::parseIntegerText(text.toStdString()); }
}  // namespace

std::set<qint64> ChargesRules::initialSelectionIds(const std::vector<zt_core::ApplyCharge>& appliedCharges,
                                                   const std::vector<zt_core::CartItem>& lines,
                                                   bool chargeAppliedManually) {
    std::set<qint64> ids;
    // After a manual choice the applied charges count whatever their scope, and the lines are not
    // consulted. An empty applied list therefore starts with nothing checked, even if lines carry
    // charge ids.
    if (chargeAppliedManually) {
        for (const auto& charge : appliedCharges) {
            if (const auto id = integerId(charge.id)) ids.insert(*id);
        }
        return ids;
    }
    for (const auto& line : lines) {
        for (const QString& chargeId : line.chargeIds) {
            if (const auto id = integerId(chargeId)) ids.insert(*id);
        }
    }
    for (const auto& charge : appliedCharges) {
        // Product charges enter through the lines' own ids above, so an applied charge of another
        // scope adds nothing here.
        if (charge.scope != zt_core::AdjustmentScope::order) continue;
        if (const auto id = integerId(charge.id)) ids.insert(*id);
    }
    return ids;
}

std::vector<zt_core::ChargeData> ChargesRules::visibleCharges(const std::vector<zt_core::ChargeData>& charges,
                                                              const std::set<qint64>& initialIds) {
    std::vector<zt_core::ChargeData> orderGroup;
    std::vector<zt_core::ChargeData> productGroup;
    for (const auto& charge : charges) {
        // The level is compared in any letter case; a charge with neither of the two levels is
        // dropped.
        const QString level = charge.appliedOnLevel.toUpper();
        if (level == QLatin1String("ORDER")) {
            orderGroup.push_back(charge);
        } else if (level == QLatin1String("PRODUCT") && initialIds.count(charge.additionalChargeID)) {
            productGroup.push_back(charge);
        }
    }
    std::vector<zt_core::ChargeData> joined = std::move(orderGroup);
    joined.insert(joined.end(), productGroup.begin(), productGroup.end());
    std::vector<zt_core::ChargeData> unique;
    // Maps an id to its index in `unique`. With order charges 7 and 9 followed by a product charge
    // 7, the result keeps two entries: the product charge 7 at index 0 and 9 at index 1.
    std::map<qint64, std::size_t> placeOf;
    for (auto& charge : joined) {
        const auto found = placeOf.find(charge.additionalChargeID);
        if (found != placeOf.end()) {
            unique[found->second] = charge;
        } else {
            placeOf[charge.additionalChargeID] = unique.size();
            unique.push_back(charge);
        }
    }
    return unique;
}

std::vector<zt_core::ChargeData> ChargesRules::firstSelection(const std::vector<zt_core::ChargeData>& visible,
                                                              const std::set<qint64>& initialIds) {
    std::vector<zt_core::ChargeData> selected;
    for (const auto& charge : visible) {
        if (initialIds.count(charge.additionalChargeID)) selected.push_back(charge);
    }
    return selected;
}

bool ChargesRules::selectionChanged(const std::vector<zt_core::ChargeData>& selected,
                                    const std::set<qint64>& initialIds) {
    // Collecting into a set makes order and repeats irrelevant: choosing 5 and then 3 equals
    // initial ids 3 and 5.
    std::set<qint64> ids;
    for (const auto& charge : selected) ids.insert(charge.additionalChargeID);
    return ids != initialIds;
}

std::vector<zt_core::ApplyCharge> ChargesRules::toApplyCharges(const std::vector<zt_core::ChargeData>& selected) {
    std::vector<zt_core::ApplyCharge> out;
    out.reserve(selected.size());
    for (const auto& charge : selected) {
        auto apply = zt_core::ApplyCharge::fromChargeData(charge);
        // The returned charges name no base ids, whatever the conversion filled in.
        apply.baseIds.clear();
        out.push_back(std::move(apply));
    }
    return out;
}

QString ChargesRules::valueText(const zt_core::ChargeData& charge, const QString& currency) {
    // The match is exact, unlike the level's; any other type is shown as a price, in INR when no
    // currency is given.
    if (charge.chargeType == QLatin1String("PERCENTAGE")) {
        return QString::fromStdString(zt_core::toStringAsFixed(charge.value, 1)) + QStringLiteral("%");
    }
    return zt_core::NumberFormatter::price(charge.value, currency.isEmpty() ? QStringLiteral("INR") : currency);
}

}  // namespace rodi
