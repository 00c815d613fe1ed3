/*
 * Derives what a sales order's detail screen shows and allows from the loaded reply: its texts,
 * its action bar and the next step of a return or fulfilment. The functions keep no state and ask
 * no service, so they give the same answer for the same detail and flags. Texts that may be absent
 * come back as nullopt, so the caller can leave the line out. The step functions test their
 * conditions in order of precedence, and the first match wins.
 */
#include "rodi/domain/sales_documents/sales_order/sales_order_detail_rules.h"

#include "rodi/domain/sales_documents/sales_order/sales_detail_format.h"

namespace rodi {

namespace {
const QString kBullet = QStringLiteral("  \u2022  ");
}

QString lineQuantityText(const zt_core::SalesOrderItem& line) {
    // A missing unit name is passed as an empty text, which quantityTimesPrice leaves out together
    // with its blank.
    return quantityTimesPrice(line.quantityOrdered, line.displayUnitName.value_or(QString()), line.productActualPrice);
}

std::optional<QString> lineFulfilledText(const zt_core::SalesOrderItem& line) {
    if (line.fulfilledQuantity <= 0) return std::nullopt;
    return QStringLiteral("Fulfilled ") + qtyText(line.fulfilledQuantity) + QStringLiteral("  \u2022  Remaining ") +
           qtyText(line.unfulfilledReturnableQuantity());
}

std::optional<QString> orderFulfilledText(const zt_core::SalesOrderDetailResponse& detail) {
    // Without active items or anything fulfilled there is no line at all, rather than "Fulfilled 0
    // of 5". With totals of 2, 5 and 3 it reads "Fulfilled 2 of 5", the bullet, then "3
    // remaining".
    if (detail.activeItems().empty() || detail.totalFulfilledQuantity() <= 0) return std::nullopt;
    return QStringLiteral("Fulfilled ") + qtyText(detail.totalFulfilledQuantity()) + QStringLiteral(" of ") +
           qtyText(detail.totalOrderedQuantity()) + kBullet + qtyText(detail.totalRemainingQuantity()) +
           QStringLiteral(" remaining");
}

std::optional<QString> itemCountText(const zt_core::SalesOrderDetailResponse& detail) {
    // Counts groups, not lines or quantities: one group holding several lines still reads "1
    // Item".
    const std::size_t groups = detail.activeGroupedItems().size();
    if (groups == 0) return std::nullopt;
    return QString::number(groups) + (groups == 1 ? QStringLiteral(" Item") : QStringLiteral(" Items"));
}

std::optional<QString> orderDateText(const zt_core::SalesOrderSummary& summary) {
    // posDate stands in only when the creation time is missing; one that is present but empty
    // gives no date text.
    const QString text = SalesDetailFormat::dateTime(summary.salesOrderCreationTimeLocal ? summary.salesOrderCreationTimeLocal
                                                                                         : summary.posDate);
    if (text.isEmpty()) return std::nullopt;
    return text;
}

DetailActionBar detailActionBar(const zt_core::SalesOrderDetailResponse& detail, bool planSwitch, bool invoiceBlocked) {
    DetailActionBar bar;
    const bool activeReturn = detail.hasActiveReturn();
    const bool pendingReturn = detail.hasPendingReturn();
    const bool toProcess = !detail.processPendingReturns().empty();
    const bool fullyReturned = detail.isFullyReturned();
    // A disabled button explains itself only when an active return is in the way; for other causes
    // a tap does nothing.
    const DisabledTap blockedTap = activeReturn ? DisabledTap::returnActiveWarning : DisabledTap::nothing;

    bar.settleAmount = detail.outstandingCreditAmount();
    bar.settle.shown = detail.hasOutstandingCredit();
    bar.settle.label = QStringLiteral("Settle ");
    bar.settle.enabled = !activeReturn;
    // An active return is the one thing that disables this button, so the warning needs no
    // condition.
    bar.settle.onDisabledTap = DisabledTap::returnActiveWarning;

    bar.fulfil.shown = !detail.activeItems().empty() && !planSwitch;
    // The label follows canFulfil, while enabling follows the remaining quantity and the returns,
    // so a disabled button can still read "Fulfil Order".
    bar.fulfil.label = detail.canFulfil() ? QStringLiteral("Fulfil Order") : QStringLiteral("Fulfilled");
    bar.fulfil.enabled = detail.totalRemainingQuantity() > 0 && !fullyReturned && !activeReturn;
    bar.fulfil.onDisabledTap = blockedTap;

    // A reply without a summary counts as not invoiced.
    const bool invoiced = detail.summary && detail.summary->isInvoiced();
    bar.invoice.shown = true;
    bar.invoice.label = QStringLiteral("Generate Invoice");
    bar.invoice.enabled =
        !invoiceBlocked && !invoiced && !fullyReturned && !activeReturn && detail.canGenerateInvoiceFromDetail();
    bar.invoice.onDisabledTap = blockedTap;

    // A return waiting to be processed keeps the button visible even when no returnable units are
    // left.
    bar.giveBack.shown = detail.hasReturnableUnits() || toProcess;
    // toProcess is tested before pendingReturn, so it wins when both hold. The label text below
    // repeats the same tests and must be changed together with this one.
    bar.returnLabel = toProcess ? ReturnLabel::processReturn
                                : (pendingReturn ? ReturnLabel::returnPending : ReturnLabel::returnText);
    bar.giveBack.label = toProcess ? QStringLiteral("Process Return")
                                   : (pendingReturn ? QStringLiteral("Return Pending") : QStringLiteral("Return"));
    bar.giveBack.enabled = !pendingReturn;
    bar.giveBack.onDisabledTap = blockedTap;
    return bar;
}

PlanFulfilment planFulfilment(const zt_core::SalesOrderDeliveryPlan& plan, const zt_core::SalesOrderDetailResponse& detail) {
    PlanFulfilment out;
    for (const zt_core::SalesOrderDeliveryPlanItem& item : plan.items) {
        const std::optional<zt_core::SalesOrderItem> line = detail.orderItemFor(item);
        // Plan items with no matching order line, or with nothing ordered on it, are left out of
        // both lists.
        if (!line || line->quantityOrdered <= 0) continue;
        out.lines.push_back(*line);
        // Added in step with lines, so the same index means the same item in both. If the second
        // of three items is skipped, index 1 holds the third in each list.
        out.contexts.push_back(FulfillPlanLineContext{item.plannedQuantity, item.fulfilledQuantity});
    }
    return out;
}

ReturnSourcePick returnSourcePick(const std::vector<ReturnSource>& sources) {
    if (sources.empty()) return ReturnSourcePick::none;
    return sources.size() == 1 ? ReturnSourcePick::single : ReturnSourcePick::choose;
}

ReturnStep returnStep(const zt_core::SalesOrderDetailResponse& detail) {
    if (!detail.summary) return ReturnStep::nothing;
    // An approved return is processed whatever the return policy now says:
    // the back office has already accepted it.
    if (!detail.processPendingReturns().empty()) return ReturnStep::processApproved;
    // Comes after the approved returns, so a detail that has both goes to processing, not to the
    // warning.
    if (detail.hasPendingReturn()) return ReturnStep::pendingWarning;
    return ReturnStep::chooseSource;
}

FulfilStep fulfilStep(const zt_core::SalesOrderDetailResponse& detail) {
    if (!detail.summary) return FulfilStep::nothing;
    // Tested before isFullyReturned, so an order to which both apply gets the active return
    // warning. checkGuard is left for an order that neither condition stops.
    if (detail.hasActiveReturn()) return FulfilStep::returnActiveWarning;
    if (detail.isFullyReturned()) return FulfilStep::fullyReturnedWarning;
    return FulfilStep::checkGuard;
}

}  // namespace rodi
