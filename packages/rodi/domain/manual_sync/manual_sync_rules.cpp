/*
 * Sorts sync steps into groups, searches them, and keeps the per-step status list of a run. The
 * search functions get their labels through a function the caller supplies, so the text searched
 * is the text shown. A run begins with startingSyncItems; itemsAfterProgress and itemsAfterError
 * then return changed copies, so the caller must store each result. Items and steps are matched by
 * position, so the step list passed with a progress record must be the one the items were built
 * from.
 */
#include "rodi/domain/manual_sync/manual_sync_rules.h"

#include <algorithm>

namespace rodi {

namespace {

QString syncSearchQuery(const QString& text) { return text.trimmed().toLower(); }

}  // namespace

// Built on the first call and kept for the program's life, so references to its rows stay valid.
// The uncategorized row must stay first, because syncGroupLookOf falls back to the front row.
const std::vector<SyncGroupLook>& syncGroupLooks() {
    using G = zt_sync::SyncGroupEnum;
    static const std::vector<SyncGroupLook> looks = {
        {G::uncategorized, "others", "Others", "master_data_sync"},
        {G::master, "master_data", "Master Data", "master_data_sync"},
        {G::discount, "discounts", "Discounts", "discount_sync"},
        {G::user, "employee", "Employee", "customer_sync"},
        {G::setting, "settings", "Settings", "settings_sync"},
        {G::customer, "fetch_customers", "Fetch Customers", "customer_sync"},
    };
    return looks;
}

const SyncGroupLook& syncGroupLookOf(int groupId) {
    const zt_sync::SyncGroupEnum group = zt_sync::syncGroupFromId(groupId);
    for (const SyncGroupLook& look : syncGroupLooks()) {
        if (look.group == group) return look;
    }
    return syncGroupLooks().front();
}

QString englishSyncGroupLabel(int groupId) { return QString::fromLatin1(syncGroupLookOf(groupId).englishLabel); }

// Steps keep their order inside a group. Group ids 2, 1, 2 give group 2 with the first and third
// step, then group 1 with the second.
SyncGroups groupSyncSteps(const zt_sync::SyncSteps& steps) {
    SyncGroups groups;
    for (const auto& step : steps) {
        const int id = step->groupId();
        auto it = std::find_if(groups.begin(), groups.end(), [id](const auto& group) { return group.first == id; });
        if (it == groups.end()) {
            groups.emplace_back(id, zt_sync::SyncSteps{step});
        } else {
            it->second.push_back(step);
        }
    }
    return groups;
}

// The whole name must match, case included; callers lower-case the name only for the text search
// that follows.
bool isSingleSearchableStep(const QString& displayName) {
    return displayName == u"LastOrder" || displayName == u"Device" || displayName == u"CounterUseCase";
}

SyncGroups filterSyncGroups(const SyncGroups& groups, const QString& searchText, const SyncGroupLabel& labelOf) {
    const QString query = syncSearchQuery(searchText);
    // Needed because a blank text trims down to an empty query, which here means no filter.
    if (query.isEmpty()) return groups;
    SyncGroups kept;
    for (const auto& group : groups) {
        bool keep = labelOf(group.first).toLower().contains(query);
        for (const auto& step : group.second) {
            const QString name = step->displayName();
            // One matching step keeps its whole group, with the steps that do not match.
            if (isSingleSearchableStep(name) && name.toLower().contains(query)) keep = true;
        }
        if (keep) kept.push_back(group);
    }
    return kept;
}

std::vector<ManualSyncSearchSuggestion> syncSearchSuggestions(const QString& text,
                                                              const std::optional<zt_sync::SyncSteps>& steps,
                                                              const SyncGroupLabel& labelOf) {
    std::vector<ManualSyncSearchSuggestion> suggestions;
    if (text.isEmpty() || !steps) return suggestions;
    const QString query = text.toLower();
    for (const auto& [id, groupSteps] : groupSyncSteps(*steps)) {
        const QString label = labelOf(id);
        if (label.toLower().contains(query)) suggestions.push_back({label, QStringLiteral("Sync Group"), groupSteps});
    }
    // Runs over the flat list after the groups, so a step can be offered twice: inside its group's
    // hit and as a hit of its own.
    for (const auto& step : *steps) {
        const QString name = step->displayName();
        if (isSingleSearchableStep(name) && name.toLower().contains(query)) {
            suggestions.push_back({name, QStringLiteral("Individual Sync"), {step}});
        }
    }
    return suggestions;
}

SyncItemList startingSyncItems(const zt_sync::SyncSteps& steps) {
    SyncItemList items;
    items.reserve(steps.size());
    for (const auto& step : steps) items.push_back({step->displayName(), SyncItemState::pending, std::nullopt});
    // The check is needed because front() on an empty list is undefined.
    if (!items.empty()) items.front().state = SyncItemState::syncing;
    return items;
}

SyncItemList itemsAfterProgress(const SyncItemList& items, const zt_sync::SyncSteps& steps,
                                const zt_sync::SyncInformation& information) {
    // A page record without a step name falls back to the message too. The key is trimmed and
    // lower-cased to compare with the lower-cased display names.
    const QString key = (information.isSubProgress && information.stepName ? *information.stepName
                                                                           : information.message)
                            .trimmed()
                            .toLower();
    const auto found = std::find_if(steps.begin(), steps.end(),
                                    [&key](const auto& step) { return step->displayName().toLower() == key; });
    // Leaving here also keeps the loop below from running with a position past the last item,
    // which would mark every item completed.
    if (found == steps.end()) return items;
    const auto at = static_cast<std::size_t>(found - steps.begin());
    SyncItemList next = items;
    for (std::size_t i = 0; i < next.size(); ++i) {
        // Every state is worked out anew from the position, whatever it was before. With four
        // items and the match at index 2, items 0 and 1 are completed, 2 is syncing and 3 is
        // pending.
        next[i].state = i < at ? SyncItemState::completed : i == at ? SyncItemState::syncing : SyncItemState::pending;
    }
    return next;
}

SyncItemList itemsAfterError(const SyncItemList& items, const QString& message) {
    SyncItemList next = items;
    auto failing = std::find_if(next.begin(), next.end(),
                                [](const SyncItemStatus& item) { return item.state == SyncItemState::syncing; });
    if (failing == next.end()) {
        failing = std::find_if(next.begin(), next.end(),
                               [](const SyncItemStatus& item) { return item.state == SyncItemState::pending; });
    }
    // When no item is syncing or pending, the list goes back unchanged and the message is not
    // recorded.
    if (failing != next.end()) *failing = failing->copyWith(SyncItemState::failed, message);
    return next;
}

QString completedSyncSubject(const QString& lastMessage, const std::optional<SyncGroups>& groups,
                             const SyncGroupLabel& labelOf) {
    // An empty message must stop here: every name contains the empty text, so the first step's
    // group would be taken as the match.
    if (lastMessage.isEmpty() || !groups) return lastMessage;
    const QString message = lastMessage.toLower();
    for (const auto& [id, steps] : *groups) {
        for (const auto& step : steps) {
            if (step->displayName().toLower().contains(message)) return labelOf(id);
        }
    }
    return lastMessage;
}

// Rounds to a whole number, so 41.6 gives "42%".
QString syncPercentText(double percent) { return QString::number(percent, 'f', 0) + QLatin1Char('%'); }

}  // namespace rodi
