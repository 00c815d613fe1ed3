#pragma once

#include <QString>

#include "zt_core/utils/enum_names.h"

namespace zt_core {

// The payment mode codes receipts print, each with its label.
enum class PaymentMode {
    PAYMENT_CASH,
    PAYMENT_CARD,
    PAYMENT_VOUCHER,
    PAYMENT_CHEQUE,
    PAYMENT_DD,
    PAYMENT_WALLET,
    PAYMENT_CREDIT_NOTE,
    PAYMENT_UPI,
    PAYMENT_LOYALTY,
    PAYMENT_CREDIT,
    PAYMENT_NO_CHARGE,
    PAYMENT_NECTOR,
    PAYMENT_NECTOR_LOYALITY,
    PAYMENT_DEFAULT,
};
ZT_ENUM_NAMES(PaymentMode, "PAYMENT_CASH", "PAYMENT_CARD", "PAYMENT_VOUCHER", "PAYMENT_CHEQUE", "PAYMENT_DD",
              "PAYMENT_WALLET", "PAYMENT_CREDIT_NOTE", "PAYMENT_UPI", "PAYMENT_LOYALTY", "PAYMENT_CREDIT",
              "PAYMENT_NO_CHARGE", "PAYMENT_NECTOR", "PAYMENT_NECTOR_LOYALITY", "PAYMENT_DEFAULT")

// "PaymentMode.PAYMENT_CASH".
inline QString toText(PaymentMode mode) {
    return enumText(mode);
}
// The value name alone ("PAYMENT_CASH").
inline QString paymentModeName(PaymentMode mode) {
    return enumValueName(mode);
}
QString paymentModeLabel(PaymentMode mode);
// The value whose name equals the payment type text; PAYMENT_DEFAULT otherwise.
PaymentMode paymentModeFromName(const QString& paymentType);
// What a receipt prints for a payment type: the label, or the text itself
// for a type that names no value.
QString paymentModeReceiptLabel(const QString& paymentType);

}  // namespace zt_core
