/*
 * Turns the stored row of an interrupted payment into the descriptor of the terminal that took it.
 * The configuration for the row's payment type is looked up first, and the result, null included,
 * is passed on to the second step, which picks the provider by the aggregator text and fills in
 * the options that provider needs. No state is kept here. The pointer handed between the two steps
 * points into the caller's vector, so that vector must stay alive and unchanged while it is used.
 */
#include "zt_payment/presentation/blocs/recovery/recovery_terminal.h"

#include <stdexcept>

#include "zt_core/models/sale/payment_keys.h"
#include "zt_core/utils/number_text.h"

namespace zt_payment {

const zt_core::PaymentConfigurations* recoveryConfiguration(const QString& paymentType,
                                                            const std::vector<zt_core::PaymentConfigurations>& configs) {
    // Stays as given when no enum name matches, so a row whose type is already a configuration's
    // mode can still be found.
    QString paymentKey = paymentType;
    const std::size_t keyCount = zt_core::EnumNames<zt_core::PaymentKeys>::values.size();
    for (std::size_t i = 0; i < keyCount; ++i) {
        // The cast needs the enumerators to run from 0 without gaps, in step with the table of
        // names.
        const auto key = static_cast<zt_core::PaymentKeys>(i);
        if (zt_core::enumValueName(key).compare(paymentType, Qt::CaseInsensitive) == 0) {
            paymentKey = zt_core::paymentKey(key);
            break;
        }
    }
    for (const auto& candidate : configs) {
        // Without the emptiness test, an empty payment type would match a configuration that has
        // no mode.
        if (!candidate.paymentMode.isEmpty() && candidate.paymentMode.compare(paymentKey, Qt::CaseInsensitive) == 0) {
            return &candidate;
        }
    }
    return nullptr;
}

std::optional<ExternalTerminalProviderType> recoveryTerminal(const zt_database::PendingPaymentEntityData& record,
                                                             const zt_core::PaymentConfigurations* config,
                                                             const PaymentSessionIds* session,
                                                             std::set<ExternalTerminalOperation> operations) {
    if (!config) return std::nullopt;
    // "UPI" and "upi" both give the upi mode; every other type, "nector" for example, counts as
    // card.
    const ExternalTerminalPaymentMode mode = record.paymentType.toLower() == QLatin1String("upi")
                                                 ? ExternalTerminalPaymentMode::upi
                                                 : ExternalTerminalPaymentMode::card;
    const QString& aggregator = config->paymentAggregator;
    if (aggregator == QLatin1String("PINELABS-CLOUD")) {
        ExternalTerminalProviderType::Options options;
        options.merchantID = config->aggregatorID.value_or(QString());
        options.merchantStorePosCode = config->aggregatorID2.value_or(QString());
        options.securityToken = config->aggregatorID3.value_or(QString());
        options.imei = config->aggregatorID4.value_or(QString());
        return ExternalTerminalProviderType(mode, ExternalTerminalProviderKey::pineLabs, std::move(operations), options);
    }
    const bool network = aggregator == QLatin1String("NETWORK_CLOUD");
    // Has to come before the device id is parsed, so that an unsupported aggregator gives no
    // descriptor instead of raising.
    if (!network && aggregator != QLatin1String("WORLDLINE_CLOUD")) return std::nullopt;
    ExternalTerminalProviderType::Options options;
    options.storeId = (session ? session->storeID() : std::nullopt).value_or(-1);
    // A missing session or id becomes the text "-1" and parses to -1, so only an id that is
    // present but not a number, such as "12a", raises.
    const QString deviceText = (session ? session->deviceId() : std::nullopt).value_or(QStringLiteral("-1"));
    const auto deviceId = zt_core::parseIntegerText(deviceText.toStdString());
    if (!deviceId) throw std::invalid_argument(("Invalid radix-10 number: " + deviceText).toStdString());
    options.deviceId = *deviceId;
    options.chainId = (session ? session->chainID() : std::nullopt).value_or(-1);
    options.orderID = record.orderId.value_or(QString());
    options.transactionType = network ? config->aggregatorID5.value_or(QString()) : config->paymentMode;
    return ExternalTerminalProviderType(
        mode, network ? ExternalTerminalProviderKey::networkDevice : ExternalTerminalProviderKey::worldline,
        std::move(operations), options);
}

}  // namespace zt_payment
