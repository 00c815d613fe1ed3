#pragma once

// The scale settings: the saved scales as the table holds them, what the
// last discovery of each kind found, and one message at a time for the page.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/usecases/devices/scale_use_cases.h"
#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/peripherals/weighing_scale.h"
#include "zt_data_source/repository/weighing_scale_repositories.h"

namespace rodi {

struct WeighingScaleSettingsState {
    std::vector<zt_core::WeighingScale> savedScales;  // default first, then display and system name
    std::vector<zt_data_source::ScaleDiscoveryResult> discoveredBluetoothScales;
    std::vector<zt_data_source::ScaleDiscoveryResult> discoveredUsbScales;
    bool isDiscoveringBluetooth = false;
    bool isDiscoveringUsb = false;
    std::optional<QString> message;  // shown once, then cleared

    struct Changes {
        std::optional<std::vector<zt_core::WeighingScale>> savedScales;
        std::optional<std::vector<zt_data_source::ScaleDiscoveryResult>> discoveredBluetoothScales;
        std::optional<std::vector<zt_data_source::ScaleDiscoveryResult>> discoveredUsbScales;
        std::optional<bool> isDiscoveringBluetooth;
        std::optional<bool> isDiscoveringUsb;
        std::optional<QString> message;
        bool clearMessage = false;  // wins over a message given
    };
    WeighingScaleSettingsState copyWith(const Changes& changes) const;
    bool isDiscovering() const { return isDiscoveringBluetooth || isDiscoveringUsb; }
};

class WeighingScaleSettingsCubit : public zt_core::Cubit<WeighingScaleSettingsState> {
    Q_OBJECT
public:
    // How long a Bluetooth scale stays connected in its pairing test.
    static constexpr int pairingHoldMs = 500;

    // The use cases are the locator's unless given; follows the saved scales
    // at once, so the page lists them without a discovery.
    explicit WeighingScaleSettingsCubit(std::shared_ptr<WeighingScaleUseCase> scales = nullptr,
                                        std::shared_ptr<WeighingScaleSessionUseCase> session = nullptr,
                                        QObject* parent = nullptr);

    // Follows the saved scales anew (an earlier subscription ends first).
    void watchSavedScales();
    // Both kinds at once; a kind that fails keeps its last list and says why
    // (Bluetooth's text first). A press while one runs does nothing.
    QCoro::Task<void> discoverScales();
    // A Bluetooth scale is connected, held a moment and disconnected first;
    // one that does not connect is not saved. `isCancelled` is asked once the
    // connect has answered: a cancelled save disconnects and says nothing.
    QCoro::Task<void> saveScale(zt_core::WeighingScale scale, std::function<bool()> isCancelled = {});
    QCoro::Task<void> removeScale(QString scaleId);
    QCoro::Task<void> setDefaultScale(QString scaleId);
    QCoro::Task<void> renameScale(QString scaleId, QString name);
    void clearMessage();
    // Stops following the saved scales.
    void close();

private:
    void say(QString message);
    QCoro::Task<void> report(QCoro::Task<zt_core::Resource<bool>> pending, QString success);

    std::shared_ptr<WeighingScaleUseCase> scales_;
    std::shared_ptr<WeighingScaleSessionUseCase> session_;
    ScaleSubscription savedWatch_;
};

}  // namespace rodi
