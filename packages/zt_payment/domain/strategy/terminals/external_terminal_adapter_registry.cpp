#include "zt_payment/domain/strategy/terminals/external_terminal_adapter_registry.h"

#include "zt_payment/domain/strategy/payment_provider.h"

namespace zt_payment {

std::shared_ptr<ExternalTerminalAdapter> ExternalTerminalAdapterRegistry::resolve(
    const ExternalTerminalProviderType& descriptor) const {
    const auto it = table_.find(descriptor.providerKey);
    if (it == table_.end() || !it->second) {
        throw UnimplementedOperationError(QStringLiteral("No terminal adapter registered for ") +
                                          zt_core::enumValueName(descriptor.providerKey));
    }
    return it->second;
}

}  // namespace zt_payment
