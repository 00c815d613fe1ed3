#pragma once

#include <optional>
#include <set>
#include <vector>

#include "zt_core/models/order/answers/payment_config_response.h"
#include "zt_core/models/sale/payment_configurations.h"
#include "zt_database/entities/offline_work_rows.h"
#include "zt_payment/domain/strategy/payment_provider_type.h"
#include "zt_payment/presentation/blocs/payment/payment_services.h"

namespace zt_payment {

// The terminal an interrupted payment was taken on, as both the status check
// after a restart and the recovery's refund find it.

// The first configuration whose mode is the row's payment key (the key of
// the payment name equal to the row's type, else the type itself), compared
// without regard to case; none when no configuration matches.
const zt_core::PaymentConfigurations* recoveryConfiguration(const QString& paymentType,
                                                            const std::vector<zt_core::PaymentConfigurations>& configs);

// The descriptor of the row's terminal with these operations: Pine Labs,
// the network device or Worldline by the configuration's aggregator; none
// for any other aggregator (Paytm and Razorpay included) or no configuration.
// A device id that is not an integer raises.
std::optional<ExternalTerminalProviderType> recoveryTerminal(const zt_database::PendingPaymentEntityData& record,
                                                             const zt_core::PaymentConfigurations* config,
                                                             const PaymentSessionIds* session,
                                                             std::set<ExternalTerminalOperation> operations);

}  // namespace zt_payment
