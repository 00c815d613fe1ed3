/*
 * Turns the purchase-order DTOs of a decoded reply into the list model, from the outside in: the
 * response gives its orders, and each order gives one header, its lines and its payments. The
 * conversions keep no state, and lines, payments and orders stay in the order they came in. The
 * header is copied through the shared field list, while an item is copied by hand, member by
 * member.
 */
#include "zt_core/models/inventory/purchase_orders.h"

namespace zt_core {

// Expands to one assignment per row of the field list, and works only where locals named summary
// and dto are in scope. Kind and key are taken because each row passes three arguments.
#define ZT_PO_MODEL_COPY(Kind, name, key) summary.name = dto.name;

PurchaseOrderSummary PurchaseOrderSummary::fromDto(const PurchaseOrderSummaryDto& dto) {
    PurchaseOrderSummary summary;
    // A row added to the list is copied here without further work, but the DTO must have a member
    // of the same name or this does not compile.
    ZT_PURCHASE_ORDER_SUMMARY_FIELDS(ZT_PO_MODEL_COPY)
    return summary;
}

#undef ZT_PO_MODEL_COPY

// A member added to PurchaseOrderItem needs its own line here; without one it compiles and
// silently keeps its default.
PurchaseOrderItem PurchaseOrderItem::fromDto(const PurchaseOrderItemDto& dto) {
    PurchaseOrderItem item;
    item.id = dto.id;
    item.purchaseOrderSubID = dto.purchaseOrderSubID;
    item.productID = dto.productID;
    item.productName = dto.productName;
    item.variantID = dto.batchVariantID;
    item.variantName = dto.batchVariantName;
    item.incomeHead = dto.incomeHead;
    item.productBasePrice = dto.productBasePrice;
    item.productActualPrice = dto.productActualPrice;
    item.displayProductActualPrice = dto.displayProductActualPrice;
    item.quantityOrdered = dto.quantityOrdered;
    item.displayQuantityOrdered = dto.displayQuantityOrdered;
    item.productValue = dto.productValue;
    // The charge, discount and tax lists are carried over as the texts they came as, not split
    // into entries.
    item.additionalChargeIDs = dto.additionalChargeIDs;
    item.additionalChargeNames = dto.additionalChargeNames;
    item.additionalChargeValues = dto.additionalChargeValues;
    item.totalChargeValue = dto.totalChargeValue;
    item.discountTotalValue = dto.discountTotalValue;
    item.discountNames = dto.discountNames;
    item.discountValues = dto.discountValues;
    item.itemSales = dto.itemSales;
    item.taxableValue = dto.taxableValue;
    item.taxIDs = dto.taxIDs;
    item.taxNames = dto.taxNames;
    item.taxPercentages = dto.taxPercentages;
    item.taxValues = dto.taxValues;
    item.totalTaxValue = dto.totalTaxValue;
    item.categoryID = dto.categoryID;
    item.subCategoryID = dto.subCategoryID;
    item.brandID = dto.brandID;
    item.mrp = dto.mrp;
    return item;
}

PurchaseOrderPayment PurchaseOrderPayment::fromDto(const PurchaseOrderPaymentDto& dto) {
    // Filled by position, so the order must match the member order of PurchaseOrderPayment.
    return {dto.id, dto.paymentType, dto.amount};
}

PurchaseOrder PurchaseOrder::fromDto(const PurchaseOrderDetailDto& dto) {
    PurchaseOrder order;
    // The summary comes as a list but an order has one header: of two rows the second is ignored,
    // and with none the header keeps its empty values.
    if (!dto.purchaseOrderSummary.empty()) order.summary = PurchaseOrderSummary::fromDto(dto.purchaseOrderSummary.front());
    for (const PurchaseOrderItemDto& line : dto.purchaseOrderDetail) order.items.push_back(PurchaseOrderItem::fromDto(line));
    for (const PurchaseOrderPaymentDto& payment : dto.purchaseOrderPayment) {
        order.payments.push_back(PurchaseOrderPayment::fromDto(payment));
    }
    return order;
}

PurchaseOrders PurchaseOrders::fromResponse(const PurchaseOrderDetailResponse& response) {
    PurchaseOrders list;
    for (const PurchaseOrderDetailDto& order : response.purchaseOrder) list.orders.push_back(PurchaseOrder::fromDto(order));
    return list;
}

}  // namespace zt_core
