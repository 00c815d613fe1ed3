#pragma once

#include <memory>
#include <vector>

#include <QString>

#include <QObject>

#include <qcoro/qcorotask.h>

#include "rodi/domain/usecases/resource_stream.h"
#include "zt_core/models/peripherals/weighing_scale.h"
#include "zt_core/network/resource.h"
#include "zt_core/scan_payload/barcode_payload_parser.h"
#include "zt_data_source/repository/weighing_scale_repositories.h"

namespace rodi {

// A stream runs while its subscription lives; dropping it ends the stream.
using ScaleSubscription = std::unique_ptr<QObject>;

// The saved scales of the scale settings. Writes never throw: true, or the
// failure's text with code -1, logged under the operation's name.
class WeighingScaleUseCase {
public:
    explicit WeighingScaleUseCase(std::shared_ptr<zt_data_source::WeighingScaleRepository> r) : scales_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<std::vector<zt_core::WeighingScale>>> getSavedScales();
    // The saved scales at once and after every change (default first, then
    // display name, then system name); a failed read is the one Error.
    ScaleSubscription watchSavedScales(ResourceStreamData<std::vector<zt_core::WeighingScale>> onData);
    QCoro::Task<zt_core::Resource<bool>> saveScale(zt_core::WeighingScale scale);
    QCoro::Task<zt_core::Resource<bool>> removeScale(QString scaleId);
    QCoro::Task<zt_core::Resource<bool>> setDefaultScale(QString scaleId);
    // The name as typed (the empty text too); an unknown id changes nothing.
    QCoro::Task<zt_core::Resource<bool>> updateDisplayName(QString scaleId, QString name);

private:
    std::shared_ptr<zt_data_source::WeighingScaleRepository> scales_;
};

// The till's one live scale connection.
class WeighingScaleSessionUseCase {
public:
    explicit WeighingScaleSessionUseCase(std::shared_ptr<zt_data_source::WeighingScaleSessionRepository> r)
        : session_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<bool>> connectToScale(zt_core::WeighingScale scale);
    QCoro::Task<zt_core::Resource<bool>> disconnect();
    // Disconnects when the session is that scale's (connected or on its way);
    // another scale's session is left as it is.
    QCoro::Task<zt_core::Resource<bool>> disconnectScale(QString scaleId);
    // The session's state at once, then every change. A session that cannot
    // be followed answers the one Error instead.
    ScaleSubscription watchConnectionState(ResourceStreamData<zt_data_source::ScaleSessionState> onData);
    // Every reading of the connected scale, a weight or not; the same Error.
    ScaleSubscription watchWeightReadings(ResourceStreamData<zt_core::WeightReading> onData);
    // The scales one kind of discovery finds, merged with the saved ones; a
    // failure is its text with code -1.
    QCoro::Task<zt_core::Resource<std::vector<zt_data_source::ScaleDiscoveryResult>>> discoverBluetoothScales();
    QCoro::Task<zt_core::Resource<std::vector<zt_data_source::ScaleDiscoveryResult>>> discoverUsbScales();

private:
    std::shared_ptr<zt_data_source::WeighingScaleSessionRepository> session_;
};

}  // namespace rodi
