/*
 * Seeds a default truth value without overriding a stored one: a stored false counts as set and
 * stays, while an integer 1 under the same key is logged and replaced.
 */
#include "zt_core/preference/app_preference.h"

#include "zt_logging/engine/log_engine.h"

namespace zt_core {

void AppPreference::seedBool(const QString& key, bool value) {
    const std::optional<PrefValue> stored = getDynamic(key);
    if (stored && std::holds_alternative<bool>(*stored)) return;
    if (stored) {
        zt_logging::LogEngine::instance().warning(
            QStringLiteral("Preference \"%1\" holds a value of another kind: set to its default").arg(key),
            QStringLiteral("SharedPrefImpl"));
    }
    putBool(key, value);
}

}  // namespace zt_core
