#pragma once

#include <QString>

#include "zt_core/utils/dev_log.h"

namespace zt_payment {

// A rail's request body (or a cancel's bare reference) on the developer log.
// Bodies never hold the bearer token: the clients add it at send time.
inline void logPaymentRequest(const QString& text) { zt_core::DevLog::write(text, QStringLiteral("PaymentRequest")); }

}  // namespace zt_payment
