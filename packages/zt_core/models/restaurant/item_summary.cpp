#include "zt_core/models/restaurant/item_summary.h"

#include "zt_core/models/sale/cart_item.h"
#include "zt_core/utils/text_extensions.h"

namespace zt_core {

ItemSummary ItemSummary::fromCartItem(const CartItem& line) {
    ItemSummary row;
    row.name = toNormalCase(line.name);
    if (line.batchVariant && !line.batchVariant->name.isEmpty()) {
        row.name += QStringLiteral(" (") + toNormalCase(line.batchVariant->name) + QStringLiteral(")");
    }
    row.qty = line.qty;
    row.amount = line.perItemPrice();
    return row;
}

}  // namespace zt_core
