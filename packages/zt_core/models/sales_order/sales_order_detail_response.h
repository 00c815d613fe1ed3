#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"
#include "zt_core/models/sales_order/sales_order_item.h"
#include "zt_core/models/sales_order/sales_order_summary.h"
#include "zt_core/utils/enum_names.h"

namespace zt_core {

// Status texts of these records are compared trimmed and upper-cased; an
// absent status counts as the empty text.

#define ZT_SALES_ORDER_DETAIL_FULFILLMENT_FIELDS(F)              \
    F(NumberAsIntOr<0>, id, "ID")                                \
    F(Text, fulfillmentID, "fulfillmentID")                      \
    F(TextOrNull, fulfilledOrderID, "fulfilledOrderID")          \
    F(TextOrNull, invoiceStatus, "invoiceStatus")                \
    F(NumberOrZero, fulfilledQuantity, "fulfilledQuantity")      \
    F(NumberOrZero, quantityReturned, "quantityReturned")        \
    F(TextOrNull, fulfillmentTimeLocal, "fulfillmentTimeLocal")  \
    F(LenientList<SalesOrderItem>, items, "fulfillmentDetail")

// One fulfilment of the order; its lines' fulfilledQuantity is the units of
// this fulfilment.
struct SalesOrderDetailFulfillment {
    ZT_SALES_ORDER_DETAIL_FULFILLMENT_FIELDS(ZT_FIELD_DECLARE)

    static SalesOrderDetailFulfillment fromJson(const Json& json);

    bool isInvoiced() const;
    // The delivered units (the header's count, else the lines' sum) less
    // those returned, never negative.
    double returnableQuantity() const;
    bool hasReturnableUnits() const { return returnableQuantity() > 0; }
};

#define ZT_SALES_ORDER_INVOICE_FIELDS(F) F(TextOrNull, invoiceNumber, "invoiceNumber")

struct SalesOrderInvoice {
    ZT_SALES_ORDER_INVOICE_FIELDS(ZT_FIELD_DECLARE)

    static SalesOrderInvoice fromJson(const Json& json);
};

#define ZT_SALES_ORDER_PAYMENT_FIELDS(F)   \
    F(Text, paymentType, "paymentType")    \
    F(Real, amount, "amount")

// "PAYMENT_CREDIT" is the part left on the customer's credit.
struct SalesOrderPayment {
    ZT_SALES_ORDER_PAYMENT_FIELDS(ZT_FIELD_DECLARE)

    static SalesOrderPayment fromJson(const Json& json);
};

#define ZT_SALES_ORDER_RETURN_FIELDS(F)                                      \
    F(NumberAsIntOr<0>, id, "ID")                                            \
    F(TextOrNull, refundOrderID, "refundOrderID")                            \
    F(TextOrNull, fulfillmentID, "fulfillmentID")                            \
    F(Text, returnType, "returnType")                                        \
    F(NumberOrZero, quantityOrdered, "quantityOrdered")                      \
    F(Real, grossBill, "grossBill")                                          \
    F(Real, payableAmount, "payableAmount")                                  \
    F(TextOrNull, salesOrderCreationTimeLocal, "salesOrderCreationTimeLocal") \
    F(Text, approvalStatus, "approvalStatus")                                \
    F(TextOrNull, orderStatus, "orderStatus")                                \
    F(TextOrNull, approvalUser, "approvalUser")                              \
    F(TextOrNull, approvalRemarks, "approvalRemarks")                        \
    F(TextOrNull, approvalTimeLocal, "approvalTimeLocal")

// A return waits for approval ("approvalStatus"), then for its refund to be
// processed ("orderStatus" PENDING until then). Quantity and amount may come
// negative.
struct SalesOrderReturn {
    ZT_SALES_ORDER_RETURN_FIELDS(ZT_FIELD_DECLARE)

    static SalesOrderReturn fromJson(const Json& json);

    bool isPending() const;
    bool isApproved() const;
    bool isRejected() const;
    // Still blocks the other actions on the order.
    bool isActive() const;
    // Approved, refund not processed yet.
    bool isProcessPending() const;
    double refundAmount() const;
    double returnedQuantity() const;
};

#define ZT_SALES_ORDER_DELIVERY_SLOT_FIELDS(F)          \
    F(TextOrNull, deliveryStartTime, "deliveryStartTime") \
    F(TextOrNull, deliveryEndTime, "deliveryEndTime")

struct SalesOrderDeliverySlot {
    ZT_SALES_ORDER_DELIVERY_SLOT_FIELDS(ZT_FIELD_DECLARE)

    static SalesOrderDeliverySlot fromJson(const Json& json);
};

#define ZT_SALES_ORDER_DELIVERY_PLAN_ITEM_FIELDS(F)              \
    F(NumberAsIntOr<0>, orderSubID, "orderSubID")                \
    F(NumberAsIntOr<0>, productID, "productID")                  \
    F(Text, productName, "productName")                          \
    F(NumberOrZero, plannedQuantity, "plannedQuantity")          \
    F(NumberOrZero, fulfilledQuantity, "fulfilledQuantity")      \
    F(NumberAsIntOr<0>, batchVariantID, "batchVariantID")        \
    F(NumberAsIntOr<0>, bundleID, "bundleID")                    \
    F(NumberAsIntOr<0>, bundleSubID, "bundleSubID")              \
    F(TextOrNull, bundleName, "bundleName")                      \
    F(NumberOrZero, bundleAppliedQuantity, "bundleAppliedQuantity")

struct SalesOrderDeliveryPlanItem {
    ZT_SALES_ORDER_DELIVERY_PLAN_ITEM_FIELDS(ZT_FIELD_DECLARE)

