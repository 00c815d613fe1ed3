/*
 * Decides which add-ons the modifier page offers, what a tap does to the selection, and whether
 * that selection may be confirmed. All functions are free of state: the current selection comes in
 * and a new one, a message or an amount goes out, so the caller has to keep the returned selection
 * for the next tap. Maximums are enforced twice, on each tap and again at the confirm check, while
 * minimums are judged only at the confirm check.
 */
#include "rodi/domain/billing/add_flow/modifier_rules.h"

#include <algorithm>

namespace rodi::add_flow {

ModifierGroups filterModifiersByBatch(const ModifierGroups& groups,
                                      const std::optional<zt_core::BatchVariant>& variant) {
    // No variant chosen yet means no filter, so add-ons tied to particular batches stay in.
    if (!variant) return groups;
    ModifierGroups kept;
    for (const auto& group : groups) {
        // The group's own data, limits included, is copied unchanged; only its add-on list is
        // thinned out.
        zt_core::ModifierProductGroup filtered{group.group, {}};
        for (const auto& item : group.modifierProducts) {
            if (item.batchVariantId == -1 || item.batchVariantId == variant->id) filtered.modifierProducts.push_back(item);
        }
        if (!filtered.modifierProducts.empty()) kept.push_back(std::move(filtered));
    }
    return kept;
}

ModifierSelection keepModifiersOfBatch(const ModifierSelection& selection, qint64 batchVariantId) {
    ModifierSelection kept;
    for (const auto& chosen : selection) {
        if (chosen.batchVariantId == -1 || chosen.batchVariantId == batchVariantId) kept << chosen;
    }
    return kept;
}

// The batch variant id is not compared, so the same add-on and modifier count as selected
// whichever batch they were chosen for.
bool isModifierSelected(const ModifierSelection& selection, qint64 groupId, const zt_core::ModifierProduct& item) {
    return std::any_of(selection.begin(), selection.end(), [&](const zt_core::SelectedModifier& chosen) {
        return chosen.group.groupId == groupId && chosen.product.id == item.product.id &&
               chosen.modifier.id == item.modifier.id;
    });
}

namespace {

QString itemWord(qint64 count) { return count > 1 ? QStringLiteral("items") : QStringLiteral("item"); }

qsizetype countInGroup(const ModifierSelection& selection, qint64 groupId) {
    return std::count_if(selection.begin(), selection.end(),
                         [groupId](const zt_core::SelectedModifier& m) { return m.group.groupId == groupId; });
}

}  // namespace

ModifierTapOutcome modifierTap(const ModifierSelection& selection, const zt_core::ModifierGroup& group,
                               const zt_core::ModifierProduct& item) {
    ModifierSelection next = selection;
    // Tested before the limits, so an add-on can still be taken out of a group that is already
    // full.
    if (isModifierSelected(selection, group.groupId, item)) {
        next.removeIf([&](const zt_core::SelectedModifier& m) {
            // Has to match the same three ids as isModifierSelected; otherwise a tap on a selected
            // add-on would remove nothing, or too much.
            return m.group.groupId == group.groupId && m.product.id == item.product.id && m.modifier.id == item.modifier.id;
        });
        return {next, std::nullopt};
    }
    const qsizetype count = countInGroup(selection, group.groupId);
    const qint64 max = group.maxSelectable;
    if (max == 1 && count >= 1) {
        // The count of at least 1 guarantees a hit here, so erase never receives end().
        const auto first = std::find_if(next.begin(), next.end(),
                                        [&](const zt_core::SelectedModifier& m) { return m.group.groupId == group.groupId; });
        // Falls through to the append below, so the replacement goes to the end of the selection,
        // not into the old place.
        next.erase(first);
    } else if (max > 0 && count >= max) {
        // With a maximum of 2 and 2 chosen, a third tap returns the selection unchanged plus the
        // message. A maximum of 0 or less reaches neither branch and so sets no limit.
        return {next, QStringLiteral("You can select maximum %1 %2 in %3").arg(max).arg(itemWord(max), group.groupName)};
    }
    next << zt_core::SelectedModifier{group, item.modifier, item.batchVariantId, item.product};
    return {next, std::nullopt};
}

std::optional<QString> validateGroupSelection(const ModifierGroups& groups, const ModifierSelection& selection) {
    for (const auto& entry : groups) {
        const auto& group = entry.group;
        const qsizetype count = countInGroup(selection, group.groupId);
        // A minimum of 0 makes the group optional.
        if (group.minSelectable > 0 && count < group.minSelectable) {
            return QStringLiteral("Please select minimum %1 %2 in %3")
                .arg(group.minSelectable)
                .arg(itemWord(group.minSelectable), group.groupName);
        }
        if (group.maxSelectable >= 1 && count > group.maxSelectable) {
            return QStringLiteral("Please select maximum %1 %2 in %3")
                .arg(group.maxSelectable)
                .arg(itemWord(group.maxSelectable), group.groupName);
        }
    }
    return std::nullopt;
}

double modifierConfirmAmount(double productPrice, const ModifierSelection& selection) {
    double amount = productPrice;
    // Sums the whole selection, whatever its group: 100 with add-ons of 20 and 15 gives 135.
    for (const auto& chosen : selection) amount += chosen.product.price;
    return amount;
}

}  // namespace rodi::add_flow
