#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

#include "zt_core/models/inventory/stock_product_dto.h"

namespace zt_core {

// One change of the local stock of a product (and its batch variant), made
// after the back office accepted a movement, a count, a sale or a refund.
// The ids are held as their decimal texts, as the local stock update takes them.
struct InventoryUpdate {
    QString productId;
    QString batchVariantId;
    double quantity = 0;

    // A cart or order line; a line without a batch variant gets the text "null".
    static InventoryUpdate forLine(qint64 productId, const std::optional<qint64>& batchVariantId, double quantity) {
        return {QString::number(productId), batchVariantId ? QString::number(*batchVariantId) : QStringLiteral("null"),
                quantity};
    }

    // A counted product of a stock count: its new quantity ("-1" without a
    // batch variant, as the row gives it).
    static InventoryUpdate fromDiscrepancy(const StockProductDTO& product) {
        return {QString::number(product.productID), QString::number(product.batchVariantID), product.newQuantity};
    }

    bool operator==(const InventoryUpdate&) const = default;
};

}  // namespace zt_core
