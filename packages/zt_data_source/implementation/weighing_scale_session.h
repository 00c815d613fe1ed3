#pragma once

#include <coroutine>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>

#include "zt_data_source/platform/weighing_scale/bluetooth_scale_adapter.h"
#include "zt_data_source/platform/weighing_scale/usb_scale_adapter.h"
#include "zt_data_source/repository/weighing_scale_repositories.h"

namespace zt_database {
class WeighingScaleDao;
class WatchQuery;
}

namespace zt_data_source {

// A scale transport this build cannot drive; code "unsupported_platform".
class ScaleUnavailableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    static constexpr const char* code = "unsupported_platform";
};

// The scale drivers of the other platforms. On this one they touch no
// hardware: connecting reports "failed" and throws ScaleUnavailableError.
class UnavailableScaleAdapter : public BaseScaleTransportAdapter {
public:
    UnavailableScaleAdapter(QString transportName, std::shared_ptr<ScaleEventStreams> streams);
    QCoro::Task<void> connect(zt_core::WeighingScale scale) override;
    QCoro::Task<void> disconnect() override;

private:
    QString transportName_;
};

class AndroidBluetoothScaleAdapter : public UnavailableScaleAdapter {
public:
    AndroidBluetoothScaleAdapter();
};

class AndroidUsbScaleAdapter : public UnavailableScaleAdapter {
public:
    explicit AndroidUsbScaleAdapter(std::shared_ptr<ScaleEventStreams> streams);
};

// A new adapter for each connection, by the scale's transport.
class ScaleAdapterFactory {
public:
    using Maker = std::function<std::shared_ptr<ScaleAdapter>(zt_core::ScaleTransportType)>;
    ScaleAdapterFactory() = default;
    // Another maker (a loopback scale in tests).
    explicit ScaleAdapterFactory(Maker maker) : maker_(std::move(maker)) {}
    std::shared_ptr<ScaleAdapter> adapterForTransport(zt_core::ScaleTransportType transport) const;
    std::shared_ptr<ScaleAdapter> adapterForScale(const zt_core::WeighingScale& scale) const {
        return adapterForTransport(scale.transportType);
    }

private:
    Maker maker_;
};

// Binds one adapter at a time and forwards its events into streams of its
// own that outlive adapter changes.
class WeighingScaleManager {
public:
    WeighingScaleManager(std::shared_ptr<ScaleAdapterFactory> factory, std::shared_ptr<ScaleEventStreams> streams);

    QCoro::Task<void> connectScale(zt_core::WeighingScale scale);
    // The scales a new adapter of the transport finds; none for a transport
    // without discovery.
    QCoro::Task<std::vector<zt_core::WeighingScale>> discoverScales(zt_core::ScaleTransportType transport);
    QCoro::Task<void> disconnectScale();
    ScaleEventStreams& events() { return *streams_; }
    const std::shared_ptr<ScaleAdapterFactory>& factory() const { return factory_; }

private:
    std::shared_ptr<ScaleAdapterFactory> factory_;
    std::shared_ptr<ScaleEventStreams> streams_;
    std::shared_ptr<ScaleAdapter> current_;
    QMetaObject::Connection forwardEvents_;
    QMetaObject::Connection forwardReadings_;
    // One connect at a time: a second waits for the first to end, so two
    // adapters are never bound or connecting at once.
    bool connecting_ = false;
    std::deque<std::coroutine_handle<>> waitingConnects_;
    struct ConnectTurn;
    // Counts disconnects: one asked while a connect runs ends that connection
    // once it is made, else the scale would be left connected after all.
    quint64 disconnects_ = 0;
};

class WeighingScaleRepositoryImpl : public WeighingScaleRepository {
public:
    explicit WeighingScaleRepositoryImpl(std::shared_ptr<zt_database::WeighingScaleDao> scales)
        : scales_(std::move(scales)) {}

    QCoro::Task<std::vector<zt_core::WeighingScale>> getSavedScales() override;
    // Every change of the saved scales as domain scales, in the stored
    // order; a list with an unreadable metadata text goes to onError.
    std::unique_ptr<zt_database::WatchQuery> watchSavedScales(
        std::function<void(const std::vector<zt_core::WeighingScale>&)> onData,
        std::function<void(const QString&)> onError) override;
    QCoro::Task<void> saveScale(zt_core::WeighingScale scale) override;
    QCoro::Task<void> setDefaultScale(QString scaleId) override;
    QCoro::Task<int> removeScale(QString scaleId) override;
    QCoro::Task<int> updateDisplayName(QString scaleId, QString displayName) override;

private:
    std::shared_ptr<zt_database::WeighingScaleDao> scales_;
};

// The session state follows the adapter's events alone: a connect that
// returns does not make the scale connected, its "connected" event does.
class WeighingScaleSessionRepositoryImpl : public WeighingScaleSessionRepository {
public:
    WeighingScaleSessionRepositoryImpl(std::shared_ptr<WeighingScaleManager> manager,
                                       std::shared_ptr<WeighingScaleRepository> scales);

    // Shows connecting (reconnecting while connected) with the scale, then
    // connects; the adapter's errors reach the caller.
    QCoro::Task<void> connectToScale(zt_core::WeighingScale scale) override;
    // Always ends disconnected, the scale cleared.
    QCoro::Task<void> disconnect() override;
    ScaleSessionState currentState() const override { return state_; }
    QMetaObject::Connection watchConnectionState(QObject* context,
                                                 std::function<void(const ScaleSessionState&)> listener) override;
    QMetaObject::Connection watchWeightReadings(QObject* context,
                                                std::function<void(const zt_core::WeightReading&)> listener) override;
    const std::shared_ptr<WeighingScaleManager>& manager() const { return manager_; }

    QCoro::Task<std::vector<ScaleDiscoveryResult>> discoverUsbScales() override;
    QCoro::Task<std::vector<ScaleDiscoveryResult>> discoverBluetoothScales() override;

private:
    QCoro::Task<std::vector<ScaleDiscoveryResult>> discoverScales(zt_core::ScaleTransportType transport);
    void onConnectionEvent(const QVariantMap& event);
    void onReading(const QString& text);
    void publish(ScaleSessionState next);

    std::shared_ptr<WeighingScaleManager> manager_;
    std::shared_ptr<WeighingScaleRepository> scales_;
    ScaleSessionState state_;
    ScaleSessionEvents events_;
};

}  // namespace zt_data_source
