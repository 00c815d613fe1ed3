/*
 * Builds the sales-order records from JSON and derives from them the quantities, invoice state,
 * return state and delivery progress of an order. The field lists drive the parsing; the derived
 * values are const and keep no cache, so they follow the records as they stand. Small predicates
 * on a fulfilment, return or plan line feed the order-wide answers: a return's approval and a
 * fulfilment's returnable units, for instance, together decide the order's return status.
 */
#include "zt_core/models/sales_order/sales_order_detail_response.h"

#include <algorithm>
#include <cmath>

#include <QHash>

namespace zt_core {

namespace {

// Makes an absent status the empty text, so callers can compare without checking for a value
// first.
QString salesOrderStatusText(const std::optional<QString>& status) {
    return status.value_or(QString()).trimmed().toUpper();
}

// Any text other than PENDING counts as invoiced, including one this code doesn't know; an absent
// or blank status doesn't.
bool salesOrderStatusInvoiced(const std::optional<QString>& status) {
    const QString text = salesOrderStatusText(status);
    return !text.isEmpty() && text != QLatin1String("PENDING");
}

}  // namespace

// The same field lists declare the members, so a field added to a list is both declared and read.
ZT_DEFINE_FROM_JSON(SalesOrderDetailFulfillment, ZT_SALES_ORDER_DETAIL_FULFILLMENT_FIELDS)
ZT_DEFINE_FROM_JSON(SalesOrderInvoice, ZT_SALES_ORDER_INVOICE_FIELDS)
ZT_DEFINE_FROM_JSON(SalesOrderPayment, ZT_SALES_ORDER_PAYMENT_FIELDS)
ZT_DEFINE_FROM_JSON(SalesOrderReturn, ZT_SALES_ORDER_RETURN_FIELDS)
ZT_DEFINE_FROM_JSON(SalesOrderDeliverySlot, ZT_SALES_ORDER_DELIVERY_SLOT_FIELDS)
ZT_DEFINE_FROM_JSON(SalesOrderDeliveryPlanItem, ZT_SALES_ORDER_DELIVERY_PLAN_ITEM_FIELDS)
ZT_DEFINE_FROM_JSON(SalesOrderDeliveryPlan, ZT_SALES_ORDER_DELIVERY_PLAN_FIELDS)
ZT_DEFINE_FROM_JSON_UNDER(SalesOrderDetailResponse, ZT_SALES_ORDER_DETAIL_RESPONSE_FIELDS, "data")

bool SalesOrderDetailFulfillment::isInvoiced() const { return salesOrderStatusInvoiced(invoiceStatus); }

double SalesOrderDetailFulfillment::returnableQuantity() const {
    double delivered = fulfilledQuantity;
    // A header count of 0 or less falls back to the lines, and the reset keeps a negative count
    // out of the sum. With header 0, lines of 2 and 3 and 1 returned, the result is 4.
    if (delivered <= 0) {
        delivered = 0;
        for (const SalesOrderItem& line : items) delivered += line.fulfilledQuantity;
    }
    return std::max(0.0, delivered - quantityReturned);
}

bool SalesOrderReturn::isPending() const { return approvalStatus.trimmed().toUpper() == QLatin1String("PENDING"); }
bool SalesOrderReturn::isApproved() const { return approvalStatus.trimmed().toUpper() == QLatin1String("APPROVED"); }
bool SalesOrderReturn::isRejected() const { return approvalStatus.trimmed().toUpper() == QLatin1String("REJECTED"); }

// A rejected return is not active even while its order status is PENDING, and an approved one
// stops being active once that status changes.
bool SalesOrderReturn::isActive() const {
    return salesOrderStatusText(orderStatus) == QLatin1String("PENDING") && (isPending() || isApproved());
}

bool SalesOrderReturn::isProcessPending() const {
    return isApproved() && salesOrderStatusText(orderStatus) == QLatin1String("PENDING");
}

// The sign is dropped, so -250 and 250 both give 250.
double SalesOrderReturn::refundAmount() const { return std::fabs(payableAmount); }
double SalesOrderReturn::returnedQuantity() const { return std::fabs(quantityOrdered); }

double SalesOrderDeliveryPlanItem::remainingQuantity() const {
    return std::max(0.0, plannedQuantity - fulfilledQuantity);
}

std::vector<SalesOrderDeliveryPlanItemGroup> SalesOrderDeliveryPlanItemGroup::group(
    const std::vector<SalesOrderDeliveryPlanItem>& lines) {
    std::vector<SalesOrderDeliveryPlanItemGroup> out;
    QHash<QString, std::size_t> position;
    for (const SalesOrderDeliveryPlanItem& line : lines) {
        // An absent instance number reads 0, so such a line stands alone even when it has a
        // bundleID.
        if (line.bundleSubID <= 0) {
            out.push_back({0, std::nullopt, {line}});
            continue;
        }
        // The separator keeps pairs apart: bundle 1 with instance 12 and bundle 11 with instance 2
        // would otherwise share the key 112.
        const QString key = QString::number(line.bundleID) + QLatin1Char(':') + QString::number(line.bundleSubID);
        const auto known = position.constFind(key);
        if (known != position.cend()) {
            out[*known].lines.push_back(line);
        } else {
            // The index is taken before the push, so it points at the group about to be added.
            // Indexes stay valid when the vector grows, where pointers to groups would not. Groups
            // keep the order of their first line: 7:1, plain, 7:1 gives a bundle of two lines,
            // then the plain one.
            position.insert(key, out.size());
            out.push_back({line.bundleSubID, line.bundleName, {line}});
        }
    }
    return out;
}

// A cancelled plan counts as done too, and an absent status does not.
bool SalesOrderDeliveryPlan::isDone() const {
    const QString status = planStatus.value_or(QString()).toUpper();
    for (const char* done : {"DELIVERED", "FULFILLED", "COMPLETED", "CANCELLED"}) {
        if (status == QLatin1String(done)) return true;
    }
    return false;
}

double SalesOrderDeliveryPlan::remainingQuantity() const { return std::max(0.0, plannedQuantity - fulfilledQuantity); }

std::vector<SalesOrderDeliveryPlanItemGroup> SalesOrderDeliveryPlan::groupedItems() const {
    return SalesOrderDeliveryPlanItemGroup::group(items);
}

std::vector<SalesOrderItem> SalesOrderDetailResponse::activeItems() const {
    std::vector<SalesOrderItem> out;
    std::copy_if(items.begin(), items.end(), std::back_inserter(out),
                 [](const SalesOrderItem& line) { return line.quantityOrdered > 0; });
    return out;
}

std::vector<SalesOrderItemGroup> SalesOrderDetailResponse::activeGroupedItems() const {
    return SalesOrderItemGroup::group(activeItems());
}

double SalesOrderDetailResponse::totalOrderedQuantity() const {
    double sum = 0;
    for (const SalesOrderItem& line : items) sum += line.quantityOrdered;
    return sum;
}

double SalesOrderDetailResponse::totalFulfilledQuantity() const {
    double sum = 0;
    for (const SalesOrderItem& line : items) sum += line.fulfilledQuantity;
    return sum;
}

// Sums over all lines, not just the active ones. Both canFulfil and the returnable check read this
// total, so a change here affects both.
double SalesOrderDetailResponse::totalRemainingQuantity() const {
    double sum = 0;
    for (const SalesOrderItem& line : items) sum += line.unfulfilledReturnableQuantity();
    return sum;
}

bool SalesOrderDetailResponse::isFullyFulfilled() const {
    const std::vector<SalesOrderItem> active = activeItems();
    // all_of is true for an empty range, so without this test an order with no active lines would
    // count as fully fulfilled.
    return !active.empty() &&
           std::all_of(active.begin(), active.end(), [](const SalesOrderItem& line) { return line.isFullyFulfilled(); });
}

bool SalesOrderDetailResponse::hasFulfilmentInvoice() const {
    return std::any_of(fulfillments.begin(), fulfillments.end(),
                       [](const SalesOrderDetailFulfillment& f) { return f.isInvoiced(); });
}

// A partly fulfilled order fails both quantity tests: with 4 of 10 units fulfilled, no invoice for
// the whole order is offered.
bool SalesOrderDetailResponse::canGenerateInvoiceFromDetail() const {
    return (isUnfulfilled() || isFullyFulfilled()) && !hasFulfilmentInvoice();
}

std::optional<QString> SalesOrderDetailResponse::firstInvoiceNumber() const {
    for (const SalesOrderInvoice& invoice : invoices) {
        // Invoices without a number are skipped, so the result may come from a later entry.
        if (invoice.invoiceNumber) return invoice.invoiceNumber;
    }
    return std::nullopt;
}

// Amounts are added with their sign, so a negative credit entry lowers the total.
double SalesOrderDetailResponse::outstandingCreditAmount() const {
    double sum = 0;
    for (const SalesOrderPayment& payment : payments) {
        if (payment.paymentType.trimmed().toUpper() == QLatin1String("PAYMENT_CREDIT")) sum += payment.amount;
    }
    return sum;
}

std::vector<SalesOrderDetailFulfillment> SalesOrderDetailResponse::returnableFulfillments() const {
    std::vector<SalesOrderDetailFulfillment> out;
    std::copy_if(fulfillments.begin(), fulfillments.end(), std::back_inserter(out),
                 [](const SalesOrderDetailFulfillment& f) { return f.hasReturnableUnits(); });
    return out;
}

// Units not yet fulfilled count as well, so an order can have returnable units without any
// fulfilment.
bool SalesOrderDetailResponse::hasReturnableUnits() const {
    return totalUnfulfilledReturnableQuantity() > 0 ||
           std::any_of(fulfillments.begin(), fulfillments.end(),
                       [](const SalesOrderDetailFulfillment& f) { return f.hasReturnableUnits(); });
}

bool SalesOrderDetailResponse::hasPendingReturn() const {
    return std::any_of(returns.begin(), returns.end(), [](const SalesOrderReturn& r) { return r.isPending(); });
}

bool SalesOrderDetailResponse::hasApprovedReturn() const {
    return std::any_of(returns.begin(), returns.end(), [](const SalesOrderReturn& r) { return r.isApproved(); });
}

bool SalesOrderDetailResponse::hasActiveReturn() const {
    return std::any_of(returns.begin(), returns.end(), [](const SalesOrderReturn& r) { return r.isActive(); });
}

std::vector<SalesOrderReturn> SalesOrderDetailResponse::processPendingReturns() const {
    std::vector<SalesOrderReturn> out;
    std::copy_if(returns.begin(), returns.end(), std::back_inserter(out),
                 [](const SalesOrderReturn& r) { return r.isProcessPending(); });
    return out;
}

// The order of the tests matters: one pending return outweighs any approved ones. With an approved
// return, any units left, delivered or not, make it partiallyReturned. Returns that are neither
// pending nor approved give none, as if there were no returns.
SalesOrderReturnStatus SalesOrderDetailResponse::returnStatus() const {
    if (returns.empty()) return SalesOrderReturnStatus::none;
    if (hasPendingReturn()) return SalesOrderReturnStatus::pending;
    if (hasApprovedReturn()) {
        return hasReturnableUnits() ? SalesOrderReturnStatus::partiallyReturned : SalesOrderReturnStatus::fullyReturned;
    }
    return SalesOrderReturnStatus::none;
}

qint64 SalesOrderDetailResponse::deliveredPlanCount() const {
    return std::count_if(deliveryPlans.begin(), deliveryPlans.end(),
                         [](const SalesOrderDeliveryPlan& plan) { return plan.isDone(); });
}

std::optional<SalesOrderItem> SalesOrderDetailResponse::orderItemFor(const SalesOrderDeliveryPlanItem& planLine) const {
    for (const SalesOrderItem& line : items) {
        // Absent line numbers read 0, so the test above 0 stops two lines without a number from
        // matching each other.
        if (line.orderSubID > 0 && line.orderSubID == planLine.orderSubID) return line;
    }
    // Reached also when the plan line has a number that no order line carries. The first match
    // wins if several lines share product and variant.
    for (const SalesOrderItem& line : items) {
        if (line.productID == planLine.productID && line.batchVariantID == planLine.batchVariantID) return line;
    }
    return std::nullopt;
}

}  // namespace zt_core
