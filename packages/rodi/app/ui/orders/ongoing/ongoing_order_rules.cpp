/*
 * Reads a running order into the plain values its card and detail pane draw, with no widgets and
 * nothing remembered between calls. The small predicates for order type, payment and line status
 * at the top feed ongoingCardLook, ongoingPaneFacts and ongoingBillButton. The last of these
 * decides from the pane's facts, so a change to a predicate shows in several places at once. Texts
 * are compared without regard to case, and missing or unreadable values fall back to a default
 * instead of failing.
 */
#include "rodi/app/ui/orders/ongoing/ongoing_order_rules.h"

#include <algorithm>
#include <cmath>

#include <QDateTime>

#include "rodi/app/utils/display_payment_utils.h"
#include "zt_core/json/json.h"
#include "zt_core/json/json_parse.h"

namespace rodi {

namespace {

bool ongoingEveryLine(const zt_core::OngoingOrderDTO& order, bool (*passes)(const QString&)) {
    // True for an order without lines as well, so a caller that must tell "all delivered" from
    // "nothing ordered" has to check for lines itself.
    return std::all_of(order.items.begin(), order.items.end(),
                       [passes](const zt_core::OrderItemDTO& line) { return passes(line.itemStatus.toUpper()); });
}

bool ongoingDelivered(const QString& status) { return status == QLatin1String("DELIVERED"); }
bool ongoingPrepared(const QString& status) {
    // A delivered line counts as prepared too, so one PREPARED and one DELIVERED line together
    // still read as prepared.
    return status == QLatin1String("PREPARED") || status == QLatin1String("DELIVERED");
}

}  // namespace

QString ongoingDisplayType(const QString& orderType) {
    if (orderType.isEmpty()) return QStringLiteral("Take Away");
    return StringUtils::formatDisplayText(orderType);
}

bool ongoingIsQuickService(const QString& orderType) { return orderType.trimmed().toUpper() == QLatin1String("QSR"); }

bool ongoingIsPaid(const zt_core::OrderDTO& order) {
    // An order with no payment status at all counts as unpaid.
    return order.paymentStatus.value_or(QString()).toUpper() == QLatin1String("PAID");
}

std::optional<zt_core::SelectedCustomer> ongoingCustomerOf(const zt_core::OrderDTO& order) {
    if (order.customerDetails.trimmed().isEmpty()) return std::nullopt;
    const zt_core::Json value =
        zt_core::parseJsonTextOrLog(order.customerDetails.toStdString(), QStringLiteral("An order's customer details"),
                                    QStringLiteral("OngoingOrders"));
    // Valid JSON that is not an object, such as a list or a bare text, is no customer either.
    if (!value.is_object()) return std::nullopt;
    try {
        return zt_core::SelectedCustomer::fromJson(value);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QString ongoingQuantityText(double qty) {
    // A weighed line (2.5 kg) keeps its decimals; a counted one reads whole.
    if (std::isfinite(qty) && qty == std::trunc(qty)) return QStringLiteral("X ") + QString::number(qint64(qty));
    // Twelve significant digits hide binary noise: 0.1 + 0.2 reads "X 0.3". Infinite and NaN
    // quantities also end up here, as they cannot be cast to an integer.
    return QStringLiteral("X ") + QString::number(qty, 'g', 12);
}

QDateTime ongoingCreationTime(const QString& raw) {
    QString text = raw.trimmed();
    // Position 10 is the separator after yyyy-MM-dd. A space there becomes the ISO "T"; a date
    // without a time is too short and stays as it is.
    if (text.size() > 10 && text[10] == QLatin1Char(' ')) text[10] = QLatin1Char('T');
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}

OngoingCardLook ongoingCardLook(const zt_core::OngoingOrderDTO& order) {
    static const QColor green(0xDC, 0xFC, 0xE7), teal(0xCC, 0xEF, 0xEB), orange(0xFD, 0xE8, 0xD2),
        blue(0xD3, 0xEE, 0xFF), greyBlue(0xD4, 0xE1, 0xF0);
    OngoingCardLook look;
    const QString display = ongoingDisplayType(order.order.orderType);
    look.takeawayLike = display == QLatin1String("Take Away") || display == QLatin1String("Home Delivery") ||
                        ongoingIsQuickService(order.order.orderType);
    look.paid = ongoingIsPaid(order.order);
    const bool lines = !order.items.empty();
    // Delivered is tested before prepared because a fully delivered order passes both tests.
    // Without the check for lines, an empty order would read as delivered.
    if (lines && ongoingEveryLine(order, ongoingDelivered)) {
        look.colour = green;
        look.footer = QStringLiteral("Delivered");
    } else if (lines && ongoingEveryLine(order, ongoingPrepared)) {
        look.colour = teal;
        look.footer = QStringLiteral("Prepared");
    } else if (look.takeawayLike) {
        look.colour = orange;
        look.footer = QStringLiteral("Preparing");
    } else {
        const QString text = order.table.currentTableStatus;
        const zt_core::TableStatus status =
            text.trimmed().isEmpty() ? zt_core::TableStatus::orderRunning : zt_core::tableStatusFromValue(text);
        look.footer = zt_core::tableStatusLabel(status);
        // Each status sets its own colour and there is no default, so a status added to the enum
        // needs a case here or the card gets an invalid QColor.
        switch (status) {
        case zt_core::TableStatus::billPrinted: look.colour = teal; break;
        case zt_core::TableStatus::orderRunning: look.colour = orange; break;
        case zt_core::TableStatus::occupied: look.colour = blue; break;
        case zt_core::TableStatus::empty: look.colour = greyBlue; break;
        }
    }
    return look;
}

OngoingPaneFacts ongoingPaneFacts(const zt_core::OngoingOrderDTO& order) {
    OngoingPaneFacts facts;
    facts.tableStatus = zt_core::tableStatusFromValue(order.table.currentTableStatus);
    facts.mode = zt_core::orderModeFromValue(order.order.orderType);
    facts.quickService = ongoingIsQuickService(order.order.orderType);
    facts.takeawayLike = facts.mode == zt_core::OrderMode::takeAway || facts.mode == zt_core::OrderMode::delivery ||
                         facts.quickService;
    facts.billPrinted = facts.tableStatus == zt_core::TableStatus::billPrinted;
    // True for an order without lines, which keeps the delivered button away when there is nothing
    // to deliver.
    facts.allDelivered = ongoingEveryLine(order, ongoingDelivered);
    facts.paid = ongoingIsPaid(order.order);
    return facts;
}

OngoingBillButton ongoingBillButton(const zt_core::OngoingOrderDTO& order, bool slaveTerminal,
                                    bool automaticPrintDisabled) {
    const OngoingPaneFacts facts = ongoingPaneFacts(order);
    if (order.items.empty() || slaveTerminal || facts.paid) return OngoingBillButton::none;
    // A take-away or quick-service order has no table bill to print first, so it goes straight to
    // charging, as does a table whose bill is printed.
    if (facts.billPrinted || facts.takeawayLike) return OngoingBillButton::charge;
    return automaticPrintDisabled ? OngoingBillButton::savePrintSplit : OngoingBillButton::saveAndPrint;
}

zt_core::AmountDetail ongoingBillAmount(const zt_core::OrderDTO& order) {
    zt_core::AmountDetail::Fields f;
    f.total = order.totalAmount;
    f.subtotal = order.subTotal;
    f.basePrice = order.subTotal;
    f.totalTax = order.taxAmount;
    f.totalDiscount = order.discountAmount;
    // The discount was taken off the total, so it is added back. Total 115, subtotal 100, tax 10
    // and discount 5 leave a charge of 10. With rounding set to 0 below, any rounding held in the
    // total falls into this remainder.
    f.totalCharge = std::max(0.0, order.totalAmount - order.subTotal - order.taxAmount + order.discountAmount);
    f.rounding = 0;
    return zt_core::AmountDetail(f);
}

}  // namespace rodi
