/*
 * Ties each billing mode to its stock rule, its document kind and its order-type code, and gives
 * the titles and icons for the ways a billing page opens. A mode becomes a code through
 * orderTransactionTypeOf and orderTransactionTypeCode. A held order goes the other way: its stored
 * code passes through orderTransactionTypeFromCode and comes back as a mode.
 */
#include "rodi/domain/models/billing_param.h"

#include <QStringList>

namespace rodi {

InventoryValidationRule inventoryValidationRule(BillingMode mode) {
    return mode == BillingMode::sale ? InventoryValidationRule::always : InventoryValidationRule::never;
}

QString inventoryValidationRuleText(InventoryValidationRule rule) {
    return rule == InventoryValidationRule::always ? QStringLiteral("InventoryValidationRule.always")
                                                   : QStringLiteral("InventoryValidationRule.never");
}

bool validatesInventory(BillingMode mode) { return inventoryValidationRule(mode) != InventoryValidationRule::never; }

std::optional<OrderTransactionType> orderTransactionTypeOf(BillingMode mode) {
    switch (mode) {
        case BillingMode::salesQuotation: return OrderTransactionType::salesQuotation;
        case BillingMode::salesOrder: return OrderTransactionType::salesOrder;
        case BillingMode::sale: return std::nullopt;
        case BillingMode::proformaInvoice: return OrderTransactionType::proformaInvoice;
    }
    // Reached only by a value outside the four enumerators, since each of those returns inside the
    // switch.
    return OrderTransactionType::proformaInvoice;
}

QString orderTransactionTypeCode(OrderTransactionType type) {
    switch (type) {
        case OrderTransactionType::salesOrder: return QStringLiteral("SALES_ORDER");
        case OrderTransactionType::salesQuotation: return QStringLiteral("SALES_QUOTATION");
        case OrderTransactionType::proformaInvoice: return QStringLiteral("PROFORMA_INVOICEID");
    }
    return {};
}

// Compares against the output of orderTransactionTypeCode, so both directions share one set of
// texts. The match is exact, case included, and a new kind must be added to this list to be
// recognised.
std::optional<OrderTransactionType> orderTransactionTypeFromCode(const QString& code) {
    for (OrderTransactionType type : {OrderTransactionType::salesOrder, OrderTransactionType::salesQuotation,
                                      OrderTransactionType::proformaInvoice}) {
        if (orderTransactionTypeCode(type) == code) return type;
    }
    return std::nullopt;
}

// "ORDER" matches no document kind when read back, so a held order that carries it opens as a sale
// again.
QString orderTypeCodeOf(BillingMode mode) {
    const std::optional<OrderTransactionType> type = orderTransactionTypeOf(mode);
    return type ? orderTransactionTypeCode(*type) : QStringLiteral("ORDER");
}

QString formatRoom(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return QString();
    // Split at each single blank: two blanks in a row make an empty part.
    const QStringList parts = trimmed.split(QLatin1Char(' '));
    if (parts.size() < 2) return name;
    // The size check above makes index 1 valid. Words after the second are dropped, and "Main  7"
    // with two blanks gives "M." because its second part is empty.
    return parts.at(0).left(1).toUpper() + QLatin1Char('.') + parts.at(1);
}

bool opensScanModeBilling(bool scanModeEnabled, bool largeWindow, zt_core::IndustrySubType subType,
                          const BillingParam* param) {
    if (!scanModeEnabled || !largeWindow || subType == zt_core::IndustrySubType::dedododi) return false;
    // A table parameter reports the sale mode, so the mode test below would let it through. The
    // cast of a null pointer gives null, so a missing parameter passes on.
    if (dynamic_cast<const DedoDodiBillingParam*>(param)) return false;
    return !param || param->billingMode() == BillingMode::sale;
}

std::optional<QString> DedoDodiBillingParam::headerSvgIcon() const {
    return QStringLiteral("assets/svg/ic_fd_zeza_rovu.svg");
}

QString TakeawayBillingParam::title() const { return QStringLiteral("Take Away"); }
std::optional<QString> TakeawayBillingParam::headerSvgIcon() const {
    return QStringLiteral("assets/svg/ic_fd_take_away.svg");
}

// Only the title differs; the icon and the take-away answers are inherited from
// TakeawayBillingParam.
QString QsrBillingParam::title() const { return QStringLiteral("QSR"); }

QString HomeDeliveryBillingParam::title() const { return QStringLiteral("Home Delivery"); }
std::optional<QString> HomeDeliveryBillingParam::headerSvgIcon() const {
    return QStringLiteral("assets/svg/ic_fd_delivery.svg");
}

QString HoldOrderBillingParam::title() const { return QStringLiteral("New Sale"); }
std::optional<QString> HoldOrderBillingParam::headerSvgIcon() const {
    return QStringLiteral("assets/svg/ic_fd_table_bar.svg");
}
// Derived from the stored code on each call: "SALES_QUOTATION" gives salesQuotation, while a code
// with no document kind gives sale.
BillingMode HoldOrderBillingParam::billingMode() const {
    const std::optional<OrderTransactionType> type = orderTransactionTypeFromCode(holdOrder.orderType);
    if (!type) return BillingMode::sale;
    switch (*type) {
        case OrderTransactionType::proformaInvoice: return BillingMode::proformaInvoice;
        case OrderTransactionType::salesOrder: return BillingMode::salesOrder;
        case OrderTransactionType::salesQuotation: return BillingMode::salesQuotation;
    }
    return BillingMode::sale;
}

// This kind and the two below override only title and mode, so the base answers hold for the rest:
// no header icon, neither dine-in nor take-away.
QString ProformaModeBillingParam::title() const { return QStringLiteral("Create Proforma Invoice"); }

QString SalesOrderModeBillingParam::title() const { return QStringLiteral("Create Sales Order"); }

QString SalesQuotationModeBillingParam::title() const { return QStringLiteral("Create Sales Quotation"); }

}  // namespace rodi
