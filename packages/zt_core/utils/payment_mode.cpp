/*
 * Turns payment modes and payment type texts into the labels receipts print. A text is first
 * matched to an enum value, whose number then picks the label.
 */
#include "zt_core/utils/payment_mode.h"

#include <array>

namespace zt_core {

namespace {

// The receipt's label of each mode, in declaration order.
constexpr std::array kModeLabels{
    "CASH",        "CARD",      "VOUCHER",       "CHEQUE",         "DD",      "WALLET", "CREDIT NOTE", "UPI", "LOYALTY",
    "CREDIT SALE", "NO CHARGE", "Nector Wallet", "Nector Loyalty", "DEFAULT",
};
// Catches a mode added without a label, but not labels in the wrong order.
static_assert(kModeLabels.size() == EnumNames<PaymentMode>::values.size());

}  // namespace

QString paymentModeLabel(PaymentMode mode) {
    return QString::fromLatin1(kModeLabels[static_cast<std::size_t>(mode)]);
}

PaymentMode paymentModeFromName(const QString& paymentType) {
    return enumFromValueName<PaymentMode>(paymentType).value_or(PaymentMode::PAYMENT_DEFAULT);
}

QString paymentModeReceiptLabel(const QString& paymentType) {
    const PaymentMode mode = paymentModeFromName(paymentType);
    // PAYMENT_DEFAULT also means "no match" here, so that name itself prints unchanged, not as
    // "DEFAULT".
    return mode == PaymentMode::PAYMENT_DEFAULT ? paymentType : paymentModeLabel(mode);
}

}  // namespace zt_core
