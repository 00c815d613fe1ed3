#pragma once

#include "zt_core/json/json.h"

namespace zt_core {

// A stored re-binding of one action.
struct ShortcutOverride {
    quint64 keyId = 0;
    bool shift = false;
    bool alt = false;

    // "keyId" must be an integer (JsonReadError otherwise); "shift" and "alt"
    // absent or null read as false.
    static ShortcutOverride fromJson(const Json& json);
    Json toJson() const;

    bool operator==(const ShortcutOverride&) const = default;
};

}  // namespace zt_core
