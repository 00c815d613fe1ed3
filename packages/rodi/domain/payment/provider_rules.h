#pragma once

#include <optional>
#include <set>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/models/sale/accept_payment_model.h"
#include "zt_core/models/sale/payment_configurations.h"
#include "zt_core/models/sale/payment_keys.h"
#include "zt_payment/domain/strategy/payment_provider_type.h"
#include "zt_payment/domain/strategy/payment_type.h"

// Which terminal, cloud or rail pays a tender, and with which credentials.
namespace rodi::payment {

// The configurations that serve a tender key: the active ones when there
// are any, else all of them.
std::vector<zt_core::PaymentConfigurations> configsForPaymentType(
    const std::vector<zt_core::PaymentConfigurations>& configs, zt_core::PaymentKeys key);

// Fails (std::nullopt) for a key no terminal pays.
std::optional<zt_payment::ExternalTerminalPaymentMode> externalTerminalPaymentMode(zt_core::PaymentKeys key);
QString unsupportedTerminalMessage(zt_core::PaymentKeys key);
std::set<zt_payment::ExternalTerminalOperation> externalTerminalOperations(zt_payment::ExternalTerminalProviderKey key,
                                                                          zt_payment::ExternalTerminalPaymentMode mode);

// The signed-in ids and the clock a descriptor is made with.
struct ProviderSession {
    std::optional<qint64> storeId;
    std::optional<QString> deviceId;
    std::optional<qint64> chainId;
    std::optional<QString> tavoroTerminalId;
    qint64 nowMillis = 0;
};

// A descriptor, or the message of a configured terminal that cannot pay the
// tender.
struct ProviderChoice {
    std::optional<zt_payment::PaymentProviderType> provider;
    QString error;
};

ProviderChoice providerFor(zt_core::PaymentKeys key, const zt_core::AcceptPaymentModel& model, bool isDefault,
                           const std::optional<zt_core::PaymentConfigurations>& config,
                           const ProviderSession& session);
// The first configuration serving the key decides.
ProviderChoice providerFor(const std::vector<zt_core::PaymentConfigurations>& configs,
                           const zt_core::AcceptPaymentModel& model, zt_core::PaymentKeys key,
                           const ProviderSession& session, bool isDefault = false);

bool isExternalTerminal(const std::optional<zt_payment::PaymentProviderType>& provider);
bool supportsExternalPendingFlow(bool isRefund, zt_core::PaymentKeys key, const ProviderChoice& choice);
zt_payment::PaymentType statusPaymentType(zt_core::PaymentKeys key);
// A tender paid through a terminal, a cloud or a rail: removing it must void
// it there first.
bool isRemoteProvider(const zt_payment::PaymentProviderType& provider);
// The automatic payments that need the store's terminal configuration.
bool waitsForConfigurations(zt_core::PaymentKeys key);

}  // namespace rodi::payment
