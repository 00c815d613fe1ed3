/*
 * Builds the snapshots that describe an unfinished add-on or bundle choice to the customer. Each
 * function walks the groups in their given order, looks up in the current selection what is chosen
 * for each option, and returns a new value. Nothing is sent or remembered here, so a caller has to
 * build a fresh snapshot after the selection changes.
 */
#include "rodi/domain/customer_display/customer_display_choices.h"

#include <algorithm>

namespace rodi {

CustomerModifierSnapshot modifierChoiceSnapshot(const QString& productName, double productPrice,
                                                const add_flow::ModifierGroups& groups,
                                                const add_flow::ModifierSelection& selection) {
    CustomerModifierSnapshot snapshot;
    snapshot.productName = productName;
    snapshot.productPrice = productPrice;
    // The total comes from the add-on rules rather than being summed in the loop below, so it does
    // not depend on which groups are shown.
    snapshot.totalPrice = add_flow::modifierConfirmAmount(productPrice, selection);
    for (const auto& group : groups) {
        CustomerModifierGroup shown;
        shown.name = group.group.groupName;
        shown.minSelectable = static_cast<int>(group.group.minSelectable);
        shown.maxSelectable = static_cast<int>(group.group.maxSelectable);
        for (const auto& item : group.modifierProducts) {
            // Both ids must match: a modifier with id 7 offered in groups 1 and 2 and picked in
            // group 1 is ticked there and not in group 2.
            const bool selected = std::any_of(selection.begin(), selection.end(), [&](const zt_core::SelectedModifier& m) {
                return m.group.groupId == group.group.groupId && m.modifier.id == item.modifier.id;
            });
            // The customer reads the modifier's own name; the till's rows show the add-on product's.
            shown.options.push_back({item.modifier.name, item.product.price, item.modifier.isVeg, selected});
        }
        snapshot.groups.push_back(std::move(shown));
    }
    return snapshot;
}

// Unlike the modifier snapshot, the total is the caller's and is passed through unchecked.
// `active` may be null and is used only for its name.
CustomerBundleSnapshot bundleChoiceSnapshot(const zt_core::Bundle& bundle, const add_flow::BundleLines& lines,
                                            double totalPrice, const zt_core::BundleGroup* active) {
    CustomerBundleSnapshot snapshot;
    snapshot.bundleName = bundle.bundle.bundleName;
    snapshot.basePrice = bundle.bundle.bundlePrice;
    snapshot.totalPrice = totalPrice;
    snapshot.activeGroupName = active ? active->groupName : QString();
    for (const auto& group : bundle.groups) {
        CustomerBundleGroup shown;
        shown.name = group.groupName;
        shown.requiredQty = group.qty;
        for (const auto& line : lines) {
            // Lines without bundle data count towards no group. Two lines of this group with base
            // quantities 2 and 1 give 3.
            if (line.bundleMeta && line.bundleMeta->groupId == group.groupId) shown.selectedQty += line.baseQuantity();
        }
        for (const auto& member : group.products) {
            CustomerBundleItem item;
            item.name = member.product.name;
            item.price = add_flow::memberPrice(member);
            item.qty = add_flow::selectedQtyForBundleProduct(lines, group.groupId, member.product.id);
            // An unset flag is shown as having no modifiers.
            item.hasModifiers = member.product.hasModifier.value_or(false);
            // The same product can be a member of several groups, so a line has to match on
            // product and group. The first non-empty summary wins: lines with "", "Ice" and
            // "Lemon" give "Ice".
            for (const auto& line : lines) {
                if (line.productId != member.product.id || !line.bundleMeta || line.bundleMeta->groupId != group.groupId) {
                    continue;
                }
                if (const QString summary = line.modifierSummary(); !summary.isEmpty()) {
                    item.modifierSummary = summary;
                    break;
                }
            }
            shown.items.push_back(std::move(item));
        }
        snapshot.groups.push_back(std::move(shown));
    }
    return snapshot;
}

}  // namespace rodi
