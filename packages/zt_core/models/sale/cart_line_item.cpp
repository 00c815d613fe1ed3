#include "zt_core/models/sale/cart_line_item.h"

#include "zt_core/models/sale/cart_batch_variant.h"
#include "zt_core/models/sale/cart_item.h"

namespace zt_core {

bool CartLineItem::isSameLine(const CartLineItem* other) const {
    if (!other) return false;
    const auto* otherItem = dynamic_cast<const CartItem*>(other);
    if (!otherItem) return this == other;
    if (lineKey() != other->lineKey()) return false;
    if (dynamic_cast<const CartBatchVariant*>(this)) return true;
    const auto* self = dynamic_cast<const CartItem*>(this);
    return self && self->otherCartEqualLogic(*otherItem);
}

}  // namespace zt_core
