#pragma once

#include <QString>

namespace zt_core {

class CartItem;

// One row of the cart's item summary.
struct ItemSummary {
    QString name;  // normal case, with " (" the batch variant's name ")" when it has one
    double qty = 0;
    double amount = 0;  // one unit: the price plus the modifiers' price

    static ItemSummary fromCartItem(const CartItem& line);

    bool operator==(const ItemSummary&) const = default;
};

}  // namespace zt_core
