/*
 * Shows the stored payment configuration as form values and maps a device through the back office,
 * storing the configurations that come back. Construction starts fetchConfiguration, while
 * mapConfiguration runs on request and moves the state through Loading to Success or Error. Both
 * hold a QPointer and emit after a wait only if the holder still exists. The mapping itself does
 * not depend on the holder: once sent, its answer is stored even if the holder has gone.
 */
#include "rodi/domain/settings/payment_device/network_device_payment_config_cubit.h"

#include <QPointer>

#include "zt_auth/session/session_manager.h"
#include "zt_core/models/sale/payment_configurations.h"
#include "zt_core/network/error_response.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_data_source/repository/payment_repository.h"
#include "zt_data_source/repository/terminal_payment_repository.h"
#include "zt_logging/engine/log_engine.h"

namespace rodi {

namespace {
const QString kTag = QStringLiteral("NetworkDevicePaymentConfig");
}

const QStringList& offeredNetworkDeviceModes() {
    static const QStringList modes{"AANI_PAY",       "PAYMENT_NPCI", "PAYMENT_UPI",
                                   "PAYMENT_ALIPAY", "PAYMENT_CARD", "PAYMENT_WECHAT"};
    return modes;
}

QString networkDeviceModeLabel(const QString& key) {
    QString label = key;
    // The prefix has to go before the underscores do: with the steps swapped, "PAYMENT_CARD" would
    // become "PAYMENT CARD" and the prefix would no longer be found.
    label.remove(QStringLiteral("PAYMENT_"));
    label.replace(QLatin1Char('_'), QLatin1Char(' '));
    return label;
}

zt_core::MapNetworkDevicePaymentConfigurationRequest networkDeviceMappingRequest(std::optional<qint64> storeId,
                                                                               const std::optional<QString>& deviceId,
                                                                               const QString& mid, const QString& tid,
                                                                               const QStringList& modes) {
    zt_core::MapNetworkDevicePaymentConfigurationRequest request;
    request.storeID = storeId;
    if (deviceId) {
        bool whole = false;
        // whole becomes true only if the entire trimmed text is a number that fits: " 42 " gives
        // 42, while "42a" or an empty text leaves the device id unset and the request is built all
        // the same.
        const qint64 id = deviceId->trimmed().toLongLong(&whole);
        if (whole) request.deviceID = id;
    }
    request.MID = mid.trimmed();
    request.TID = tid.trimmed();
    for (const QString& mode : modes) request.paymentModes.push_back(mode.toStdString());
    return request;
}

NetworkDevicePaymentConfigCubit::NetworkDevicePaymentConfigCubit(
    std::shared_ptr<zt_data_source::NetworkDevicePaymentRepository> devices, zt_auth::SessionManager& session,
    std::shared_ptr<zt_data_source::PaymentAndAccountRepository> payments, QObject* parent)
    : Cubit(NetworkDevicePaymentConfigInitial{}, parent),
      devices_(std::move(devices)),
      session_(session),
      payments_(std::move(payments)) {
    // A QCoro task runs at once up to its first suspension, so reading begins inside the
    // constructor. It therefore stays in the body, after all members are initialised.
    zt_logging::runGuarded(fetchConfiguration(), kTag);
}

NetworkDevicePaymentConfigCubit* NetworkDevicePaymentConfigCubit::fromLocator(QObject* parent) {
    using Locator = zt_core::CoreDependencyInjection;
    // The parent owns the new object; with a null parent the caller has to delete it.
    return new NetworkDevicePaymentConfigCubit(Locator::inject<zt_data_source::NetworkDevicePaymentRepository>(),
                                               zt_auth::SessionManager::instance(),
                                               Locator::inject<zt_data_source::PaymentAndAccountRepository>(), parent);
}

void NetworkDevicePaymentConfigCubit::emitDistinct(NetworkDevicePaymentConfigState next) {
    // Variants are equal when they hold the same alternative with equal fields. A mapping that
    // fails twice with the same text is still reported twice, because mapConfiguration emits
    // Loading in between.
    if (next == state()) return;
    emitState(std::move(next));
}

QCoro::Task<void> NetworkDevicePaymentConfigCubit::fetchConfiguration() {
    QPointer<NetworkDevicePaymentConfigCubit> self(this);
    NetworkDevicePaymentConfigLoaded loaded;
    try {
        auto reading = payments_->getAllPaymentConfigsFromDb();
        const std::vector<zt_core::PaymentConfigurations> stored = co_await std::move(reading);
        bool first = true;
        for (const zt_core::PaymentConfigurations& config : stored) {
            if (!config.isActive) continue;
            // MID and TID come from one record and are never mixed. With an inactive A followed by
            // active B and C, both ids are B's and the modes are those of B and C; an id that B
            // lacks stays empty rather than being taken from C.
            if (first) {
                loaded.mid = config.aggregatorID.value_or(QString());
                loaded.tid = config.aggregatorID2.value_or(QString());
                first = false;
            }
            if (!config.paymentMode.isEmpty()) loaded.paymentModes << config.paymentMode;
        }
    } catch (const std::exception& e) {
        // An unreadable store leaves the form empty; nothing to tell the user.
        loaded = {};
        zt_logging::LogEngine::instance().warning(QStringLiteral("stored configuration unreadable: %1").arg(e.what()), kTag);
    }
    if (self) emitDistinct(std::move(loaded));
}

QCoro::Task<void> NetworkDevicePaymentConfigCubit::mapConfiguration(QString mid, QStringList modes, QString tid) {
    QPointer<NetworkDevicePaymentConfigCubit> self(this);
    emitDistinct(NetworkDevicePaymentConfigLoading{});
    // The chain id is required by the call, so its absence ends here before anything is sent. A
    // missing store id does not stop the mapping.
    const std::optional<qint64> chain = session_.chainID();
    if (!chain) {
        emitDistinct(NetworkDevicePaymentConfigError{QStringLiteral("Chain ID not found")});
        co_return;
    }
    const auto request = networkDeviceMappingRequest(session_.storeID(), session_.deviceId(), mid, tid, modes);
    // These copies keep the repositories alive and reachable across the waits; devices_ and
    // payments_ must not be read once the holder may be gone.
    auto devices = devices_;
    auto payments = payments_;
    try {
        auto mapping = devices->mapNetworkDevicePaymentConfiguration(*chain, request);
        const zt_core::PaymentConfigResponse reply = co_await std::move(mapping);
        if (!reply.status) {
            if (self) emitDistinct(NetworkDevicePaymentConfigError{QStringLiteral("Mapping failed")});
            co_return;
        }
        // An accepted mapping without configurations changes nothing here.
        if (!reply.data.empty()) {
            auto storing = payments->insertPaymentConfigs(reply.data);
            co_await std::move(storing);
        }
        // The credentials stay out of the log: only the count of modes.
        zt_logging::LogEngine::instance().info(
            QStringLiteral("device mapped: %1 configurations stored").arg(reply.data.size()), kTag);
        // Sent after the storing has finished, or when there was nothing to store. An exception
        // thrown while storing ends in a handler below and becomes an Error instead.
        if (self) emitDistinct(NetworkDevicePaymentConfigSuccess{true, QStringLiteral("Mapped successfully")});
    } catch (const zt_core::ErrorResponse& e) {
        // The call layer turns an answer of "status": false into an error of
        // the answer's own status (2xx): that is the back office refusing.
        const bool refused = e.errorCode >= 200 && e.errorCode < 300;
        // An answer of 200 that was turned into an error reads "Mapping failed", whereas a 401
        // shows the error's own message.
        if (self) emitDistinct(NetworkDevicePaymentConfigError{refused ? QStringLiteral("Mapping failed") : e.message});
    } catch (const std::exception& e) {
        if (self) emitDistinct(NetworkDevicePaymentConfigError{QString::fromUtf8(e.what())});
    }
}

}  // namespace rodi

#include "moc_network_device_payment_config_cubit.cpp"
