#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "zt_core/models/catalogue/industry.h"
#include "zt_sync/download/sync_use_case.h"

namespace zt_core {
class AppPreference;
class ServiceLocator;
}

namespace zt_sync {

using SyncSteps = std::vector<std::shared_ptr<SyncUseCase>>;

// Drops the steps whose store setting is off. The settings are the store
// flags the settings step stores in the preferences, read at each call.
class SyncSettingHelper {
public:
    explicit SyncSettingHelper(std::shared_ptr<zt_core::AppPreference> preferences)
        : preferences_(std::move(preferences)) {}

    // The steps that may run, in order. A gated step without a setting name
    // fails the filter (std::logic_error naming the step).
    SyncSteps filterBySettings(const SyncSteps& steps) const;
    // On for the boolean true, the integer 1 and a text "true" or "1" in any
    // case; anything else, a missing value included, is off.
    bool checkForRequiredSetting(const QString& name) const;

private:
    std::shared_ptr<zt_core::AppPreference> preferences_;
};

// Which steps the master-data download runs, and in which order: by the
// application the configuration names, the store's industry and the store
// settings. Every list is built anew from the locator's step factories, the
// app configuration and the preferences as they are at the call.
class SyncManager {
public:
    explicit SyncManager(zt_core::ServiceLocator& locator) : locator_(locator) {}

    // The settings step alone.
    SyncSteps getBootstrapSyncUseCases() const;
    // The application's common list, then the industry's, filtered by the
    // store settings; steps are not deduplicated.
    SyncSteps getPostSettingsSyncUseCases(const zt_core::Industry& industry) const;
    // The bootstrap list followed by the post-settings list.
    SyncSteps getSyncUseCases(const zt_core::Industry& industry) const;

private:
    zt_core::ServiceLocator& locator_;
};

}  // namespace zt_sync
