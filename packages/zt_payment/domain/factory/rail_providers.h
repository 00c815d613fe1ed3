#pragma once

#include <memory>

#include "zt_payment/domain/strategy/payment_provider.h"
#include "zt_payment/domain/strategy/payment_provider_type.h"
#include "zt_payment/domain/strategy/payment_type.h"

namespace zt_payment {

// The providers of the cloud terminal and of the sibling product's rails.
// They live with the other bridges to outside services
// (infrastructure/bridge/terminals), which define these makers, so the
// factory names no bridge.
std::shared_ptr<PaymentProvider> makeCloudPaymentProvider(const CloudPaymentProviderType& descriptor);
// bankXfer, bankUSSD or payWithDuro; null for any other type.
std::shared_ptr<PaymentProvider> makeTavoroProvider(const TavoroProviderType& descriptor, PaymentType type);

}  // namespace zt_payment
