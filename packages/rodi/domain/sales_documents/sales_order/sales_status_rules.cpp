/*
 * Turns sales-order models into the texts and colours that chips and list entries draw, and keeps
 * no state of its own. Order and fulfilment entries pass their optional texts through one blank
 * check, so a field of spaces falls back just as a missing one does, and their times through one
 * formatter. An order entry takes its invoice chip from the same rule that callers can ask
 * directly. Colours stay plain numbers in which only the alpha byte is recomputed.
 */
#include "rodi/domain/sales_documents/sales_order/sales_status_rules.h"

#include <algorithm>
#include <cmath>

#include "rodi/domain/sales_documents/sales_order/sales_detail_format.h"
#include "zt_core/utils/number_text.h"

namespace rodi::sales_colours {

quint32 withOpacity(quint32 argb, double opacity) {
    // Scales the alpha the colour already has instead of replacing it; the clamp keeps the result
    // within one byte. 0xFF16A34A at 0.12 gives 255 * 0.12 = 30.6, rounded to 31, so 0x1F16A34A.
    const double alpha = static_cast<double>(argb >> 24) * std::clamp(opacity, 0.0, 1.0);
    return (static_cast<quint32>(std::lround(alpha)) << 24) | (argb & 0x00FFFFFFu);
}

}  // namespace rodi::sales_colours

namespace rodi {

using namespace sales_colours;

namespace {

// Empty, missing and blank texts are all "none".
std::optional<QString> present(const std::optional<QString>& text) {
    // Trimming only decides whether there is any text: " Ann " comes back with its spaces.
    if (!text || text->trimmed().isEmpty()) return std::nullopt;
    return text;
}

}  // namespace

SalesChipLook fulfillmentBadgeLook(double ordered, double fulfilled) {
    // Tested before the ordered figure, so 0 of 0 reads "Unfulfilled" although it would also pass
    // the next test. 2 of 5 passes neither and is partial.
    if (fulfilled <= 0) return {QStringLiteral("Unfulfilled"), kNeutral};
    if (fulfilled >= ordered) return {QStringLiteral("Fulfilled"), kDone};
    return {QStringLiteral("Partially Fulfilled"), kPartial};
}

SalesChipLook salesInvoiceStatusLook(const std::optional<QString>& status) {
    const QString text = status.value_or(QString()).trimmed().toUpper();
    if (text.contains(QLatin1String("PARTIAL"))) return {QStringLiteral("Partially Invoiced"), kPartial};
    if (text.contains(QLatin1String("INVOICED"))) return {QStringLiteral("Invoiced"), kDone};
    return {QStringLiteral("Pending"), kInvoicePending};
}

std::optional<SalesChipLook> returnStatusLook(zt_core::SalesOrderReturnStatus status) {
    switch (status) {
        case zt_core::SalesOrderReturnStatus::none:
            return std::nullopt;
        case zt_core::SalesOrderReturnStatus::pending:
            return SalesChipLook{QStringLiteral("Return Request Pending"), kPartial};
        case zt_core::SalesOrderReturnStatus::partiallyReturned:
            return SalesChipLook{QStringLiteral("Partially Returned"), kPartial};
        case zt_core::SalesOrderReturnStatus::fullyReturned:
            return SalesChipLook{QStringLiteral("Returned"), kReturned};
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new status lacks its case.
    return std::nullopt;
}

bool isLargeWindow(int windowWidth) { return windowWidth >= kLargeWindowWidth; }

SalesEntryLook salesEntryLook(bool selected, int windowWidth) {
    if (selected && isLargeWindow(windowWidth)) return {kSelectedEntry, kSelectedBorder};
    return {};
}

SalesOrderEntryTexts salesOrderEntryTexts(const zt_core::SalesOrderSummary& order) {
    SalesOrderEntryTexts out;
    out.orderId = order.salesOrderID;
    out.payableAmount = order.payableAmount;
    const std::optional<QString> name = present(order.customerName);
    const std::optional<QString> phone = present(order.customerPhone);
    out.customer = name ? *name : QStringLiteral("-");
    if (phone) out.customer += QStringLiteral("  •  ") + *phone;
    const std::optional<QString> created = present(order.salesOrderCreationTimeLocal);
    // A blank creation time counts as none here, so it gives way to the POS date too.
    out.time = SalesDetailFormat::dateTime(created ? created : order.posDate);
    out.paymentStatus = present(order.paymentStatus);
    out.invoice = salesInvoiceStatusLook(order.invoiceStatus);
    return out;
}

FulfillmentEntryTexts fulfillmentEntryTexts(const zt_core::SalesOrderFulfillment& fulfillment) {
    FulfillmentEntryTexts out;
    out.fulfillmentId = fulfillment.fulfillmentID;
    out.value = QString::fromStdString(zt_core::toStringAsFixed(fulfillment.grossFulfillmentValue, 2));
    out.quantity = qtyText(fulfillment.fulfilledQuantity);
    out.billingUser = present(fulfillment.billingUsername);
    out.time = SalesDetailFormat::dateTime(fulfillment.fulfillmentTimeLocal);
    if (fulfillment.quantityReturned > 0) out.returned = qtyText(fulfillment.quantityReturned);
    return out;
}

QString bundleGroupTitle(const zt_core::SalesOrderItemGroup& group) {
    const std::optional<QString> name = present(group.bundleName);
    return name ? *name : QStringLiteral("Bundle");
}

}  // namespace rodi
