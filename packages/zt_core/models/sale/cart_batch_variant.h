#pragma once

#include <optional>

#include "zt_core/models/sale/batch_variant.h"
#include "zt_core/models/sale/cart_line_item.h"

namespace zt_core {

// A cart line that stands for one batch of a batch-tracked variant.
class CartBatchVariant : public CartLineItem {
public:
    CartBatchVariant() = default;
    CartBatchVariant(BatchVariant batch, double quantity) : batchVariant(std::move(batch)), qty(quantity) {}

    BatchVariant batchVariant;
    double qty = 0;

    double cartAmount() const override { return batchVariant.sellingPrice; }
    double currentQty() const override { return qty; }
    qint64 lineKey() const override { return batchVariant.id; }

    // The price is accepted for the callers' sake and ignored: a batch line's
    // price is its batch's selling price.
    CartBatchVariant copyWith(std::optional<double> price = std::nullopt,
                              std::optional<double> newQty = std::nullopt) const;
};

}  // namespace zt_core
