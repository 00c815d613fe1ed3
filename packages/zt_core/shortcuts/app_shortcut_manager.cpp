/*
 * Holds the active bindings as defaults plus overrides and writes back only the differences.
 * Construction loads, applies and repairs the stored overrides; later edits pass a conflict check,
 * change the active list, save and then signal. A process-wide list of living managers lets code
 * without a manager find the newest one.
 */
#include "zt_core/shortcuts/app_shortcut_manager.h"

#include <vector>

namespace zt_core {

namespace {
// In the order they were made: when the newest goes, the one before it is
// current again.
std::vector<AppShortcutManager*>& aliveManagers() {
    static std::vector<AppShortcutManager*> managers;
    return managers;
}

// Walks the defaults, not the overrides, so the table's order is kept and a stored id that the
// table lacks is ignored. An override whose key LogicalKey does not know leaves the default in
// place.
QList<AppShortcut> applyOverrides(const QList<AppShortcut>& defaults,
                                  const std::map<QString, ShortcutOverride>& overrides) {
    QList<AppShortcut> active;
    active.reserve(defaults.size());
    for (const AppShortcut& d : defaults) {
        auto it = overrides.find(d.id);
        if (it != overrides.end() && LogicalKey::isKnown(it->second.keyId)) {
            active.append(d.copyWith(it->second.alt, it->second.keyId, it->second.shift));
        } else {
            active.append(d);
        }
    }
    return active;
}

// Overrides stored before resets were checked can give two shortcuts one
// combination, and the scope would only ever fire the first. Each such pair
// loses an override (the later shortcut's when both have one) until none is
// left; a default clashing with a default is the table's and stays.
bool repairCollisions(QList<AppShortcut>& active, const QList<AppShortcut>& defaults) {
    auto defaultOf = [&](const QString& id) -> const AppShortcut* {
        for (const AppShortcut& d : defaults) {
            if (d.id == id) return &d;
        }
        return nullptr;
    };
    // Judged by comparing with the default, so a shortcut already put back no longer counts as
    // overridden and cannot lose twice.
    auto overridden = [&](const AppShortcut& s) {
        const AppShortcut* d = defaultOf(s.id);
        return d && !d->sameCombination(s.key, s.shift, s.alt);
    };
    bool repaired = false;
    // Starts over after each repair, since a restored default can collide in turn. With defaults
    // A=c, B=d, C=g and stored A=d, B=g, B first clashes with C and returns to d; that clashes
    // with A, which returns to c. Each repair removes one override, so the loop ends.
    for (bool again = true; again;) {
        again = false;
        for (qsizetype i = 0; i < active.size() && !again; ++i) {
            for (qsizetype j = i + 1; j < active.size() && !again; ++j) {
                if (!active[i].sameCombination(active[j].key, active[j].shift, active[j].alt)) continue;
                const qsizetype loser = overridden(active[j]) ? j : (overridden(active[i]) ? i : -1);
                // Two clashing defaults have no override to remove; skipping them without setting
                // again keeps the loop from running forever.
                if (loser < 0) continue;
                // The lookup cannot be null here, because overridden() was true only after finding
                // this default.
                active[loser] = *defaultOf(active[loser].id);
                repaired = again = true;
            }
        }
    }
    return repaired;
}
}  // namespace

AppShortcutManager::AppShortcutManager(QList<AppShortcut> defaults, ShortcutRepository repository, QObject* parent)
    : QObject(parent), defaults_(std::move(defaults)), repository_(std::move(repository)) {
    active_ = applyOverrides(defaults_, repository_.load());
    // Saved only when something was repaired, so an ordinary start writes nothing.
    if (repairCollisions(active_, defaults_)) persist();
    aliveManagers().push_back(this);
}

// Erases by value, not from the back, so managers may be destroyed in any order.
AppShortcutManager::~AppShortcutManager() { std::erase(aliveManagers(), this); }

AppShortcutManager* AppShortcutManager::current() {
    const auto& managers = aliveManagers();
    return managers.empty() ? nullptr : managers.back();
}

std::optional<AppShortcut> AppShortcutManager::byId(const QString& id) const {
    for (const AppShortcut& s : active_) {
        if (s.id == id) return s;
    }
    return std::nullopt;
}

// The shortcut's own id is left out of the conflict check, so setting the combination it already
// has succeeds, saves and signals.
bool AppShortcutManager::update(const QString& id, quint64 key, bool shift, bool alt) {
    // Two shortcuts on one combination would leave the second unreachable.
    if (hasConflict(key, shift, alt, id)) return false;
    for (AppShortcut& s : active_) {
        if (s.id != id) continue;
        // copyWith takes alt first and shift last, unlike this method; both are bool, so a swap
        // would still compile.
        s = s.copyWith(alt, key, shift);
        persist();
        emit changed();
        return true;
    }
    return false;
}

// Example: after A moves from c to x and B takes c, resetting A is refused until B gives c up.
bool AppShortcutManager::resetOne(const QString& id) {
    auto def = std::find_if(defaults_.cbegin(), defaults_.cend(), [&](const AppShortcut& s) { return s.id == id; });
    if (def == defaults_.cend()) return false;
    // The default may have been given to another shortcut meanwhile.
    if (hasConflict(def->key, def->shift, def->alt, id)) return false;
    for (AppShortcut& s : active_) {
        if (s.id != id) continue;
        s = *def;
        persist();
        emit changed();
        return true;
    }
    return false;
}

// Needs no conflict check, because the whole table returns at once and no override is left to hold
// a default. The store is cleared instead of saved.
void AppShortcutManager::resetAll() {
    active_ = defaults_;
    repository_.clear();
    emit changed();
}

bool AppShortcutManager::hasConflict(quint64 key, bool shift, bool alt, const QString& exceptId) const {
    return std::any_of(active_.cbegin(), active_.cend(), [&](const AppShortcut& s) {
        return s.id != exceptId && s.sameCombination(key, shift, alt);
    });
}

void AppShortcutManager::persist() {
    std::map<QString, ShortcutOverride> overrides;
    for (const AppShortcut& s : active_) {
        auto def = std::find_if(defaults_.cbegin(), defaults_.cend(), [&](const AppShortcut& d) { return d.id == s.id; });
        // A binding equal to its default is left out, so moving a shortcut back by hand erases its
        // override just as a reset does.
        if (def != defaults_.cend() && def->sameCombination(s.key, s.shift, s.alt)) continue;
        overrides.emplace(s.id, ShortcutOverride{s.key, s.shift, s.alt});
    }
    repository_.save(overrides);
}

}  // namespace zt_core

namespace zt_core {

AppShortcut developerPageShortcut() {
    const QString id = QStringLiteral("open_developer_page");
    if (auto* manager = AppShortcutManager::current()) {
        // A manager whose table lacks this id also falls through to the fixed combination below.
        if (auto s = manager->byId(id)) return *s;
    }
    return AppShortcut{id, QStringLiteral("Developer Page"), static_cast<quint64>('0'), true, false};
}

}  // namespace zt_core

#include "moc_app_shortcut_manager.cpp"
