#include "rodi/domain/sales_documents/sales_order/sales_order_returns.h"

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

std::optional<QString> trimmedText(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    const QString trimmed = text->trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    return trimmed;
}

// A plan's open units: line by line when it lists its lines (a line
// fulfilled beyond its plan gives nothing back to another), else its header.
double openPlanUnits(const zt_core::SalesOrderDeliveryPlan& plan) {
    if (plan.items.empty()) return plan.remainingQuantity();
    double sum = 0;
    for (const zt_core::SalesOrderDeliveryPlanItem& line : plan.items) sum += line.remainingQuantity();
    return sum;
}

SalesChipLook approvalLook(const zt_core::SalesOrderReturn& entry) {
    if (entry.isPending()) return {QStringLiteral("Pending"), kPartial};
    if (entry.isApproved()) return {QStringLiteral("Approved"), kDone};
    if (entry.isRejected()) return {QStringLiteral("Rejected"), kRejected};
    return {entry.approvalStatus, kNeutral};
}

quint32 dotColour(const zt_core::SalesOrderReturn& entry) {
    if (entry.isApproved()) return kDone;
    if (entry.isRejected()) return kRejected;
    return kPartial;
}

}  // namespace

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

std::vector<ReturnSource> returnSourcesOf(const zt_core::SalesOrderDetailResponse& detail, bool deliveryPlansInUse) {
    std::vector<ReturnSource> out;
    const double unfulfilled = detail.totalUnfulfilledReturnableQuantity();
    const bool invoicedOrder = detail.summary && detail.summary->isInvoiced();
    if (invoicedOrder) {
        if (unfulfilled > 0) {
            const std::optional<QString> invoice = detail.firstInvoiceNumber();
            ReturnSource source;
            source.kind = ReturnSourceKind::invoice;
            source.reference = invoice;
            source.quantity = unfulfilled;
            source.returnType = SalesOrderReturnType::invoiced;
            source.orderNumber = invoice;
            out.push_back(std::move(source));
        }
    } else if (deliveryPlansInUse && detail.hasDeliveryPlan()) {
        for (const zt_core::SalesOrderDeliveryPlan& plan : detail.deliveryPlans) {
            const double open = openPlanUnits(plan);
            if (open <= 0) continue;
            ReturnSource source;
            source.kind = ReturnSourceKind::deliveryPlan;
            source.reference = trimmedText(plan.deliveryPlanID);
            source.quantity = open;
            source.returnType = SalesOrderReturnType::unfulfilled;
            source.deliveryPlanID = plan.deliveryPlanID;
            out.push_back(std::move(source));
        }
    } else if (unfulfilled > 0) {
        ReturnSource source;
        source.kind = ReturnSourceKind::unfulfilledPool;
        source.quantity = unfulfilled;
        source.returnType = SalesOrderReturnType::unfulfilled;
        out.push_back(std::move(source));
    }
    for (const zt_core::SalesOrderDetailFulfillment& fulfilment : detail.returnableFulfillments()) {
        ReturnSource source;
        source.quantity = fulfilment.returnableQuantity();
        source.subtitle = trimmedText(fulfilment.fulfillmentTimeLocal);
        source.fulfillmentID = fulfilment.fulfillmentID;
        if (fulfilment.isInvoiced()) {
            // An invoiced return names the sale recorded for the fulfilment.
            const std::optional<QString> sale = trimmedText(fulfilment.fulfilledOrderID);
            source.kind = ReturnSourceKind::invoice;
            source.returnType = SalesOrderReturnType::invoiced;
            source.orderNumber = sale;
            source.reference = sale ? sale : trimmedText(fulfilment.fulfillmentID);
        } else {
            source.kind = ReturnSourceKind::fulfilment;
            source.returnType = SalesOrderReturnType::fulfilled;
            source.reference = trimmedText(fulfilment.fulfillmentID);
        }
        out.push_back(std::move(source));
    }
    return out;
}

QString returnTypeLabel(const QString& code) {
    const QString key = code.trimmed().toUpper();
    if (key == QLatin1String("UNFULFILLED")) return QStringLiteral("Unfulfilled");
    if (key == QLatin1String("FULFILLED")) return QStringLiteral("Fulfilled");
    if (key == QLatin1String("INVOICED")) return QStringLiteral("Invoiced");
    return code;
}

std::vector<ReturnTimelineRow> returnTimelineRows(const std::vector<zt_core::SalesOrderReturn>& returns,
                                                  const std::map<QString, QString>& waiting) {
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
            QStringList parts;
            if (const auto approver = trimmedText(entry.approvalUser)) parts << QStringLiteral("by ") + *approver;
            const QString at = SalesDetailFormat::dateTime(entry.approvalTimeLocal);
            if (!at.isEmpty()) parts << at;
            if (!parts.isEmpty()) row.approvedLine = QStringLiteral("Approved ") + parts.join(QStringLiteral("  •  "));
        }
        row.remarks = trimmedText(entry.approvalRemarks);
        const auto kept = waiting.find(entry.refundOrderID.value_or(QString()).trimmed());
        if (kept != waiting.end() && !kept->first.isEmpty()) {
            row.waitingLine = QStringLiteral("Refund paid, waiting to be sent");
            if (!kept->second.trimmed().isEmpty()) *row.waitingLine += QStringLiteral(": ") + kept->second.trimmed();
        }
        out.push_back(std::move(row));
    }
    return out;
}

ReturnedBannerLook returnedBannerLook() {
    return {QStringLiteral("This order has been fully returned"), kReturned, withOpacity(kReturned, 0.10),
            withOpacity(kReturned, 0.25)};
}

bool showsReturnedBanner(zt_core::SalesOrderReturnStatus status) {
    return status == zt_core::SalesOrderReturnStatus::fullyReturned;
}

}  // namespace rodi
