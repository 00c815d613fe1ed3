#pragma once

// The live scale session as one weighing page sees it: the saved scales,
// which one is chosen ("-1" for none), the connection state and the latest
// reading. It follows the process-wide session while it lives and never
// disconnects on closing: the connection belongs to the session.

#include <memory>
#include <optional>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/peripherals/weighing_scale.h"
#include "zt_core/scan_payload/barcode_payload_parser.h"
#include "zt_data_source/repository/weighing_scale_repositories.h"

namespace rodi {

struct WeighingScaleSessionState {
    std::vector<zt_core::WeighingScale> savedScales;
    std::optional<QString> selectedScaleId;  // "-1": no scale
    zt_data_source::ScaleSessionState connectionState;
    std::optional<zt_core::WeightReading> latestReading;
};

class WeighingScaleSessionCubit : public zt_core::Cubit<WeighingScaleSessionState> {
    Q_OBJECT
public:
    // The repositories are the locator's unless given. Starts following the
    // session and reads the saved scales: with scales and none selected, the
    // first default one is selected and connected.
    explicit WeighingScaleSessionCubit(std::shared_ptr<zt_data_source::WeighingScaleRepository> scales = nullptr,
                                       std::shared_ptr<zt_data_source::WeighingScaleSessionRepository> session = nullptr,
                                       QObject* parent = nullptr);

    // A saved scale's id selects and connects it, anew when it is the
    // connected one (a failure is the status failed with its message); "-1"
    // selects no scale and "" clears the choice, both disconnecting. An id no
    // saved scale has is ignored: no state, the connection untouched.
    QCoro::Task<void> selectScale(QString id);
    // With saved scales and nothing chosen, the first default one is chosen
    // and connected; a choice of any kind ("-1" too) stops this for good.
    QCoro::Task<void> reconnectDefaultScaleIfNeeded();
    // Stops following the session; the scale stays connected for the next page.
    void close();

private:
    QCoro::Task<void> loadSavedScales();
    QCoro::Task<void> connect(zt_core::WeighingScale scale);
    void publish(std::function<void(WeighingScaleSessionState&)> change);

    std::shared_ptr<zt_data_source::WeighingScaleRepository> scales_;
    std::shared_ptr<zt_data_source::WeighingScaleSessionRepository> session_;
    QMetaObject::Connection watchingState_;
    QMetaObject::Connection watchingReadings_;
};

}  // namespace rodi
