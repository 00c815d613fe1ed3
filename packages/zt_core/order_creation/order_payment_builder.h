#pragma once

#include <QString>

#include "zt_core/models/sale/order_payment.h"

namespace zt_core {

// Placeholder payment lines, which the payment page pre-seeds a prepaid
// amount with.
struct OrderPaymentBuilder {
    // A zero line of the tender type, with the card type of a wallet or card
    // and the terminal of a card or UPI tender (any letter case).
    static OrderPayment createPayment(const QString& tenderType);
};

}  // namespace zt_core
