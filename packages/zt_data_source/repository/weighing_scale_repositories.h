#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <qcoro/qcorotask.h>

#include "zt_core/models/peripherals/weighing_scale.h"

namespace zt_data_source {

// The two broadcast streams of a scale: connection events (a map with
// "status" and "message") and the raw reading texts.
class ScaleEventStreams : public QObject {
    Q_OBJECT
signals:
    void connectionEvent(const QVariantMap& event);
    void reading(const QString& text);
};

// A connection to one kind of scale.
class ScaleAdapter {
public:
    virtual ~ScaleAdapter() = default;
    virtual QCoro::Task<void> connect(zt_core::WeighingScale scale) = 0;
    virtual QCoro::Task<void> disconnect() = 0;
    virtual ScaleEventStreams& streams() = 0;
};

// The scales saved from the scale settings.
class WeighingScaleRepository {
public:
    virtual ~WeighingScaleRepository() = default;
    // The default first, then by display and system name.
    virtual QCoro::Task<std::vector<zt_core::WeighingScale>> getSavedScales() = 0;
    // Saved as the default when it is marked so (the old default cleared).
    virtual QCoro::Task<void> saveScale(zt_core::WeighingScale scale) = 0;
    virtual QCoro::Task<void> setDefaultScale(QString scaleId) = 0;
    virtual QCoro::Task<int> deleteScale(QString scaleId) = 0;
};

// The scale session of the till: what is connected and its state.
struct ScaleSessionState {
    // "disconnected", "connecting", "connected", "reconnecting" or "failed".
    QString status = QStringLiteral("disconnected");
    std::optional<zt_core::WeighingScale> scale;
    QString message;
};

class WeighingScaleSessionRepository {
public:
    virtual ~WeighingScaleSessionRepository() = default;
    virtual QCoro::Task<void> connectToScale(zt_core::WeighingScale scale) = 0;
    virtual QCoro::Task<void> disconnect() = 0;
    virtual ScaleSessionState currentState() const = 0;
};

}  // namespace zt_data_source
