#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

namespace zt_core {

struct StockProductDTO;

// One stock change after a sale, a refund, a stock count or a stock
// transaction: the product (and, for batch products, the batch variant) as
// the texts the tables key them by, and the quantity to set, take away or add.
// The one definition of the type: every user includes this header.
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
    static InventoryUpdate fromDiscrepancy(const StockProductDTO& product);

    bool operator==(const InventoryUpdate&) const = default;
};

}  // namespace zt_core
