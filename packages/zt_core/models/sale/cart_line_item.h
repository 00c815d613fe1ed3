#pragma once

#include <cstddef>

#include <QtGlobal>

namespace zt_core {

// The common base of the two kinds of cart line (CartItem, CartBatchVariant).
// Two lines are "the same line" when adding one should find the other in the
// cart: same line key and, for product lines, the same modifiers, bundle,
// price and validation state. Quantity, remarks, KOT ids and money do not count.
class CartLineItem {
public:
    virtual ~CartLineItem() = default;

    // The amount of one unit of the line.
    virtual double cartAmount() const = 0;
    virtual double currentQty() const = 0;
    virtual qint64 lineKey() const = 0;

    // This line on the left. The rule is deliberately not symmetric: a batch
    // line equals a product line of its key, a product line equals only
    // product lines (and itself).
    bool isSameLine(const CartLineItem* other) const;
    bool operator==(const CartLineItem& other) const { return isSameLine(&other); }

    std::size_t hashCode() const { return static_cast<std::size_t>(lineKey()); }

protected:
    CartLineItem() = default;
    CartLineItem(const CartLineItem&) = default;
    CartLineItem& operator=(const CartLineItem&) = default;
    CartLineItem(CartLineItem&&) = default;
    CartLineItem& operator=(CartLineItem&&) = default;
};

}  // namespace zt_core
