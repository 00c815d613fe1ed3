#pragma once

// What the web-store overview shows: the web store's settings (id, online
// switch, link) and its figures for a range, each fetched on its own.

#include <memory>
#include <optional>

#include <QString>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/store/estore_records.h"

namespace rodi {

class EStoreUseCase;

// Each fetch keeps its own failure beside its own data, so the fetch that
// completes later never wipes the other's message: each card shows its own.
struct EStoreState {
    std::optional<zt_core::EStoreStatsData> stats;
    std::optional<zt_core::EStoreSettingData> settings;
    bool isStatsLoading = false;
    bool isSettingsLoading = false;
    std::optional<QString> statsError;
    std::optional<QString> settingsError;
};

class EStoreCubit : public zt_core::Cubit<EStoreState> {
    Q_OBJECT
public:
    // The use case defaults to the located one (none: each fetch fails with
    // its message).
    explicit EStoreCubit(std::shared_ptr<EStoreUseCase> useCase = {}, QObject* parent = nullptr);

    // Emits both loading, then starts the figures' and the settings' fetch at
    // once; each merges its answer into the state current when it arrives:
    // its data and no error of its own, or its error (its old data kept).
    void loadEStore(zt_core::EStoreSettingRequest settings, zt_core::EStoreStatsRequest stats);
    // The figures alone, for a newly picked range: statistics loading, then
    // the answer. Only the latest request's answer is taken, so a slow answer
    // of an earlier range cannot overwrite the figures of the range shown.
    void loadStats(zt_core::EStoreStatsRequest stats);

private:
    void fetchStats(zt_core::EStoreStatsRequest request);
    void fetchSettings(zt_core::EStoreSettingRequest request);

    std::shared_ptr<EStoreUseCase> useCase_;
    quint64 statsGeneration_ = 0;
};

}  // namespace rodi
