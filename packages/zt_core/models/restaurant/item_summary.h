#pragma once

#include <QString>

namespace zt_core {

class CartItem;

// One row of the cart's item summary.
struct ItemSummary {
    QString name;  // normal case, with " (" the batch variant's name ")" when it has one
    // In the unit the line is priced and posted in (0.5 for 500 g sold by
    // the kilogram), as the receipt counts it.
    double qty = 0;
    double amount = 0;  // one unit: the price plus the modifiers' price
    QString unit;       // the short name of that unit ("Kg"), empty for a piece

    double total() const { return amount * qty; }

    static ItemSummary fromCartItem(const CartItem& line);

    bool operator==(const ItemSummary&) const = default;
};

}  // namespace zt_core
