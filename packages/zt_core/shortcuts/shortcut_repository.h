#pragma once

#include <map>
#include <memory>

#include <QString>

#include "zt_core/shortcuts/shortcut_override.h"

namespace zt_core {

class AppPreference;

// The re-bindings in the preference store, as one JSON object of id to
// override under "zt_app_shortcut_overrides_v1".
class ShortcutRepository {
public:
    static constexpr const char* prefKey = "zt_app_shortcut_overrides_v1";

    explicit ShortcutRepository(std::shared_ptr<AppPreference> preferences) : prefs_(std::move(preferences)) {}

    // All or nothing: any unreadable part gives an empty map, so a corrupt
    // text never keeps the app from starting (the text stays until the next save).
    std::map<QString, ShortcutOverride> load() const;
    // An empty map removes the key.
    void save(const std::map<QString, ShortcutOverride>& overrides);
    void clear();

private:
    std::shared_ptr<AppPreference> prefs_;
};

}  // namespace zt_core
