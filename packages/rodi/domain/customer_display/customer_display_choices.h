#pragma once

// What the customer display is told while the cashier picks a product's
// add-ons or composes a bundle: the choice as the customer reads it, built
// from the page's loaded data and what is chosen so far.

#include "rodi/domain/billing/add_flow/bundle_rules.h"
#include "rodi/domain/billing/add_flow/modifier_rules.h"
#include "rodi/domain/customer_display/customer_display_service.h"

namespace rodi {

// The groups as given (already filtered by the batch variant); an option is
// ticked when an add-on of its group with its modifier id is selected; the
// total is the product price plus the selected add-ons' prices.
CustomerModifierSnapshot modifierChoiceSnapshot(const QString& productName, double productPrice,
                                                const add_flow::ModifierGroups& groups,
                                                const add_flow::ModifierSelection& selection);

// Every group of the bundle with every member; quantities are counted in
// base units, the placeholder group's included. `active` is the group being
// chosen now, none when no group is.
CustomerBundleSnapshot bundleChoiceSnapshot(const zt_core::Bundle& bundle, const add_flow::BundleLines& lines,
                                            double totalPrice, const zt_core::BundleGroup* active);

}  // namespace rodi
