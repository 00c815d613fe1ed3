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
    row.qty = line.baseQuantity();
    const auto& unit = line.baseUnit ? line.baseUnit : line.unit;
    if (line.unit && unit && unit->displayText.toUpper() != QStringLiteral("PIECE")) row.unit = unit->shortText();
    row.amount = line.perItemPrice();
    return row;
}

}  // namespace zt_core
