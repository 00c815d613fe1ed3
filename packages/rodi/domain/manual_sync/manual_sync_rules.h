#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QString>

#include "zt_sync/download/sync_manager.h"
#include "zt_sync/download/sync_runners.h"

namespace rodi {

// What a step of a manual sync run is doing, in this order.
enum class SyncItemState { pending, syncing, completed, failed };

// One step of a run as the page and the details sheet list it.
struct SyncItemStatus {
    QString name;  // the step's display name
    SyncItemState state = SyncItemState::pending;
    std::optional<QString> errorMessage;

    // The same name with `next`, and `error` when one is given, else the old one.
    SyncItemStatus copyWith(SyncItemState next, std::optional<QString> error = std::nullopt) const {
        return {name, next, error ? error : errorMessage};
    }
    bool operator==(const SyncItemStatus&) const = default;
};
using SyncItemList = std::vector<SyncItemStatus>;

// A search hit: a whole group ("Sync Group") or one step ("Individual Sync").
struct ManualSyncSearchSuggestion {
    QString title;
    QString subtitle;
    zt_sync::SyncSteps steps;
};

// How the page shows one group: its catalogue key with its English text, and
// its picture in "assets/svg/".
struct SyncGroupLook {
    zt_sync::SyncGroupEnum group;
    const char* labelKey;
    const char* englishLabel;
    const char* icon;
};
// One row per group, in the groups' order.
const std::vector<SyncGroupLook>& syncGroupLooks();
// The look of a group id; an id no group has is "Others".
const SyncGroupLook& syncGroupLookOf(int groupId);

// The steps by group id, the groups in the order each id first occurs.
using SyncGroups = std::vector<std::pair<int, zt_sync::SyncSteps>>;
SyncGroups groupSyncSteps(const zt_sync::SyncSteps& steps);

// The group's label as the page shows it (the catalogue text of its key).
using SyncGroupLabel = std::function<QString(int groupId)>;
QString englishSyncGroupLabel(int groupId);

// "LastOrder", "Device" and "CounterUseCase": the only steps a search offers
// one by one.
bool isSingleSearchableStep(const QString& displayName);

// The groups the search text keeps: all for a blank text, else those whose
// label or whose single-searchable step contains it (any case).
SyncGroups filterSyncGroups(const SyncGroups& groups, const QString& searchText, const SyncGroupLabel& labelOf);
// The groups whose label contains the text, then the single-searchable steps
// that contain it; none for an empty text or steps not loaded yet.
std::vector<ManualSyncSearchSuggestion> syncSearchSuggestions(const QString& text,
                                                              const std::optional<zt_sync::SyncSteps>& steps,
                                                              const SyncGroupLabel& labelOf);

// One pending item per step, the first one syncing.
SyncItemList startingSyncItems(const zt_sync::SyncSteps& steps);
// The items after a progress record: the first step named by the record
// (its step name on a page record, else its message) is syncing, the ones
// before it completed, the ones after pending; a record that names no step
// changes nothing.
SyncItemList itemsAfterProgress(const SyncItemList& items, const zt_sync::SyncSteps& steps,
                                const zt_sync::SyncInformation& information);
// The items after an error: the first syncing item, else the first pending
// one, failed with the message.
SyncItemList itemsAfterError(const SyncItemList& items, const QString& message);

// What a completed run names: the label of the first group with a step whose
// display name equals or contains the last message; else the message.
QString completedSyncSubject(const QString& lastMessage, const std::optional<SyncGroups>& groups,
                             const SyncGroupLabel& labelOf);
// "42%": the percent without decimals.
QString syncPercentText(double percent);

}  // namespace rodi
