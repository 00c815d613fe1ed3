#include "rodi/domain/customer_display/customer_display_cart.h"

#include <cmath>

#include "rodi/domain/cart/calculate_cart_cubit.h"

namespace rodi {

namespace {

QStringList modifierNamesOf(const zt_core::CartItem& item) {
    QStringList names;
    if (!item.modifiers) return names;
    for (const zt_core::SelectedModifier& modifier : *item.modifiers)
        if (!modifier.product.name.isEmpty()) names << modifier.product.name;
    return names;
}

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
        if (!item) continue;
        CustomerCartLine line;
        line.name = item->name;
        line.qty = item->qty;
        line.mrp = item->mrp;
        const double total = item->amountDetail.total();
        line.lineValue = total == 0 ? item->perItemPrice() * item->qty : total;
        line.modifiers = modifierNamesOf(*item).join(QStringLiteral(", "));
        line.bundleItems = customerBundleItemSummaries(*item);
        out.push_back(std::move(line));
    }
    return out;
}

void pushCartFromState(const cart::CartState& state, std::optional<double> totalOverride,
                       CustomerDisplayService& display) {
    if (std::holds_alternative<cart::CartEmptyState>(state)) {
        display.pushCart({}, 0);
        return;
    }
    const auto* items = std::get_if<cart::CartItemState>(&state);
    if (!items) return;
    // The customer goes first: it is shown even over a latched success.
    if (items->customer) {
        display.setCustomer(CustomerDisplayCustomer{items->customer->firstName, items->customer->phone});
    } else {
        display.setCustomer(std::nullopt);
    }
    std::vector<CustomerCartLine> lines = customerCartLinesOf(items->allCartItems());
    double total = 0;
    if (totalOverride) {
        total = *totalOverride;
    } else {
        for (const CustomerCartLine& line : lines) total += line.lineValue;
    }
    display.pushCart(std::move(lines), total);
}

void pushCartFromCalculated(const cart::CartState& state, const cart::CalculateCartState& priced,
                            CustomerDisplayService& display) {
    pushCartFromState(state, priced.amountDetail.total(), display);
}

}  // namespace rodi
