/*
 * Formats a payment configuration as text through numbered placeholders.
 */
#include "zt_core/models/sale/payment_configurations.h"

namespace zt_core {

QString PaymentConfigurations::toString() const {
    // The texts share one arg call, so "%5" inside a mode name is not replaced.
    return QStringLiteral("PaymentConfigurations{id: %1, storeID: %2, paymentMode: %3, paymentAggregator: %4, "
                          "aggregatorProvider: %5, isActive: %6}")
        .arg(id)
        .arg(storeID)
        .arg(paymentMode, paymentAggregator, aggregatorProvider,
             isActive ? QStringLiteral("true") : QStringLiteral("false"));
}

}  // namespace zt_core
