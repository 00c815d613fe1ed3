#pragma once

#include <memory>
#include <stdexcept>

#include "zt_data_source/repository/weighing_scale_repositories.h"

namespace zt_database {
class WeighingScaleDao;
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
class UnavailableScaleAdapter : public ScaleAdapter {
public:
    UnavailableScaleAdapter(QString transportName, std::shared_ptr<ScaleEventStreams> streams);
    QCoro::Task<void> connect(zt_core::WeighingScale scale) override;
    QCoro::Task<void> disconnect() override;
    ScaleEventStreams& streams() override { return *streams_; }

private:
    QString transportName_;
    std::shared_ptr<ScaleEventStreams> streams_;
};

class AndroidBluetoothScaleAdapter : public UnavailableScaleAdapter {
public:
    AndroidBluetoothScaleAdapter();
};

class AndroidUsbScaleAdapter : public UnavailableScaleAdapter {
public:
    explicit AndroidUsbScaleAdapter(std::shared_ptr<ScaleEventStreams> streams);
};

class WindowsBluetoothScaleAdapter : public UnavailableScaleAdapter {
public:
    WindowsBluetoothScaleAdapter();
};

class WindowsUsbScaleAdapter : public UnavailableScaleAdapter {
public:
    WindowsUsbScaleAdapter();
};

// A new adapter for each connection, by the scale's transport.
class ScaleAdapterFactory {
public:
    std::shared_ptr<ScaleAdapter> adapterForTransport(zt_core::ScaleTransportType transport) const;
    std::shared_ptr<ScaleAdapter> adapterForScale(const zt_core::WeighingScale& scale) const {
        return adapterForTransport(scale.transportType);
    }
};

// Binds one adapter at a time and forwards its events into streams of its
// own that outlive adapter changes.
class WeighingScaleManager {
public:
    WeighingScaleManager(std::shared_ptr<ScaleAdapterFactory> factory, std::shared_ptr<ScaleEventStreams> streams);

    QCoro::Task<void> connectScale(zt_core::WeighingScale scale);
    QCoro::Task<void> disconnectScale();
    ScaleEventStreams& events() { return *streams_; }
    const std::shared_ptr<ScaleAdapterFactory>& factory() const { return factory_; }

private:
    std::shared_ptr<ScaleAdapterFactory> factory_;
    std::shared_ptr<ScaleEventStreams> streams_;
    std::shared_ptr<ScaleAdapter> current_;
    QMetaObject::Connection forwardEvents_;
    QMetaObject::Connection forwardReadings_;
};

class WeighingScaleRepositoryImpl : public WeighingScaleRepository {
public:
    explicit WeighingScaleRepositoryImpl(std::shared_ptr<zt_database::WeighingScaleDao> scales)
        : scales_(std::move(scales)) {}

    QCoro::Task<std::vector<zt_core::WeighingScale>> getSavedScales() override;
    QCoro::Task<void> saveScale(zt_core::WeighingScale scale) override;
    QCoro::Task<void> setDefaultScale(QString scaleId) override;
    QCoro::Task<int> deleteScale(QString scaleId) override;

private:
    std::shared_ptr<zt_database::WeighingScaleDao> scales_;
};

class WeighingScaleSessionRepositoryImpl : public WeighingScaleSessionRepository {
public:
    WeighingScaleSessionRepositoryImpl(std::shared_ptr<WeighingScaleManager> manager,
                                       std::shared_ptr<WeighingScaleRepository> scales)
        : manager_(std::move(manager)), scales_(std::move(scales)) {}

    QCoro::Task<void> connectToScale(zt_core::WeighingScale scale) override;
    QCoro::Task<void> disconnect() override;
    ScaleSessionState currentState() const override { return state_; }
    const std::shared_ptr<WeighingScaleManager>& manager() const { return manager_; }

private:
    std::shared_ptr<WeighingScaleManager> manager_;
    std::shared_ptr<WeighingScaleRepository> scales_;
    ScaleSessionState state_;
};

}  // namespace zt_data_source
