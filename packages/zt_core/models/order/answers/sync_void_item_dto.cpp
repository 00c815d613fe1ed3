/*
 * Turns voids announced by another terminal into storable records by joining them with the local
 * order lines. Results follow the order of the voids, but skipped ones leave no gap, so an index
 * in the result need not match the same index in the input.
 */
#include "zt_core/models/order/answers/sync_void_item_dto.h"

#include <algorithm>

#include "zt_core/models/order/answers/void_kot_item_dto.h"
#include "zt_core/models/order/stored/order_item_dto.h"
#include "zt_logging/engine/log_engine.h"

namespace zt_core {

std::vector<VoidKotItemDTO> SyncVoidItemDTO::matchToLines(const std::vector<SyncVoidItemDTO>& voids,
                                                          const std::vector<OrderItemDTO>& lines) {
    std::vector<VoidKotItemDTO> matched;
    for (const SyncVoidItemDTO& v : voids) {
        // The first line that fits wins. Lines are not used up by a match, so two voids with the
        // same three keys both take their details from the same line.
        const auto line = std::find_if(lines.begin(), lines.end(), [&v](const OrderItemDTO& l) {
            return l.kotNumber == v.kotNumber && l.kotSubId == v.kotSubID && l.productID == v.productID;
        });
        if (line == lines.end()) {
            zt_logging::LogEngine::instance().warning("syncVoidItems: Could not find matching item for kotSubID=" +
                                                          QString::number(v.kotSubID) +
                                                          " in kotNumber=" + QString::number(v.kotNumber),
                                                      QStringLiteral("Socket"));
            continue;
        }
        VoidKotItemDTO item;
        // The order id is the local line's, not the one announced in the void.
        item.orderID = line->orderID;
        item.kotID = v.kotNumber;
        item.kotSubId = v.kotSubID;
        item.productId = line->productID;
        item.productName = line->productName;
        // The voided quantity, which may differ from the quantity on the line.
        item.qty = v.qty;
        item.price = line->price;
        item.actualPrice = line->actualPrice;
        item.mrp = line->mrp;
        item.soldIn = line->soldIn;
        // A line without this value gives an empty text.
        item.soldInValue = line->soldInValue.value_or(QString());
        item.unit = line->unit;
        item.baseUnit = line->baseUnit;
        item.priceIncludesTaxes = line->priceIncludesTaxes;
        item.batchVariantId = line->batchVariantID;
        item.voidBy = v.voidBy;
        item.voidTimeLocal = v.voidTimeLocal;
        matched.push_back(std::move(item));
    }
    return matched;
}

}  // namespace zt_core