    static SalesOrderDeliveryPlanItem fromJson(const Json& json);

    double remainingQuantity() const;
};

// The plan lines of one bundle instance, or one plain plan line. Unlike
// order lines, plan lines are grouped by their instance number being above
// 0, so a group with bundleSubID above 0 is a bundle.
struct SalesOrderDeliveryPlanItemGroup {
    qint64 bundleSubID = 0;
    std::optional<QString> bundleName;
    std::vector<SalesOrderDeliveryPlanItem> lines;

    static std::vector<SalesOrderDeliveryPlanItemGroup> group(const std::vector<SalesOrderDeliveryPlanItem>& lines);
    const SalesOrderDeliveryPlanItem& single() const { return lines.front(); }
};

#define ZT_SALES_ORDER_DELIVERY_PLAN_FIELDS(F)                                \
    F(NumberAsIntOr<0>, id, "ID")                                             \
    F(Text, deliveryPlanID, "deliveryPlanID")                                 \
    F(TextOrNull, deliveryDueDate, "deliveryDueDate")                         \
    F(RecordWhenObject<SalesOrderDeliverySlot>, deliverySlot, "deliverySlot") \
    F(NumberOrZero, plannedQuantity, "plannedQuantity")                       \
    F(NumberOrZero, fulfilledQuantity, "fulfilledQuantity")                   \
    F(TextOrNull, planStatus, "planStatus")                                   \
    F(TextOrNull, planRemarks, "planRemarks")                                 \
    F(LenientList<SalesOrderDeliveryPlanItem>, items, "detail")               \
    F(Checked<field::NumberAsIntOr<0>>, deliveryID, "deliveryID")

// A planned delivery of the order as the back office keeps it (the plan the
// terminal sends at creation is DeliveryPlanDetail).
struct SalesOrderDeliveryPlan {
    ZT_SALES_ORDER_DELIVERY_PLAN_FIELDS(ZT_FIELD_DECLARE)

    static SalesOrderDeliveryPlan fromJson(const Json& json);

    // DELIVERED, FULFILLED, COMPLETED or CANCELLED in any case, not trimmed.
    bool isDone() const;
    double remainingQuantity() const;
    std::vector<SalesOrderDeliveryPlanItemGroup> groupedItems() const;
};

enum class SalesOrderReturnStatus { none, pending, partiallyReturned, fullyReturned };
ZT_ENUM_NAMES(SalesOrderReturnStatus, "none", "pending", "partiallyReturned", "fullyReturned")

#define ZT_SALES_ORDER_DETAIL_RESPONSE_FIELDS(F)                               \
    F(RecordWhenObject<SalesOrderSummary>, summary, "summary")                 \
    F(LenientList<SalesOrderItem>, items, "detail")                            \
    F(LenientList<SalesOrderPayment>, payments, "payments")                    \
    F(LenientList<SalesOrderDeliveryPlan>, deliveryPlans, "deliveryPlans")     \
    F(LenientList<SalesOrderDetailFulfillment>, fulfillments, "salesOrderFulfillments") \
    F(LenientList<SalesOrderInvoice>, invoices, "salesOrderInvoices")          \
    F(LenientList<SalesOrderReturn>, returns, "returnSalesOrders")

// One sales order in full, read from the body's "data" object (a body
// without one gives no summary and empty lists). The derived values decide
// which actions the order screens offer; each is computed at every call.
struct SalesOrderDetailResponse {
    ZT_SALES_ORDER_DETAIL_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static SalesOrderDetailResponse fromJson(const Json& body);

    // Lines with an ordered quantity above 0.
    std::vector<SalesOrderItem> activeItems() const;
    std::vector<SalesOrderItemGroup> activeGroupedItems() const;
    double totalOrderedQuantity() const;
    double totalFulfilledQuantity() const;
    double totalRemainingQuantity() const;
    double totalUnfulfilledReturnableQuantity() const { return totalRemainingQuantity(); }
    bool canFulfil() const { return totalRemainingQuantity() > 0; }
    bool isUnfulfilled() const { return totalFulfilledQuantity() <= 0; }
    bool isFullyFulfilled() const;
    bool hasFulfilmentInvoice() const;
    // An invoice for the whole order is offered before any fulfilment or
    // after all of it, never once a fulfilment has its own invoice.
    bool canGenerateInvoiceFromDetail() const;
    std::optional<QString> firstInvoiceNumber() const;
    double outstandingCreditAmount() const;
    bool hasOutstandingCredit() const { return outstandingCreditAmount() > 0; }
    std::vector<SalesOrderDetailFulfillment> returnableFulfillments() const;
    bool hasReturnableUnits() const;
    bool hasPendingReturn() const;
    bool hasApprovedReturn() const;
    bool hasActiveReturn() const;
    std::vector<SalesOrderReturn> processPendingReturns() const;
    SalesOrderReturnStatus returnStatus() const;
    bool isFullyReturned() const { return returnStatus() == SalesOrderReturnStatus::fullyReturned; }
    bool hasDeliveryPlan() const { return !deliveryPlans.empty(); }
    qint64 deliveredPlanCount() const;

    // The order line a plan line stands for: by line number (above 0), else
    // by product and batch variant.
    std::optional<SalesOrderItem> orderItemFor(const SalesOrderDeliveryPlanItem& planLine) const;
};

}  // namespace zt_core
