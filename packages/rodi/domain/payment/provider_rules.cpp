/*
 * Chooses who carries out a payment and with which ids, from the configurations, the accepted
 * model and the session. The list form of providerFor filters by key and passes the first match to
 * the other form, which looks at typed card details, then the aggregator name, then a default per
 * key. Terminal choices go through terminal(), which attaches the allowed operations or returns an
 * error text without a provider. The functions after them classify a key or a chosen provider, and
 * nothing here keeps state.
 */
#include "rodi/domain/payment/provider_rules.h"

namespace rodi::payment {

using zt_core::PaymentKeys;
using zt_payment::ExternalTerminalOperation;
using zt_payment::ExternalTerminalPaymentMode;
using zt_payment::ExternalTerminalProviderKey;

// A configuration matches when its trimmed, upper-cased mode equals the key's text. With one
// active and two inactive matches only the active one comes back. The given order is kept, which
// matters because providerFor takes the first.
std::vector<zt_core::PaymentConfigurations> configsForPaymentType(
    const std::vector<zt_core::PaymentConfigurations>& configs, PaymentKeys key) {
    const QString wanted = zt_core::paymentKey(key).toUpper();
    std::vector<zt_core::PaymentConfigurations> serving, active;
    for (const auto& config : configs) {
        if (config.paymentMode.trimmed().toUpper() != wanted) continue;
        serving.push_back(config);
        if (config.isActive) active.push_back(config);
    }
    return active.empty() ? serving : active;
}

// terminal() turns the nullopt of an unlisted key into an error message. waitsForConfigurations
// names the same keys, so a new terminal mode belongs in both.
std::optional<ExternalTerminalPaymentMode> externalTerminalPaymentMode(PaymentKeys key) {
    switch (key) {
        case PaymentKeys::card: return ExternalTerminalPaymentMode::card;
        case PaymentKeys::upi: return ExternalTerminalPaymentMode::upi;
        case PaymentKeys::aliPay: return ExternalTerminalPaymentMode::alipay;
        case PaymentKeys::aaniPay: return ExternalTerminalPaymentMode::aaniPay;
        case PaymentKeys::wechatPay: return ExternalTerminalPaymentMode::wechatPay;
        case PaymentKeys::npci: return ExternalTerminalPaymentMode::npci;
        default: return std::nullopt;
    }
}

QString unsupportedTerminalMessage(PaymentKeys key) {
    return QStringLiteral("External terminal flow is not supported for ") + zt_core::toString(key);
}

// The set goes into the terminal's descriptor. UPI shows how the sets differ: Pine Labs has
// neither cancel nor void, Worldline has void but no cancel, Paytm and Razorpay have cancel but no
// void.
std::set<ExternalTerminalOperation> externalTerminalOperations(ExternalTerminalProviderKey key,
                                                               ExternalTerminalPaymentMode mode) {
    using Op = ExternalTerminalOperation;
    const bool card = mode == ExternalTerminalPaymentMode::card;
    const bool upi = mode == ExternalTerminalPaymentMode::upi;
    switch (key) {
        case ExternalTerminalProviderKey::pineLabs:
            if (card) return {Op::initiate, Op::status, Op::voidPayment};
            if (upi) return {Op::initiate, Op::status};
            return {Op::initiate};
        case ExternalTerminalProviderKey::networkDevice:
            return {Op::initiate, Op::status, Op::cancel, Op::voidPayment};
        case ExternalTerminalProviderKey::worldline:
            if (card) return {Op::initiate, Op::status, Op::voidPayment, Op::cancel};
            if (upi) return {Op::initiate, Op::status, Op::voidPayment};
            return {Op::initiate};
        case ExternalTerminalProviderKey::paytm:
        case ExternalTerminalProviderKey::razorpay:
            if (card) return {Op::initiate, Op::status, Op::cancel, Op::voidPayment};
            if (upi) return {Op::initiate, Op::status, Op::cancel};
            return {Op::initiate};
    }
    return {Op::initiate};
}

namespace {

QString orEmpty(const std::optional<QString>& text) { return text.value_or(QString()); }

// An id that is missing becomes -1. The order id is the session's clock, so two descriptors made
// from the same nowMillis carry the same one.
zt_payment::ExternalTerminalProviderOptions commonIds(const ProviderSession& session) {
    zt_payment::ExternalTerminalProviderOptions options;
    options.storeId = session.storeId.value_or(-1);
    // Stays false without a device id and is false for text that is no whole number, so both end
    // at -1: "42" gives 42, "POS7" gives -1.
    bool ok = false;
    const qint64 device = session.deviceId ? session.deviceId->toLongLong(&ok) : -1;
    options.deviceId = ok ? device : -1;
    options.chainId = session.chainId.value_or(-1);
    options.orderID = QString::number(session.nowMillis);
    return options;
}

ProviderChoice terminal(PaymentKeys key, ExternalTerminalProviderKey terminalKey,
                        zt_payment::ExternalTerminalProviderOptions options) {
    const auto mode = externalTerminalPaymentMode(key);
    // Must come before mode is dereferenced. A bankXFER key under a terminal aggregator ends here
    // with the message and does not fall back to another provider.
    if (!mode) return {std::nullopt, unsupportedTerminalMessage(key)};
    return {zt_payment::ExternalTerminalProviderType(*mode, terminalKey, externalTerminalOperations(terminalKey, *mode),
                                                     std::move(options)),
            QString()};
}

}  // namespace

ProviderChoice providerFor(PaymentKeys key, const zt_core::AcceptPaymentModel& model, bool isDefault,
                           const std::optional<zt_core::PaymentConfigurations>& config,
                           const ProviderSession& session) {
    // Without a configuration this matches none of the names below, so the branches that do match
    // may dereference config.
    const QString aggregator = config ? config->paymentAggregator : QString();
    // Comes before the aggregator tests, so a card with both numbers filled in bypasses a
    // configured cloud terminal; one number alone is not enough. The non-empty tests also make the
    // two dereferences valid.
    if (key == PaymentKeys::card && !orEmpty(model.transactionNumber()).isEmpty() &&
        !orEmpty(model.lastFourDigit()).isEmpty())
        return {zt_payment::CardDefaultProvider{*model.transactionNumber(), orEmpty(model.cardType()),
                                                *model.lastFourDigit()},
                QString()};
    if (aggregator == QLatin1String("PINELABS-CLOUD")) {
        // Starts from blank options instead of commonIds, so no session id or order id is set
        // here. The aggregator ids do not map in number order, so check each pair when changing
        // them.
        zt_payment::ExternalTerminalProviderOptions options;
        options.securityToken = orEmpty(config->aggregatorID3);
        options.imei = orEmpty(config->aggregatorID4);
        options.merchantStorePosCode = orEmpty(config->aggregatorID2);
        options.merchantID = orEmpty(config->aggregatorID);
        return terminal(key, ExternalTerminalProviderKey::pineLabs, options);
    }
    if (aggregator == QLatin1String("NETWORK_CLOUD")) {
        auto options = commonIds(session);
        // The transaction type comes from aggregatorID5 here, while Worldline and Paytm get the
        // configuration's paymentMode as written.
        options.transactionType = orEmpty(config->aggregatorID5);
        return terminal(key, ExternalTerminalProviderKey::networkDevice, options);
    }
    if (aggregator == QLatin1String("WORLDLINE_CLOUD")) {
        auto options = commonIds(session);
        options.transactionType = config->paymentMode;
        return terminal(key, ExternalTerminalProviderKey::worldline, options);
    }
    if (aggregator == QLatin1String("PAYTM_CLOUD")) {
        auto options = commonIds(session);
        options.transactionType = config->paymentMode;
        // The unnumbered aggregatorID goes out as aggregatorId1. Missing ids are sent as empty
        // strings, so the five names are always present.
        options.metadata = {{QStringLiteral("aggregatorId1"), orEmpty(config->aggregatorID)},
                            {QStringLiteral("aggregatorId2"), orEmpty(config->aggregatorID2)},
                            {QStringLiteral("aggregatorId3"), orEmpty(config->aggregatorID3)},
                            {QStringLiteral("aggregatorId4"), orEmpty(config->aggregatorID4)},
                            {QStringLiteral("aggregatorId5"), orEmpty(config->aggregatorID5)}};
        return terminal(key, ExternalTerminalProviderKey::paytm, options);
    }
    if (aggregator == QLatin1String("RAZORPAY_CLOUD")) {
        auto options = commonIds(session);
        // This deviceId is the configuration's aggregatorID; the session's own device id travels
        // in options.deviceId.
        options.metadata = {{QStringLiteral("deviceId"), orEmpty(config->aggregatorID)}};
        return terminal(key, ExternalTerminalProviderKey::razorpay, options);
    }
    switch (key) {
        case PaymentKeys::card:
            return {zt_payment::CardDefaultProvider{orEmpty(model.transactionNumber()), orEmpty(model.cardType()),
                                                    orEmpty(model.lastFourDigit())},
                    QString()};
        case PaymentKeys::bankXFER:
            // Only a default transfer keeps the model's typed details. Otherwise it shares the
            // Tavoro provider with bankUSSD, where a missing store id is sent as "-1".
            if (isDefault)
                return {zt_payment::BankTransferDefaultProvider{model.transactionNumber(), model.lastFourDigit()},
                        QString()};
            [[fallthrough]];
        case PaymentKeys::bankUSSD:
            return {zt_payment::TavoroProviderType{orEmpty(session.tavoroTerminalId),
                                                   QString::number(session.storeId.value_or(-1))},
                    QString()};
        case PaymentKeys::sendToPOS:
        case PaymentKeys::scanToPay:
            return {zt_payment::CloudPaymentProviderType{QString::number(session.nowMillis),
                                                         orEmpty(model.deviceSerialNumber()),
                                                         QString::number(session.chainId.value_or(-1))},
                    QString()};
        case PaymentKeys::upi: return {zt_payment::UpiDefaultProvider{}, QString()};
        // These go to the network terminal even without a configuration, then with an empty
        // transaction type. All four keys have a terminal mode, so terminal() returns no error
        // here.
        case PaymentKeys::aliPay:
        case PaymentKeys::aaniPay:
        case PaymentKeys::wechatPay:
        case PaymentKeys::npci: {
            auto options = commonIds(session);
            options.transactionType = config ? orEmpty(config->aggregatorID5) : QString();
            return terminal(key, ExternalTerminalProviderKey::networkDevice, options);
        }
        default: return {zt_payment::ZTDefaultProvider{}, QString()};
    }
}

// An empty selection leaves first unset, which leads to the default for the key. An inactive
// configuration decides when no active one serves the key.
ProviderChoice providerFor(const std::vector<zt_core::PaymentConfigurations>& configs,
                           const zt_core::AcceptPaymentModel& model, PaymentKeys key, const ProviderSession& session,
                           bool isDefault) {
    const auto serving = configsForPaymentType(configs, key);
    std::optional<zt_core::PaymentConfigurations> first;
    if (!serving.empty()) first = serving.front();
    return providerFor(key, model, isDefault, first, session);
}

bool isExternalTerminal(const std::optional<zt_payment::PaymentProviderType>& provider) {
    return provider && std::holds_alternative<zt_payment::ExternalTerminalProviderType>(*provider);
}

// The key alone is not enough: a card paid with typed details has CardDefaultProvider and gets
// false, as does a choice that holds only an error.
bool supportsExternalPendingFlow(bool isRefund, PaymentKeys key, const ProviderChoice& choice) {
    if (isRefund || !externalTerminalPaymentMode(key)) return false;
    return isExternalTerminal(choice.provider);
}

// A key without a case of its own is reported as card, so a new rail needs a case here.
zt_payment::PaymentType statusPaymentType(PaymentKeys key) {
    using zt_payment::PaymentType;
    switch (key) {
        case PaymentKeys::upi: return PaymentType::upi;
        case PaymentKeys::bankXFER: return PaymentType::bankXfer;
        case PaymentKeys::bankUSSD: return PaymentType::bankUSSD;
        case PaymentKeys::payWithDuro: return PaymentType::payWithDuro;
        case PaymentKeys::sendToPOS: return PaymentType::sendToPOS;
        case PaymentKeys::aliPay: return PaymentType::alipay;
        case PaymentKeys::aaniPay: return PaymentType::aaniPay;
        case PaymentKeys::wechatPay: return PaymentType::wechatPay;
        default: return PaymentType::card;
    }
}

// A provider type added to the variant counts as not remote until it is listed here.
bool isRemoteProvider(const zt_payment::PaymentProviderType& provider) {
    return std::holds_alternative<zt_payment::ExternalTerminalProviderType>(provider) ||
           std::holds_alternative<zt_payment::CloudPaymentProviderType>(provider) ||
           std::holds_alternative<zt_payment::TavoroProviderType>(provider);
}

bool waitsForConfigurations(PaymentKeys key) {
    switch (key) {
        case PaymentKeys::card:
        case PaymentKeys::upi:
        case PaymentKeys::aliPay:
        case PaymentKeys::aaniPay:
        case PaymentKeys::wechatPay:
        case PaymentKeys::npci:
            return true;
        default:
            return false;
    }
}

}  // namespace rodi::payment
