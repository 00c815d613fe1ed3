/*
 * Computes a cart line's key: a hash over id and contents for a CartItem, the plain batch id for a
 * CartBatchVariant.
 */
#include "zt_core/models/sale/line_item_key.h"

#include "zt_core/models/sale/cart_batch_variant.h"
#include "zt_core/models/sale/cart_item.h"
#include "zt_core/utils/deep_hash.h"

namespace zt_core {

qint64 lineItemKey(const CartItem& line) {
    // An absent batch id, 0 and -1 all mean no batch; the product id then takes its place.
    const bool hasBatch = line.batchVariantId && *line.batchVariantId != 0 && *line.batchVariantId != -1;
    const qint64 id = hasBatch ? *line.batchVariantId : line.productId;
    const quint64 h = DeepHash::combineAll({static_cast<quint64>(id), DeepHash::hash(line.modifiers),
                                            DeepHash::hash(line.bundle), DeepHash::hash(line.price),
                                            DeepHash::hash(line.warningMessage), static_cast<quint64>(line.isInvalid),
                                            static_cast<quint64>(line.kotId.value_or(0)),
                                            static_cast<quint64>(line.kotSubId.value_or(0))});
    // The cast may turn a large hash negative, so the sign means nothing.
    return static_cast<qint64>(h);
}

qint64 lineItemKey(const CartBatchVariant& line) { return line.batchVariant.id; }

}  // namespace zt_core
