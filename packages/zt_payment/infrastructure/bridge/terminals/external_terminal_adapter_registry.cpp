/*
 * Maps the provider key of a terminal descriptor to its adapter through one process-wide,
 * read-only table, which shared() builds and resolve() searches.
 */
#include "zt_payment/infrastructure/bridge/terminals/external_terminal_adapter_registry.h"

#include "zt_payment/domain/strategy/payment_provider.h"
#include "zt_payment/infrastructure/bridge/adapters/network_terminal_adapter.h"
#include "zt_payment/infrastructure/bridge/adapters/paytm_terminal_adapter.h"
#include "zt_payment/infrastructure/bridge/adapters/pine_lab_terminal_adapter.h"
#include "zt_payment/infrastructure/bridge/adapters/razorpay_terminal_adapter.h"
#include "zt_payment/infrastructure/bridge/adapters/world_line_terminal_adapter.h"

namespace zt_payment {

const ExternalTerminalAdapterRegistry& ExternalTerminalAdapterRegistry::shared() {
    // A function-local static is built on the first call, and the language makes that
    // initialisation thread-safe. Each adapter is created once here, so callers that resolve the
    // same key share one instance.
    static const ExternalTerminalAdapterRegistry registry(Table{
        {ExternalTerminalProviderKey::pineLabs, std::make_shared<PineLabTerminalAdapter>()},
        {ExternalTerminalProviderKey::networkDevice, std::make_shared<NetworkTerminalAdapter>()},
        {ExternalTerminalProviderKey::worldline, std::make_shared<WorldLineTerminalAdapter>()},
        {ExternalTerminalProviderKey::paytm, std::make_shared<PaytmTerminalAdapter>()},
        {ExternalTerminalProviderKey::razorpay, std::make_shared<RazorpayTerminalAdapter>()},
    });
    return registry;
}

std::shared_ptr<ExternalTerminalAdapter> ExternalTerminalAdapterRegistry::resolve(
    const ExternalTerminalProviderType& descriptor) const {
    const auto it = table_.find(descriptor.providerKey);
    // A key mapped to a null pointer counts as unregistered too, so a returned adapter is non-null
    // and callers need no check of their own.
    if (it == table_.end() || !it->second) {
        throw UnimplementedOperationError(QStringLiteral("No terminal adapter registered for ") +
                                          zt_core::enumValueName(descriptor.providerKey));
    }
    return it->second;
}

}  // namespace zt_payment
