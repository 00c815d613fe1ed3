/*
 * Builds the record of a voided quantity from a cart line. Plain values are copied, absent ones
 * get the record's defaults, and the bundle positions and measurement units are first converted by
 * the two local helpers.
 */
#include "zt_core/models/order/answers/void_kot_item_dto.h"

#include "zt_core/models/sale/cart_item.h"
#include "zt_core/utils/number_text.h"

namespace zt_core {

namespace {

// The line's own text wins over the children. "3,x,5" gives 3, 1, 5: a bad piece still takes its
// place, so later positions do not shift.
std::optional<std::vector<qint64>> bundlePositions(const CartItem& line) {
    if (line.bundleKotSubIds && !line.bundleKotSubIds->isEmpty()) {
        std::vector<qint64> ids;
        for (const QString& piece : line.bundleKotSubIds->split(QLatin1Char(','))) {
            ids.push_back(parseIntegerText(piece.toStdString()).value_or(1));
        }
        return ids;
    }
    // None means that there is no bundle. A bundle whose children have no ticket position gives an
    // empty list instead, so callers can tell the two apart.
    if (!line.bundle) return std::nullopt;
    std::vector<qint64> ids;
    for (const CartItem& child : line.bundle->cartItems()) {
        if (child.kotSubId) ids.push_back(*child.kotSubId);
    }
    return ids;
}

// An absent unit stays absent and does not become the JSON text of an empty unit.
std::optional<QString> unitText(const std::optional<MeasurementUnit>& unit) {
    if (!unit) return std::nullopt;
    return QString::fromStdString(unit->toJson().dump());
}

}  // namespace

VoidKotItemDTO VoidKotItemDTO::fromCartLine(const CartItem& line, double qty, const std::optional<QString>& orderID,
                                            const std::optional<QString>& orderRefID) {
    VoidKotItemDTO item;
    item.orderID = orderID.value_or(QString());
    item.orderRefID = orderRefID.value_or(QString());
    item.kotID = line.kotId.value_or(0);
    item.kotSubId = line.kotSubId.value_or(1);
    item.bundleKotSubIds = bundlePositions(line);
    item.productId = line.productId;
    item.productName = line.name;
    // The quantity is the caller's, so a void can cover part of the line.
    item.qty = qty;
    item.price = line.price;
    item.actualPrice = line.actualPrice;
    item.mrp = line.mrp;
    item.soldIn = line.soldIn;
    item.soldInValue = line.soldInValue;
    item.unit = unitText(line.unit);
    item.baseUnit = unitText(line.baseUnit);
    item.priceIncludesTaxes = line.priceIncludesTaxes;
    item.batchVariantId = line.batchVariantId;
    return item;
}

}  // namespace zt_core
