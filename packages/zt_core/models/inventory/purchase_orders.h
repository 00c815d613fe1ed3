#pragma once

#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/models/inventory/purchase_order_detail_response.h"
#include "zt_core/models/store/purchase_order_payment.h"

namespace zt_core {

// Members that start at their type's empty value (0, 0.0, ""), so a purchase
// order without a header shows an all-zero one.
#define ZT_PO_MODEL_DECLARE(Kind, name, key) ::zt_core::field::Kind::type name{};

#define ZT_PURCHASE_ORDER_SUMMARY_FIELDS(F) \
    ZT_PO_SUMMARY_HEAD_FIELDS(F)            \
    F(Text, vendorName, "vendorName")       \
    ZT_PO_SUMMARY_BILL_FIELDS(F)            \
    ZT_PO_SUMMARY_TOTAL_FIELDS(F)           \
    F(Text, timezone, "timezone")           \
    ZT_PO_SUMMARY_FULFILMENT_FIELDS(F)      \
    ZT_PO_SUMMARY_SWITCH_FIELDS(F)          \
    ZT_PO_SUMMARY_QUANTITY_FIELDS(F)

// The header of a listed purchase order: 44 values of its summary row.
struct PurchaseOrderSummary {
    ZT_PURCHASE_ORDER_SUMMARY_FIELDS(ZT_PO_MODEL_DECLARE)

    static PurchaseOrderSummary fromDto(const PurchaseOrderSummaryDto& dto);

    bool operator==(const PurchaseOrderSummary&) const = default;
};

// One line of a listed purchase order; its variant is the line's batch variant.
struct PurchaseOrderItem {
    qint64 id = 0;
    qint64 purchaseOrderSubID = 0;
    qint64 productID = 0;
    QString productName;
    qint64 variantID = 0;  // the line's "batchVariantID"
    QString variantName;   // the line's "batchVariantName"
    QString incomeHead;
    double productBasePrice = 0;
    double productActualPrice = 0;
    double displayProductActualPrice = 0;
    double quantityOrdered = 0;
    double displayQuantityOrdered = 0;
    double productValue = 0;
    QString additionalChargeIDs;
    QString additionalChargeNames;
    QString additionalChargeValues;
    double totalChargeValue = 0;
    double discountTotalValue = 0;
    QString discountNames;
    QString discountValues;
    double itemSales = 0;
    double taxableValue = 0;
    QString taxIDs;
    QString taxNames;
    QString taxPercentages;
    QString taxValues;
    double totalTaxValue = 0;
    qint64 categoryID = 0;
    QString subCategoryID;
    qint64 brandID = 0;
    double mrp = 0;

    static PurchaseOrderItem fromDto(const PurchaseOrderItemDto& dto);

    bool operator==(const PurchaseOrderItem&) const = default;
};

struct PurchaseOrder {
    PurchaseOrderSummary summary;
    std::vector<PurchaseOrderItem> items;
    std::vector<PurchaseOrderPayment> payments;

    static PurchaseOrder fromDto(const PurchaseOrderDetailDto& dto);

    bool operator==(const PurchaseOrder&) const = default;
};

// The purchase-order list, in answer order.
struct PurchaseOrders {
    std::vector<PurchaseOrder> orders;

    static PurchaseOrders fromResponse(const PurchaseOrderDetailResponse& response);

    bool operator==(const PurchaseOrders&) const = default;
};

}  // namespace zt_core
