/*
 * Turns grouped order lines into refund rows in one pass. A group without a bundle id gives one
 * row per line with a positive quantity, while a bundle group is filtered first and then becomes a
 * single row holding its remaining lines.
 */
#include "zt_core/models/order/stored/refund_item.h"

#include <QHash>

namespace zt_core {

namespace {

bool belongsToBundle(const OrderDetailItem& line) { return line.bundleId.has_value() || line.bundleSubId.has_value(); }

}  // namespace

std::vector<RefundItem> buildRefundItems(const std::vector<GroupedOrderDetailItem>& groups) {
    std::vector<RefundItem> rows;
    for (const GroupedOrderDetailItem& group : groups) {
        if (!group.bundleId) {
            for (const OrderDetailItem& line : group.items) {
                // Written as a negated test so that a quantity that is not a number is skipped
                // too.
                if (!(line.quantityOrdered > 0)) continue;
                RefundItem row;
                // A row id for this page only; the fixed seed keeps it the same between runs.
                row.id = static_cast<qint64>(qHash(line.orderSubID, 0));
                row.name = line.productName;
                row.price = line.productActualPrice;
                row.quantity = line.quantityOrdered;
                row.item = line;
                rows.push_back(std::move(row));
            }
            continue;
        }
        std::vector<OrderDetailItem> kept;
        for (const OrderDetailItem& line : group.items) {
            // Negative lines stay if they carry a bundle id or sub id, because they lower the
            // price worked out below.
            if (line.quantityOrdered > 0 || (line.quantityOrdered < 0 && belongsToBundle(line))) kept.push_back(line);
        }
        if (kept.empty()) continue;
        RefundItem row;
        row.id = *group.bundleId;
        row.isBundle = true;
        row.name = group.bundleName.value_or(QStringLiteral("Bundle"));
        // A bundle price of 0 counts as missing. The price is then summed from the lines: 2 at an
        // actual price of 50 and -1 at a base price of 20 give 80.
        if (group.bundlePrice && *group.bundlePrice != 0) {
            row.price = *group.bundlePrice;
        } else {
            for (const OrderDetailItem& line : kept) {
                row.price += line.quantityOrdered >= 0 ? line.productActualPrice * line.quantityOrdered
                                                       : line.productBasePrice * line.quantityOrdered;
            }
        }
        row.quantity = group.bundleQuantity ? static_cast<double>(*group.bundleQuantity) : 1.0;
        row.items = std::move(kept);
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace zt_core
