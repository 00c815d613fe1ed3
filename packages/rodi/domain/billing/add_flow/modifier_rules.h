#pragma once

// The modifier page's rules without its widgets: the batch filter, the tap
// rules of a group's limits, the confirm check and the confirm amount.

#include <optional>
#include <vector>

#include <QList>
#include <QString>

#include "zt_core/models/catalogue/modifier_product_group.h"
#include "zt_core/models/sale/batch_variant.h"
#include "zt_core/models/sale/selected_modifier.h"

namespace rodi::add_flow {

using ModifierGroups = std::vector<zt_core::ModifierProductGroup>;
using ModifierSelection = QList<zt_core::SelectedModifier>;

// With a selected batch variant each group keeps only add-ons of any batch
// (-1) or of that variant, and groups left empty are dropped.
ModifierGroups filterModifiersByBatch(const ModifierGroups& groups, const std::optional<zt_core::BatchVariant>& variant);

// The selection after a batch variant was chosen: add-ons tied to another
// variant are dropped, those of any batch kept.
ModifierSelection keepModifiersOfBatch(const ModifierSelection& selection, qint64 batchVariantId);

// Selected: same group id, same add-on product and same modifier.
bool isModifierSelected(const ModifierSelection& selection, qint64 groupId, const zt_core::ModifierProduct& item);

struct ModifierTapOutcome {
    ModifierSelection selection;
    std::optional<QString> error;  // none clears the error text
};
// A selected add-on is removed; at a maximum of 1 the group's one choice is
// replaced (radio); at a reached maximum nothing is added and the message
// says so; otherwise it is added. The minimum is not enforced here.
ModifierTapOutcome modifierTap(const ModifierSelection& selection, const zt_core::ModifierGroup& group,
                               const zt_core::ModifierProduct& item);

// The first group, in order, below its minimum or above its maximum. Only
// the groups given are checked: the caller passes those shown for the
// selected batch variant, so a group that the variant hides cannot block.
std::optional<QString> validateGroupSelection(const ModifierGroups& groups, const ModifierSelection& selection);

// The product's price plus the selected add-ons' prices.
double modifierConfirmAmount(double productPrice, const ModifierSelection& selection);

}  // namespace rodi::add_flow
