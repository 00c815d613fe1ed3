#include "zt_payment/domain/strategy/terminals/external_terminal_adapter_registry.h"
#include "zt_payment/infrastructure/bridge/adapters/network_terminal_adapter.h"
#include "zt_payment/infrastructure/bridge/adapters/paytm_terminal_adapter.h"
#include "zt_payment/infrastructure/bridge/adapters/pine_lab_terminal_adapter.h"
#include "zt_payment/infrastructure/bridge/adapters/razorpay_terminal_adapter.h"
#include "zt_payment/infrastructure/bridge/adapters/world_line_terminal_adapter.h"

// The program's table of terminal adapters. It is defined beside the adapters
// so that the payment domain, which resolves through it, never names them.

namespace zt_payment {

const ExternalTerminalAdapterRegistry& ExternalTerminalAdapterRegistry::shared() {
    static const ExternalTerminalAdapterRegistry registry(Table{
        {ExternalTerminalProviderKey::pineLabs, std::make_shared<PineLabTerminalAdapter>()},
        {ExternalTerminalProviderKey::networkDevice, std::make_shared<NetworkTerminalAdapter>()},
        {ExternalTerminalProviderKey::worldline, std::make_shared<WorldLineTerminalAdapter>()},
        {ExternalTerminalProviderKey::paytm, std::make_shared<PaytmTerminalAdapter>()},
        {ExternalTerminalProviderKey::razorpay, std::make_shared<RazorpayTerminalAdapter>()},
    });
    return registry;
}

}  // namespace zt_payment
