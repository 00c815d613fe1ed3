/*
 * Rebuilds cart lines from the items of an existing purchase order. toCartItems walks the items
 * once, asking unitCost for the price, parsePurchaseOrderIds for the taxes and charges, and
 * resolvedBatchVariant for the variant; nothing is kept between calls.
 */
#include "rodi/domain/inventory/purchase_orders/purchase_order_cart_item_mapper.h"

namespace rodi {

QStringList parsePurchaseOrderIds(const QString& text) {
    QStringList ids;
    if (text.trimmed().isEmpty()) return ids;
    for (const QString& piece : text.split(QLatin1Char(','))) {
        const QString id = piece.trimmed();
        // Compared as whole text after trimming, so " 0" is dropped but "10" stays.
        if (!id.isEmpty() && id != QLatin1String("0")) ids << id;
    }
    return ids;
}

std::optional<zt_core::BatchVariant> PurchaseOrderItemCartMapper::resolvedBatchVariant(
    const zt_core::PurchaseOrderItem& item) {
    const QString name = item.variantName.trimmed();
    // Either half is enough: id 0 with the name "Red" still gives a variant, and so does id 5 with
    // a blank name.
    if (item.variantID <= 0 && name.isEmpty()) return std::nullopt;
    return zt_core::BatchVariant::stockIn(item.variantID, name);
}

double PurchaseOrderItemCartMapper::unitCost(const zt_core::PurchaseOrderItem& item) {
    if (item.productActualPrice > 0) return item.productActualPrice;
    if (item.displayProductActualPrice > 0) return item.displayProductActualPrice;
    // The last resort derives the cost: sales of 240 over a quantity of 4 give 60. The quantity
    // test also keeps the division away from zero.
    if (item.itemSales > 0 && item.quantityOrdered > 0) return item.itemSales / item.quantityOrdered;
    return 0;
}

std::vector<zt_core::CartItem> PurchaseOrderCartItemMapper::toCartItems(const zt_core::PurchaseOrder& order) {
    const bool inclusive = order.summary.isPriceInclusive == 1;
    std::vector<zt_core::CartItem> lines;
    lines.reserve(order.items.size());
    for (const zt_core::PurchaseOrderItem& item : order.items) {
        const double cost = PurchaseOrderItemCartMapper::unitCost(item);
        zt_core::CartItem line;
        line.productId = item.productID;
        line.name = item.productName;
        line.price = cost;
        // Set only for a known cost; with a cost of 0 the field keeps its default while price is
        // 0.
        if (cost > 0) line.actualPrice = cost;
        line.qty = item.quantityOrdered;
        line.priceIncludesTaxes = inclusive;
        line.taxIds = parsePurchaseOrderIds(item.taxIDs);
        line.chargeIds = parsePurchaseOrderIds(item.additionalChargeIDs);
        line.purchaseOrderSubId = item.purchaseOrderSubID;
        line.batchVariantId = item.variantID;
        line.batchVariant = PurchaseOrderItemCartMapper::resolvedBatchVariant(item);
        line.mrp = item.mrp;
        line.categoryId = item.categoryID;
        line.brandId = item.brandID;
        bool whole = false;
        const qint64 subCategory = item.subCategoryID.trimmed().toLongLong(&whole);
        // The subcategory arrives as text, and one that is not a whole number leaves the line's
        // default untouched.
        if (whole) line.subCategoryId = subCategory;
        line.incomeHead = item.incomeHead;
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace rodi
