#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <qcoro/qcorotask.h>

#include "zt_core/models/peripherals/weighing_scale.h"
#include "zt_core/scan_payload/barcode_payload_parser.h"

namespace zt_database {
class WatchQuery;
}

namespace zt_data_source {

// The two broadcast streams of a scale: connection events (a map with
// "status" and "message") and the raw reading texts.
class ScaleEventStreams : public QObject {
    Q_OBJECT
signals:
    void connectionEvent(const QVariantMap& event);
    void reading(const QString& text);
};

// A connection to one kind of scale, and the two streams it reports on.
class BaseScaleTransportAdapter {
public:
    explicit BaseScaleTransportAdapter(std::shared_ptr<ScaleEventStreams> streams = nullptr);
    virtual ~BaseScaleTransportAdapter() = default;
    virtual QCoro::Task<void> connect(zt_core::WeighingScale scale) = 0;
    virtual QCoro::Task<void> disconnect() = 0;
    // The scales of this transport the adapter finds; none unless it can look.
    virtual QCoro::Task<std::vector<zt_core::WeighingScale>> discoverScales();
    virtual ScaleEventStreams& streams() { return *streams_; }

    // {"status", "message", "rawPayload": absent} on the connection stream.
    void emitConnection(const QString& status, const std::optional<QString>& message);
    // The text trimmed, and only when something is left.
    void emitReading(const QString& text);

protected:
    std::shared_ptr<ScaleEventStreams> streams_;
};
using ScaleAdapter = BaseScaleTransportAdapter;

// The scales saved from the scale settings.
class WeighingScaleRepository {
public:
    virtual ~WeighingScaleRepository() = default;
    // The default first, then by display and system name.
    virtual QCoro::Task<std::vector<zt_core::WeighingScale>> getSavedScales() = 0;
    // The list at once and after every change, in the order above, while the
    // answer lives; a failed read (or an unreadable row) goes to onError.
    virtual std::unique_ptr<zt_database::WatchQuery> watchSavedScales(
        std::function<void(const std::vector<zt_core::WeighingScale>&)> onData,
        std::function<void(const QString&)> onError) = 0;
    // Saved as the default when it is marked so (the old default cleared).
    virtual QCoro::Task<void> saveScale(zt_core::WeighingScale scale) = 0;
    virtual QCoro::Task<void> setDefaultScale(QString scaleId) = 0;
    // The number of rows removed or renamed.
    virtual QCoro::Task<int> removeScale(QString scaleId) = 0;
    virtual QCoro::Task<int> updateDisplayName(QString scaleId, QString displayName) = 0;
};

// One scale a discovery found, and whether a saved scale has its id.
struct ScaleDiscoveryResult {
    zt_core::WeighingScale scale;
    bool isSaved = false;
};

enum class ScaleConnectionStatus { connecting, connected, reconnecting, failed, disconnected };
// "connecting" ... "disconnected"; any other text (CONNECTED too) is disconnected.
ScaleConnectionStatus scaleConnectionStatusFromText(const QString& text);
QString toText(ScaleConnectionStatus status);

// The scale session of the till: what is connected and its state.
struct ScaleSessionState {
    ScaleConnectionStatus status = ScaleConnectionStatus::disconnected;
    std::optional<zt_core::WeighingScale> scale;
    QString message;  // empty when none
    std::optional<QString> rawPayload;  // the last text the scale sent

    static ScaleSessionState disconnected() { return {}; }
};

// The session's two broadcast streams: states and parsed weight readings.
class ScaleSessionEvents : public QObject {
    Q_OBJECT
signals:
    void stateChanged(const zt_data_source::ScaleSessionState& state);
    void weightReading(const zt_core::WeightReading& reading);
};

class WeighingScaleSessionRepository {
public:
    virtual ~WeighingScaleSessionRepository() = default;
    virtual QCoro::Task<void> connectToScale(zt_core::WeighingScale scale) = 0;
    virtual QCoro::Task<void> disconnect() = 0;
    virtual ScaleSessionState currentState() const = 0;
    // Delivers the current state at once, then every later one, to `listener`
    // while `context` lives.
    virtual QMetaObject::Connection watchConnectionState(QObject* context,
                                                         std::function<void(const ScaleSessionState&)> listener) = 0;
    // Readings that arrive after subscribing.
    virtual QMetaObject::Connection watchWeightReadings(QObject* context,
                                                        std::function<void(const zt_core::WeightReading&)> listener) = 0;
    // The scales a discovery of the transport finds, each marked saved when a
    // saved scale has its id (then with the saved name and default mark).
    virtual QCoro::Task<std::vector<ScaleDiscoveryResult>> discoverUsbScales() = 0;
    virtual QCoro::Task<std::vector<ScaleDiscoveryResult>> discoverBluetoothScales() = 0;
};

}  // namespace zt_data_source
