#pragma once

#include <map>
#include <memory>

#include "zt_payment/domain/strategy/terminals/external_terminal_adapter.h"

namespace zt_payment {

// The adapter of each terminal service. The program's table is built at the
// first lookup and never changes; its adapters are shared by every attempt.
class ExternalTerminalAdapterRegistry {
public:
    using Table = std::map<ExternalTerminalProviderKey, std::shared_ptr<ExternalTerminalAdapter>>;

    explicit ExternalTerminalAdapterRegistry(Table table) : table_(std::move(table)) {}

    // The five services' adapters (infrastructure/bridge/adapters).
    static const ExternalTerminalAdapterRegistry& shared();

    // Raises an unimplemented-operation error "No terminal adapter registered
    // for " and the key's name for a key without a row.
    std::shared_ptr<ExternalTerminalAdapter> resolve(const ExternalTerminalProviderType& descriptor) const;

private:
    Table table_;
};

}  // namespace zt_payment
