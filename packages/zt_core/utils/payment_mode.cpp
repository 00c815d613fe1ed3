#include "zt_core/utils/payment_mode.h"

#include <array>

namespace zt_core {

namespace {

struct Entry {
    PaymentMode mode;
    const char* name;
    const char* label;
};

constexpr std::array<Entry, 14> kModes{{
    {PaymentMode::PAYMENT_CASH, "PAYMENT_CASH", "CASH"},
    {PaymentMode::PAYMENT_CARD, "PAYMENT_CARD", "CARD"},
    {PaymentMode::PAYMENT_VOUCHER, "PAYMENT_VOUCHER", "VOUCHER"},
    {PaymentMode::PAYMENT_CHEQUE, "PAYMENT_CHEQUE", "CHEQUE"},
    {PaymentMode::PAYMENT_DD, "PAYMENT_DD", "DD"},
    {PaymentMode::PAYMENT_WALLET, "PAYMENT_WALLET", "WALLET"},
    {PaymentMode::PAYMENT_CREDIT_NOTE, "PAYMENT_CREDIT_NOTE", "CREDIT NOTE"},
    {PaymentMode::PAYMENT_UPI, "PAYMENT_UPI", "UPI"},
    {PaymentMode::PAYMENT_LOYALTY, "PAYMENT_LOYALTY", "LOYALTY"},
    {PaymentMode::PAYMENT_CREDIT, "PAYMENT_CREDIT", "CREDIT SALE"},
    {PaymentMode::PAYMENT_NO_CHARGE, "PAYMENT_NO_CHARGE", "NO CHARGE"},
    {PaymentMode::PAYMENT_NECTOR, "PAYMENT_NECTOR", "Nector Wallet"},
    {PaymentMode::PAYMENT_NECTOR_LOYALITY, "PAYMENT_NECTOR_LOYALITY", "Nector Loyalty"},
    {PaymentMode::PAYMENT_DEFAULT, "PAYMENT_DEFAULT", "DEFAULT"},
}};

const Entry& entry(PaymentMode mode) { return kModes[static_cast<std::size_t>(mode)]; }

}  // namespace

QString toText(PaymentMode mode) { return QStringLiteral("PaymentMode.") + entry(mode).name; }
QString paymentModeName(PaymentMode mode) { return QString::fromLatin1(entry(mode).name); }
QString paymentModeLabel(PaymentMode mode) { return QString::fromLatin1(entry(mode).label); }

PaymentMode paymentModeFromName(const QString& paymentType) {
    for (const auto& e : kModes) {
        if (paymentType == QLatin1String(e.name)) return e.mode;
    }
    return PaymentMode::PAYMENT_DEFAULT;
}

QString paymentModeReceiptLabel(const QString& paymentType) {
    const PaymentMode mode = paymentModeFromName(paymentType);
    return mode == PaymentMode::PAYMENT_DEFAULT ? paymentType : paymentModeLabel(mode);
}

}  // namespace zt_core
