/*
 * Turns a sales order's detail into the sources a return can draw on, and its returns into
 * timeline rows ready to show. Builders check one origin each (open lines, a plan, a fulfilment)
 * and give none when it has no usable line; returnSourcesOf chooses which of them run and fixes
 * their order. The timeline joins each return with the refunds still kept in the outbox, matched
 * by refund order id. Everything is computed from the arguments, with no state kept between calls.
 */
#include "rodi/domain/sales_documents/sales_order/sales_order_returns.h"

#include <algorithm>

#include <QStringList>

#include "rodi/domain/sales_documents/sales_order/sales_detail_format.h"

namespace rodi {

using namespace sales_colours;
using zt_core::SalesOrderReturnType;

namespace {

constexpr quint32 kUnfulfilledStageText = 0xFF92400Eu;  // dark amber
constexpr quint32 kUnfulfilledStageFill = 0xFFFEF3C7u;  // light yellow
constexpr quint32 kFulfilledStageText = 0xFF166534u;    // dark green
constexpr quint32 kFulfilledStageFill = 0xFFDCFCE7u;    // light green
constexpr quint32 kInvoicedStageText = 0xFF2B5066u;     // slate

// Blank text counts as missing: "  " gives none and " Ravi " gives "Ravi", so callers need no
// empty check of their own.
std::optional<QString> trimmedText(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    const QString trimmed = text->trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    return trimmed;
}

// A status that is none of the three is shown as received, in the neutral colour, rather than
// hidden.
SalesChipLook approvalLook(const zt_core::SalesOrderReturn& entry) {
    if (entry.isPending()) return {QStringLiteral("Pending"), kPartial};
    if (entry.isApproved()) return {QStringLiteral("Approved"), kDone};
    if (entry.isRejected()) return {QStringLiteral("Rejected"), kRejected};
    return {entry.approvalStatus, kNeutral};
}

// Pending and unknown statuses share one dot colour here, although their chips differ.
quint32 dotColour(const zt_core::SalesOrderReturn& entry) {
    if (entry.isApproved()) return kDone;
    if (entry.isRejected()) return kRejected;
    return kPartial;
}

}  // namespace

// The singular is decided on the written text, not the number, so the noun agrees with what is
// read on screen.
QString unitsText(double quantity) {
    const QString units = qtyText(quantity);
    return units + (units == QLatin1String("1") ? QStringLiteral(" unit") : QStringLiteral(" units"));
}

QString ReturnSource::quantityLabel() const { return unitsText(quantity); }

quint32 ReturnSource::stageBackground() const {
    switch (kind) {
        case ReturnSourceKind::unfulfilledPool:
        case ReturnSourceKind::deliveryPlan:
            return kUnfulfilledStageFill;
        case ReturnSourceKind::fulfilment:
            return kFulfilledStageFill;
        case ReturnSourceKind::invoice:
            return withOpacity(kInvoicedStageText, 0.12);
    }
    // Reached only by a value outside the enum; the switch has no default, which lets the compiler
    // warn when a new kind is not handled.
    return kUnfulfilledStageFill;
}

ReturnSourceLook returnSourceLook(ReturnSourceKind kind) {
    switch (kind) {
        case ReturnSourceKind::unfulfilledPool:
            return {QStringLiteral("Not yet fulfilled"), QStringLiteral("Never handed to the customer"),
                    QStringLiteral("Unfulfilled"), kUnfulfilledStageText};
        case ReturnSourceKind::deliveryPlan:
            return {QStringLiteral("Delivery plan"), QStringLiteral("Scheduled, not yet fulfilled"),
                    QStringLiteral("Unfulfilled"), kUnfulfilledStageText};
        case ReturnSourceKind::fulfilment:
            return {QStringLiteral("Fulfilled items"), QStringLiteral("Already handed to the customer"),
                    QStringLiteral("Fulfilled"), kFulfilledStageText};
        case ReturnSourceKind::invoice:
            return {QStringLiteral("Invoiced items"), QStringLiteral("Already invoiced"), QStringLiteral("Invoiced"),
                    kInvoicedStageText};
    }
    return {};
}

std::optional<ReturnSource> ReturnSource::unfulfilled(const std::vector<zt_core::SalesOrderItem>& lines) {
    ReturnSource source;
    for (const zt_core::SalesOrderItem& line : lines) {
        const double open = line.unfulfilledReturnableQuantity();
        // A line with nothing open is left out entirely, so it can neither be listed nor lower the
        // total: open quantities 2, 0 and 1.5 give two lines and 3.5 units.
        if (open <= 0) continue;
        source.lines.push_back(line);
        source.quantity += open;
    }
    if (source.lines.empty() || source.quantity <= 0) return std::nullopt;
    source.kind = ReturnSourceKind::unfulfilledPool;
    source.returnType = SalesOrderReturnType::unfulfilled;
    return source;
}

// Builds the ordinary pool first and then relabels it, so lines and quantity follow the same rules
// as for an order without an invoice. The invoice number serves both as the shown reference and as
// the order number of the return; it may be none.
std::optional<ReturnSource> ReturnSource::invoicedUnfulfilled(const zt_core::SalesOrderDetailResponse& detail) {
    std::optional<ReturnSource> source = unfulfilled(detail.activeItems());
    if (!source) return std::nullopt;
    const std::optional<QString> invoice = detail.firstInvoiceNumber();
    source->kind = ReturnSourceKind::invoice;
    source->returnType = SalesOrderReturnType::invoiced;
    source->reference = invoice;
    source->orderNumber = invoice;
    return source;
}

std::optional<ReturnSource> ReturnSource::deliveryPlan(const zt_core::SalesOrderDeliveryPlan& plan,
                                                       const zt_core::SalesOrderDetailResponse& detail) {
    ReturnSource source;
    for (const zt_core::SalesOrderDeliveryPlanItem& item : plan.items) {
        // An item fulfilled beyond its plan counts as 0, so it cannot eat into the units of
        // others: planned 5, fulfilled 2 leaves 3; planned 5, fulfilled 6 leaves 0 and is skipped.
        const double remaining = std::max(0.0, item.plannedQuantity - item.fulfilledQuantity);
        if (remaining <= 0) continue;
        const std::optional<zt_core::SalesOrderItem> line = detail.orderItemFor(item);
        if (!line || line->quantityOrdered <= 0) continue;
        // Two items of the plan on one line (a line split over two bundle
        // rows): the sheet shows the line once, with all they have left.
        const auto [cap, added] = source.planQuantities.try_emplace(line->orderSubID, 0.0);
        // `added` is true only for the first item on a line. With 2 and 3 units left on the same
        // line, the line is listed once, its cap grows to 5 and the source's quantity to 5.
        if (added) source.lines.push_back(*line);
        cap->second += remaining;
        source.quantity += remaining;
    }
    if (source.lines.empty()) return std::nullopt;
    source.kind = ReturnSourceKind::deliveryPlan;
    source.returnType = SalesOrderReturnType::unfulfilled;
    source.deliveryPlanID = plan.deliveryPlanID;
    source.reference = plan.deliveryPlanID;
    return source;
}

// The quantity is the fulfilment's own returnable count, not the sum of its lines' ordered
// quantities. Whether it was invoiced decides the kind and the return type together, so the two
// always agree.
std::optional<ReturnSource> ReturnSource::fulfilment(const zt_core::SalesOrderDetailFulfillment& fulfilment) {
    ReturnSource source;
    for (const zt_core::SalesOrderItem& line : fulfilment.items) {
        if (line.quantityOrdered > 0) source.lines.push_back(line);
    }
    if (source.lines.empty()) return std::nullopt;
    if (fulfilment.isInvoiced()) {
        source.kind = ReturnSourceKind::invoice;
        source.returnType = SalesOrderReturnType::invoiced;
        // An invoiced return names the sale recorded for the fulfilment.
        source.orderNumber = trimmedText(fulfilment.fulfilledOrderID);
    } else {
        source.kind = ReturnSourceKind::fulfilment;
        source.returnType = SalesOrderReturnType::fulfilled;
    }
    // The id for the request stays exactly as received, while the reference for display is trimmed
    // and becomes none when blank.
    source.fulfillmentID = fulfilment.fulfillmentID;
    source.reference = trimmedText(fulfilment.fulfillmentID);
    source.subtitle = trimmedText(fulfilment.fulfillmentTimeLocal);
    source.quantity = fulfilment.returnableQuantity();
    return source;
}

std::vector<ReturnSource> returnSourcesOf(const zt_core::SalesOrderDetailResponse& detail, bool deliveryPlansInUse) {
    std::vector<ReturnSource> out;
    const auto add = [&out](std::optional<ReturnSource> source) {
        if (source) out.push_back(std::move(*source));
    };
    // An order invoiced only in part has invoiced some fulfilments, not the
    // units still to be handed over: those go back as not fulfilled, never
    // under the first invoice, which does not hold them.
    const bool invoicedOrder = detail.summary && detail.summary->isInvoiced() &&
                               !detail.summary->invoiceStatus.value_or(QString()).toUpper().contains(QLatin1String("PARTIAL"));
    // The invoice test comes before the plan test, so a wholly invoiced order offers its open
    // units under the invoice even when it has plans. The partial check ignores case: "Partially
    // invoiced" holds PARTIAL and takes one of the branches below.
    if (invoicedOrder) {
        add(ReturnSource::invoicedUnfulfilled(detail));
    } else if (deliveryPlansInUse && detail.hasDeliveryPlan()) {
        // Plans replace the pool rather than add to it, which keeps the same open units from being
        // offered twice. When no plan has units left, nothing is added here.
        for (const zt_core::SalesOrderDeliveryPlan& plan : detail.deliveryPlans) add(ReturnSource::deliveryPlan(plan, detail));
    } else {
        add(ReturnSource::unfulfilled(detail.activeItems()));
    }
    // Runs whichever branch was taken, so units already handed over stay returnable next to the
    // open ones.
    for (const zt_core::SalesOrderDetailFulfillment& fulfilment : detail.returnableFulfillments()) {
        add(ReturnSource::fulfilment(fulfilment));
    }
    return out;
}

// Only the comparison is trimmed and upper-cased: " invoiced " gives "Invoiced", while an unknown
// code comes back with its own case and spaces.
QString returnTypeLabel(const QString& code) {
    const QString key = code.trimmed().toUpper();
    if (key == QLatin1String("UNFULFILLED")) return QStringLiteral("Unfulfilled");
    if (key == QLatin1String("FULFILLED")) return QStringLiteral("Fulfilled");
    if (key == QLatin1String("INVOICED")) return QStringLiteral("Invoiced");
    return code;
}

// Gives one row per return, in the order received; nothing is sorted or left out here.
std::vector<ReturnTimelineRow> returnTimelineRows(const std::vector<zt_core::SalesOrderReturn>& returns,
                                                  const std::map<QString, KeptRefund>& waiting) {
    std::vector<ReturnTimelineRow> out;
    out.reserve(returns.size());
    for (std::size_t i = 0; i < returns.size(); ++i) {
        const zt_core::SalesOrderReturn& entry = returns[i];
        ReturnTimelineRow row;
        row.title = entry.refundOrderID && !entry.refundOrderID->isEmpty() ? *entry.refundOrderID : QStringLiteral("Return");
        row.approval = approvalLook(entry);
        row.dot = dotColour(entry);
        row.lineBelow = i + 1 < returns.size();
        row.typeLine = returnTypeLabel(entry.returnType) + QStringLiteral("  •  ") + unitsText(entry.returnedQuantity());
        row.refund = entry.refundAmount();
        const QString created = SalesDetailFormat::dateTime(entry.salesOrderCreationTimeLocal);
        if (!created.isEmpty()) row.created = created;
        if (entry.isApproved()) {
            // Either part may be missing: approver and time give "Approved by Ravi  •  <time>", a
            // time alone "Approved <time>", and with neither the line stays unset instead of
            // ending after "Approved".
            QStringList parts;
            if (const auto approver = trimmedText(entry.approvalUser)) parts << QStringLiteral("by ") + *approver;
            const QString at = SalesDetailFormat::dateTime(entry.approvalTimeLocal);
            if (!at.isEmpty()) parts << at;
            if (!parts.isEmpty()) row.approvedLine = QStringLiteral("Approved ") + parts.join(QStringLiteral("  •  "));
        }
        row.remarks = trimmedText(entry.approvalRemarks);
        // The return's id is trimmed before the lookup but the map's keys are not, so `waiting`
        // has to be keyed by trimmed ids.
        const auto kept = waiting.find(entry.refundOrderID.value_or(QString()).trimmed());
        // A return without a refund id looks up the empty key; the second test keeps it from
        // taking on a refund stored under an empty id.
        if (kept != waiting.end() && !kept->first.isEmpty()) {
            row.waitingLine = kept->second.refused ? QStringLiteral("Refund paid, refused by the back office")
                                                   : QStringLiteral("Refund paid, waiting to be sent");
            // The reason follows a colon only when there is one, so a refund without a recorded
            // failure shows the plain sentence.
            const QString reason = kept->second.lastError.trimmed();
            if (!reason.isEmpty()) *row.waitingLine += QStringLiteral(": ") + reason;
        }
        out.push_back(std::move(row));
    }
    return out;
}

ReturnedBannerLook returnedBannerLook() {
    return {QStringLiteral("This order has been fully returned"), kReturned, withOpacity(kReturned, 0.10),
            withOpacity(kReturned, 0.25)};
}

// A partly returned order gets no banner, as its text speaks of the whole order.
bool showsReturnedBanner(zt_core::SalesOrderReturnStatus status) {
    return status == zt_core::SalesOrderReturnStatus::fullyReturned;
}

}  // namespace rodi
