#include "zt_core/models/sale/cart_batch_variant.h"

namespace zt_core {

CartBatchVariant CartBatchVariant::copyWith(std::optional<double> /*price*/, std::optional<double> newQty) const {
    return CartBatchVariant(batchVariant, newQty.value_or(qty));
}

}  // namespace zt_core
