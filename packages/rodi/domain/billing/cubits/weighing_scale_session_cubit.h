#pragma once

// The live scale session as one weighing page sees it: the saved scales,
// which one is chosen ("-1" for none), the connection state and the latest
// reading. It follows the process-wide session while it lives and never
// disconnects on closing: the connection belongs to the session.

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/usecases/devices/scale_use_cases.h"
#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/peripherals/weighing_scale.h"
#include "zt_core/scan_payload/barcode_payload_parser.h"
#include "zt_data_source/repository/weighing_scale_repositories.h"

namespace rodi {

struct WeighingScaleSessionState {
private:
    struct KeepSelection {};

public:
    std::vector<zt_core::WeighingScale> savedScales;
    std::optional<QString> selectedScaleId;  // "-1": no scale
    zt_data_source::ScaleSessionState connectionState;
    std::optional<zt_core::WeightReading> latestReading;

    // Each field given replaces its value. Only the selection can go back to
    // none: pass std::nullopt for it; leaving it out keeps it.
    WeighingScaleSessionState copyWith(
        std::optional<std::vector<zt_core::WeighingScale>> scales = std::nullopt,
        std::variant<KeepSelection, std::optional<QString>> selection = KeepSelection{},
        std::optional<zt_data_source::ScaleSessionState> connection = std::nullopt,
        std::optional<zt_core::WeightReading> reading = std::nullopt) const;
};

class WeighingScaleSessionCubit : public zt_core::Cubit<WeighingScaleSessionState> {
    Q_OBJECT
public:
    // What the page shows when a session stream broke off: the reading it
    // had can no longer be trusted.
    static QString connectionLostMessage() { return QStringLiteral("Scale connection lost. Select the scale again."); }

    // The use cases are the locator's unless given. Follows, in this order,
    // the saved scales, the connection state and the readings; after every
    // list of saved scales the default one connects when nothing is chosen.
    explicit WeighingScaleSessionCubit(std::shared_ptr<WeighingScaleUseCase> scales = nullptr,
                                       std::shared_ptr<WeighingScaleSessionUseCase> session = nullptr,
                                       QObject* parent = nullptr);

    // A saved scale's id selects and connects it, anew when it is the
    // connected one (a failure is the status failed with its message); "-1"
    // selects no scale and "" clears the choice, both disconnecting. An id no
    // saved scale has is ignored: no state, the connection untouched. A
    // session stream that broke off is followed again first.
    QCoro::Task<void> selectScale(QString id);
    // With saved scales and nothing chosen, the first default one is chosen
    // and connected; a choice of any kind ("-1" too) stops this for good.
    QCoro::Task<void> reconnectDefaultScaleIfNeeded();
    // Stops following; the scale stays connected for the next page.
    void close();

private:
    void followSavedScales();
    void followConnection();
    void followReadings();
    // A session stream ended with an error: the reading is no weight any more.
    void onSessionStreamLost();
    void followAgainWhereEnded();
    QCoro::Task<void> connect(zt_core::WeighingScale scale);

    std::shared_ptr<WeighingScaleUseCase> scales_;
    std::shared_ptr<WeighingScaleSessionUseCase> session_;
    ScaleSubscription savedWatch_;
    ScaleSubscription connectionWatch_;
    ScaleSubscription readingsWatch_;
    bool connectionEnded_ = false;
    bool readingsEnded_ = false;
    bool closed_ = false;
};

}  // namespace rodi
