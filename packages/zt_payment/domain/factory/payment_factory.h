#pragma once

#include <memory>
#include <optional>

#include "zt_payment/domain/strategy/payment_provider.h"
#include "zt_payment/domain/strategy/payment_provider_type.h"
#include "zt_payment/domain/strategy/payment_strategy.h"
#include "zt_payment/domain/strategy/payment_type.h"

namespace zt_payment {

// The strategy of each payment type and, for the tenders an outside party
// settles, the provider made from the descriptor the caller chose.
class PaymentFactory {
public:
    PaymentFactory() = delete;

    // Raises before any strategy exists when a provider-backed type comes
    // without a descriptor, or with one the type does not accept ("Payment
    // type not supported"). cash and fallback both give CashPayment.
    static std::shared_ptr<PaymentStrategy> create(PaymentType type,
                                                   const std::optional<PaymentProviderType>& descriptor = std::nullopt);

private:
    static std::shared_ptr<PaymentProvider> createProvider(const std::optional<PaymentProviderType>& descriptor,
                                                           PaymentType type);
};

}  // namespace zt_payment
