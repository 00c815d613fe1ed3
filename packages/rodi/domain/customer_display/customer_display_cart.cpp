/*
 * Flattens a cart state into the lines, customer and total that the customer display service is
 * given. Both public push functions end in pushCartLines and differ in where the total comes from:
 * an optional override, or the priced view. The customer is set before the lines are pushed, and
 * modifiers and bundle choices are reduced to plain text on the way. Nothing is kept between
 * calls.
 */
#include "rodi/domain/customer_display/customer_display_cart.h"

#include <cmath>

#include "rodi/domain/cart/calculate_cart_cubit.h"

namespace rodi {

namespace {

// Nameless modifiers are dropped, so the joined text has no empty pieces between its commas.
QStringList modifierNamesOf(const zt_core::CartItem& item) {
    QStringList names;
    if (!item.modifiers) return names;
    for (const zt_core::SelectedModifier& modifier : *item.modifiers)
        if (!modifier.product.name.isEmpty()) names << modifier.product.name;
    return names;
}

// 2.0 gives "2" and 1.5 gives "1.50". The cast is reached only when the quantity equals its floor,
// so it cuts off no fraction.
QString bundleQtyText(double qty) {
    if (std::floor(qty) == qty) return QString::number(static_cast<qint64>(qty));
    return QString::number(qty, 'f', 2);
}

}  // namespace

std::vector<QString> customerBundleItemSummaries(const zt_core::CartItem& item) {
    std::vector<QString> out;
    if (!item.bundle) return out;
    for (const zt_core::SelectedBundleGroup& group : item.bundle->groups) {
        for (const zt_core::CartItem& child : group.cartItem) {
            QString text = bundleQtyText(child.qty) + QStringLiteral("\u00D7 ");
            // Trimming only decides whether the name counts as blank; a name that is not blank is
            // shown untrimmed.
            text += child.name.trimmed().isEmpty() ? QStringLiteral("\u2014") : child.name;
            const QStringList names = modifierNamesOf(child);
            if (!names.isEmpty()) text += QStringLiteral(" (") + names.join(QStringLiteral(", ")) + QLatin1Char(')');
            out.push_back(std::move(text));
        }
    }
    return out;
}

std::vector<CustomerCartLine> customerCartLinesOf(const std::vector<cart::CartItemPtr>& items) {
    std::vector<CustomerCartLine> out;
    out.reserve(items.size());
    for (const cart::CartItemPtr& item : items) {
        // Null entries are skipped, so the result can be shorter than the input, and an index in
        // one need not match the other.
        if (!item) continue;
        CustomerCartLine line;
        line.name = item->name;
        line.qty = item->qty;
        line.mrp = item->mrp;
        const double total = item->amountDetail.total();
        // With a unit price of 40 and a quantity of 3, a total of 0 shows 120, while a calculated
        // total of 126 is shown as it is.
        line.lineValue = total == 0 ? item->perItemPrice() * item->qty : total;
        line.modifiers = modifierNamesOf(*item).join(QStringLiteral(", "));
        line.bundleItems = customerBundleItemSummaries(*item);
        out.push_back(std::move(line));
    }
    return out;
}

namespace {

// `total` is the total to show; none sums the lines, and `unpriced` shows none.
void pushCartLines(const cart::CartState& state, std::optional<double> total, bool unpriced,
                   CustomerDisplayService& display) {
    // An empty cart returns before the customer step, so setCustomer is not called for it.
    if (std::holds_alternative<cart::CartEmptyState>(state)) {
        display.pushCart({}, 0.0);
        return;
    }
    const auto* items = std::get_if<cart::CartItemState>(&state);
    // A state that is neither empty nor filled pushes nothing at all.
    if (!items) return;
    // The customer goes first: it is shown even over a latched success.
    if (items->customer) {
        display.setCustomer(CustomerDisplayCustomer{items->customer->firstName, items->customer->phone});
    } else {
        display.setCustomer(std::nullopt);
    }
    std::vector<CustomerCartLine> lines = customerCartLinesOf(items->allCartItems());
    // Checked before the total, so a total passed along with `unpriced` is ignored. The lines are
    // still sent.
    if (unpriced) {
        display.pushCart(std::move(lines), std::nullopt);
        return;
    }
    // The sum uses the values shown on the lines, fallback ones included: 120 and 126 give 246.
    if (!total) {
        total = 0.0;
        for (const CustomerCartLine& line : lines) *total += line.lineValue;
    }
    display.pushCart(std::move(lines), total);
}

}  // namespace

void pushCartFromState(const cart::CartState& state, std::optional<double> totalOverride,
                       CustomerDisplayService& display) {
    pushCartLines(state, totalOverride, false, display);
}

// Only the total and the error are read from the priced view; lines and customer come from the
// cart state, so both arguments should describe the same cart.
void pushCartFromCalculated(const cart::CartState& state, const cart::CalculateCartState& priced,
                            CustomerDisplayService& display) {
    // A refused pricing keeps the last good cart's figures: that total is not
    // this cart's, so none is shown until the cart is priced again.
    pushCartLines(state, priced.amountDetail.total(), priced.pricingError.has_value(), display);
}

}  // namespace rodi
