#pragma once

#include <memory>
#include <optional>
#include <variant>

#include <QString>
#include <QtGlobal>

#include "zt_core/models/discount/base_discount.h"

namespace zt_payment {

// Extra data a tender's pay needs besides the amount.

struct CreditNotePaymentMeta {
    QString creditNoteReference;  // the credit note's integer id as text
};

struct VoucherPaymentMeta {
    double amount = 0;
    QString voucherCode;
};

struct WalletPaymentMeta {
    std::optional<QString> walletType;
};

struct NectorPaymentMeta {
    std::optional<QString> type;  // "coins" for a loyalty-coin payment
};

struct LoyaltyPaymentMeta {
    double amount = 0;
    QString type;  // "PAYMENT" marks a redemption taken as payment
    QString discountType;  // "PERCENTAGE" or other
    qint64 loyaltyId = -1;
    QString name;
    double pointsUsed = -1;
    double pointsBalance = 0;

    bool isPayment() const { return type == QLatin1String("PAYMENT"); }
    // The points redeemed as a manual order discount on every product
    // instead; its id is the negated loyalty id ("-7"), so it never meets a
    // back-office discount's id.
    std::shared_ptr<zt_core::OrderDiscount> buildDiscount() const;
};

struct UssdBanksPaymentMeta {
    QString bankPublicId;
};

struct PayWithDuroPaymentMeta {
    QString payerAccountIdentifier;
};

using PaymentMeta = std::variant<CreditNotePaymentMeta, VoucherPaymentMeta, WalletPaymentMeta, NectorPaymentMeta,
                                 LoyaltyPaymentMeta, UssdBanksPaymentMeta, PayWithDuroPaymentMeta>;

}  // namespace zt_payment
