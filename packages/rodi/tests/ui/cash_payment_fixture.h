#pragma once

#include "zt_payment/domain/payment_result.h"

namespace rodi_testing {

// The payment page's answer to a cash sale of `amount` by Anna (2), with
// `change` handed back.
inline zt_payment::ZTPaymentSuccess cashPaymentOf(double amount, double change) {
    zt_payment::ZTPaymentSuccess paid;
    zt_core::OrderPayment cash;
    cash.accountName = QStringLiteral("CashReceived");
    cash.accountType = QStringLiteral("ACC_CASH_RECD");
    cash.paymentType = QStringLiteral("PAYMENT_CASH");
    cash.paymentName = QStringLiteral("Cash");
    cash.amount = amount;
    paid.payments = {cash};
    paid.changeBack = change;
    paid.billingUser.userId = 2;
    paid.billingUser.userName = QStringLiteral("Anna");
    return paid;
}

}  // namespace rodi_testing
