/*
 * Turns the purchase-order form's values into a CreatePurchaseOrderMode and back, without widgets
 * or stored state. prefillOf spreads a mode over the form's fields, and buildPurchaseOrderMode
 * gathers the fields into a new mode, taking the order id and cart lines from the mode the form
 * was opened with. toCreatePurchaseOrderMode makes such a mode from a requisition's detail, which
 * prefillOf can then show. Recipients travel as one joined text, which checkRecipients splits and
 * joinRecipients puts together again.
 */
#include "rodi/domain/inventory/purchase_orders/create_purchase_order_form_rules.h"

#include <QRegularExpression>

#include "rodi/domain/common/mail_recipients.h"
#include "rodi/domain/inventory/forms/add_stock_reasons.h"
#include "zt_core/utils/date_time_utils.h"

namespace rodi {

namespace {

// The same day number `months` away; a day the month lacks runs on into the
// next month, as the calendar counts it.
QDate sameDayMonthsAway(const QDate& today, int months) {
    // QDate::addMonths cuts a day the target month lacks back to that month's last day, so the
    // step starts from the 1st, which every month has.
    const QDate firstOfMonth = QDate(today.year(), today.month(), 1).addMonths(months);
    // Counting days on from the 1st gives the overflow: 30 November and three months ahead is 1
    // February plus 29 days, 2 March in a common year.
    return firstOfMonth.addDays(today.day() - 1);
}

QString displayed(const std::optional<QDateTime>& date) {
    return date ? zt_core::DateTimeUtils::displayOrderDate(*date) : QString();
}

}  // namespace

PurchaseOrderDateBounds purchaseOrderDateBounds(const QDate& today) {
    return {sameDayMonthsAway(today, -3), sameDayMonthsAway(today, 3)};
}

RecipientCheck checkRecipients(const QString& joined) {
    static const QRegularExpression separators(QStringLiteral("[,;\\s]+"));
    RecipientCheck check;
    QStringList tooMany;
    for (const QString& part : joined.split(separators, Qt::SkipEmptyParts)) {
        const QString address = part.trimmed();
        // The repeat test comes before the check and the cap, so a second copy of an accepted
        // address is neither counted nor reported; the spelling met first stays.
        if (address.isEmpty() || check.accepted.contains(address, Qt::CaseInsensitive)) continue;
        // The check runs before the cap, so a failing address never takes up one of the allowed
        // places and is named as invalid even when the list is already full.
        if (recipientProblem(address)) {
            check.leftOut.append(address);
        } else if (check.accepted.size() >= kMaxMailRecipients) {
            tooMany.append(address);
        } else {
            check.accepted.append(address);
        }
    }
    QStringList reasons;
    if (!check.leftOut.isEmpty()) {
        reasons.append(QStringLiteral("Not a valid email address, left out: ") + check.leftOut.join(QStringLiteral(", ")));
    }
    if (!tooMany.isEmpty()) {
        reasons.append(QStringLiteral("At most %1 recipients, left out: ").arg(kMaxMailRecipients) +
                       tooMany.join(QStringLiteral(", ")));
        // Added only now because the first reason is built from leftOut and must name just the
        // addresses that failed the check.
        check.leftOut.append(tooMany);
    }
    if (!reasons.isEmpty()) check.message = reasons.join(QStringLiteral("; "));
    return check;
}

// The comma is one of the separators checkRecipients splits at, so the joined text can be turned
// back into chips.
QString joinRecipients(const QStringList& chips) { return chips.join(QLatin1Char(',')); }

std::variant<CreatePurchaseOrderMode, PurchaseOrderFormRefusal> buildPurchaseOrderMode(
    const PurchaseOrderFormInput& input, const std::optional<CreatePurchaseOrderMode>& order) {
    // The destination is tested first, so with both missing only its message is returned.
    if (!input.destination) return PurchaseOrderFormRefusal{kDestinationMissing, true};
    if (!input.vendor) return PurchaseOrderFormRefusal{kVendorMissing, false};
    // An update is recognised by its order id, not by the mode's own isUpdate flag; a mode started
    // from a requisition carries no id and therefore gives a new order.
    const bool isUpdate = order && order->purchaseOrderId.has_value();
    CreatePurchaseOrderMode mode;
    mode.destination = *input.destination;
    mode.vendor = input.vendor;
    mode.invoiceDate = input.invoiceDate;
    mode.expectedDeliveryDate = input.expectedDeliveryDate;
    // The form's plain texts are stored even when empty, so a field left blank arrives as a set
    // but empty value.
    mode.shipmentMode = input.shipmentMode;
    mode.invoiceNumber = input.invoiceNumber;
    mode.emails = joinRecipients(input.emails);
    mode.notes = input.notes;
    mode.termsAndConditions = input.termsAndConditions;
    if (isUpdate) mode.purchaseOrderId = order->purchaseOrderId;
    mode.isUpdate = isUpdate;
    // Copied for new orders as well as updates, otherwise the lines taken from a requisition would
    // be lost here.
    if (order) mode.cartItems = order->cartItems;
    return mode;
}

PurchaseOrderPrefill prefillOf(const CreatePurchaseOrderMode& order) {
    PurchaseOrderPrefill prefill;
    prefill.destination = order.destination;
    if (order.vendor) {
        zt_core::Vendor vendor;
        vendor.vendorID = order.vendor->vendorID;
        vendor.vendorName = order.vendor->vendorName;
        prefill.vendor = vendor;
        prefill.vendorName = vendor.vendorName;
    }
    prefill.invoiceDate = order.invoiceDate;
    prefill.invoiceDateText = displayed(order.invoiceDate);
    prefill.expectedDeliveryDate = order.expectedDeliveryDate;
    prefill.expectedDeliveryDateText = displayed(order.expectedDeliveryDate);
    prefill.shipmentMode = order.shipmentMode.value_or(QString());
    prefill.invoiceNumber = order.invoiceNumber.value_or(QString());
    prefill.termsAndConditions = order.termsAndConditions.value_or(QString());
    prefill.notes = order.notes;
    // An edit starts its recipients afresh; an order started from a
    // requisition keeps the requisition's, or its recipient would be lost.
    if (!order.isUpdate && order.emails) {
        RecipientCheck check = checkRecipients(*order.emails);
        prefill.emails = check.accepted;
        prefill.emailError = check.message;
    }
    return prefill;
}

std::vector<zt_core::StockRequisitionItemDto> requisitionSuggestions(
    const std::vector<zt_core::StockRequisitionItemDto>& requisitions, const QString& typed) {
    std::vector<zt_core::StockRequisitionItemDto> found;
    const QString query = typed.trimmed();
    // Every text contains the empty text, so without this exit a blank query would return the
    // whole list.
    if (query.isEmpty()) return found;
    for (const auto& entry : requisitions) {
        if (entry.value.contains(query, Qt::CaseInsensitive)) found.push_back(entry);
    }
    return found;
}

zt_core::StockRequisitionRequest requisitionDetailRequest(const QString& value, const QString& userId) {
    bool ok = false;
    const qint64 user = userId.trimmed().toLongLong(&ok);
    zt_core::StockRequisitionRequest request;
    request.requisitionID = value;
    // The whole trimmed text must be a number: " 42 " gives 42, while "42a" and an empty text give
    // -1.
    request.userID = ok ? user : -1;
    return request;
}

std::optional<CreatePurchaseOrderMode> toCreatePurchaseOrderMode(const zt_core::RequisitionResponse& detail) {
    // Covers both an absent list and an empty one, since front() below needs at least one summary.
    if (!detail.requisitionSummary || detail.requisitionSummary->empty()) return std::nullopt;
    const zt_core::RequisitionSummaryDto& summary = detail.requisitionSummary->front();
    CreatePurchaseOrderMode mode;
    mode.destination = zt_core::InventoryHub{summary.storeID, summary.storeName, summary.sourceType};
    mode.emails = summary.email;
    mode.notes = summary.remarks;
    mode.isUpdate = false;
    mode.cartItems = add_stock::mapRequisitionItems(detail);
    return mode;
}

QString previewValue(const std::optional<QString>& value) {
    // Trimming serves the test only; a value with visible text is returned with its own spaces.
    if (!value || value->trimmed().isEmpty()) return QStringLiteral("-");
    return *value;
}

QString previewDate(const std::optional<QDateTime>& date) {
    return date ? zt_core::DateTimeUtils::displayOrderDate(*date) : QStringLiteral("-");
}

QString previewQuantity(double quantity) {
    // Fifteen significant digits hide binary rounding, so 0.1 + 0.2 reads 0.3, and 'g' drops
    // trailing zeros, so 2.50 reads 2.5.
    QString text = QString::number(quantity, 'g', 15);
    // A number in exponent form, such as 1e+20, is left alone because ".0" at its end would spoil
    // it.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))) text += QStringLiteral(".0");
    return text;
}

}  // namespace rodi
