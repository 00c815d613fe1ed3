#pragma once

// The selling screens' cart as the customer display shows it: the lines of
// a cart state with their amounts, modifier names and bundle choices, the
// sale's customer, and the total (the priced view's once it is known).
// While the display is switched off the state still follows; nothing is sent.

#include <optional>
#include <vector>

#include <QString>

#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/customer_display/customer_display_service.h"

namespace rodi {

namespace cart {
struct CalculateCartState;
}

// One line per item, in order. A line not priced yet (its total exactly 0)
// shows its unit price with modifiers times its quantity.
std::vector<CustomerCartLine> customerCartLinesOf(const std::vector<cart::CartItemPtr>& items);
// For a bundle line, one text per chosen item of every group, in order:
// "2× Cola (Ice, Lemon)", "1.50× —" for a nameless one; empty otherwise.
std::vector<QString> customerBundleItemSummaries(const zt_core::CartItem& item);

// A cart with lines: the sale's customer (none clears it), then the lines
// (the sent ones first) with `totalOverride`, or the sum of their values
// without one. An empty cart: no lines, total 0.
void pushCartFromState(const cart::CartState& state, std::optional<double> totalOverride = std::nullopt,
                       CustomerDisplayService& display = CustomerDisplayService::instance());
// The same with the priced view's order total; no total while the priced
// view could not price this cart.
void pushCartFromCalculated(const cart::CartState& state, const cart::CalculateCartState& priced,
                            CustomerDisplayService& display = CustomerDisplayService::instance());

}  // namespace rodi
