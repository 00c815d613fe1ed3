#pragma once

#include <QString>

#include "zt_core/models/sale/order_payment.h"
#include "zt_core/models/sale/payment.h"

namespace zt_core {

// What the cashier entered for one tender on the payment screen. The payment
// screen owns its full form; the sale model carries only these values.
struct PaymentAcceptModel {
    double amount = 0;
    QString referenceId;
    QString transactionNumber;

    bool operator==(const PaymentAcceptModel&) const = default;
};

// One tender chosen and paid on the payment screen.
struct SelectedPayment {
    Payment payment;
    PaymentAcceptModel acceptModel;
    OrderPayment orderPayment;

    bool operator==(const SelectedPayment&) const = default;
};

}  // namespace zt_core
