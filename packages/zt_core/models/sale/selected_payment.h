#pragma once

#include <QString>

#include "zt_core/models/sale/accept_payment_model.h"
#include "zt_core/models/sale/order_payment.h"
#include "zt_core/models/sale/payment.h"

namespace zt_core {

// One tender chosen and paid on the payment screen.
struct SelectedPayment {
    Payment payment;
    AcceptPaymentModel acceptModel;
    OrderPayment orderPayment;

    bool operator==(const SelectedPayment&) const = default;
};

}  // namespace zt_core
