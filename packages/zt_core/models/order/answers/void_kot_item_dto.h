#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

namespace zt_core {

class CartItem;

// One voided quantity of a kitchen-ticket line, as the table order screens
// build it and the void-item table stores it. voidBy and voidTimeLocal are
// set for voids that another terminal announced.
struct VoidKotItemDTO {
    QString orderID;
    QString orderRefID;  // "" when the order has none
    qint64 kotID = 0;    // 0 when the line was on no ticket
    qint64 kotSubId = 1;
    // The ticket positions of the line's bundle children; none without a bundle.
    std::optional<std::vector<qint64>> bundleKotSubIds;
    qint64 productId = 0;
    QString productName;
    double qty = 0;  // the quantity voided
    double price = 0;
    std::optional<double> actualPrice;
    double mrp = 0;
    qint64 soldIn = 0;
    QString soldInValue;
    std::optional<QString> unit;      // the measurement unit as JSON text
    std::optional<QString> baseUnit;  // the base measurement unit as JSON text
    bool priceIncludesTaxes = false;
    std::optional<qint64> voidBy;
    std::optional<QString> voidTimeLocal;
    std::optional<qint64> batchVariantId;

    // The void of `qty` of a cart line of a table order (absent order ids
    // give ""). The bundle positions come from the line's comma-separated
    // text when it has one (a piece that is not a number counts as 1), else
    // from those of the bundle's children that have a ticket position.
    static VoidKotItemDTO fromCartLine(const CartItem& line, double qty, const std::optional<QString>& orderID,
                                       const std::optional<QString>& orderRefID);
};

}  // namespace zt_core
