/*
 * Keeps the re-bindings as one JSON text under a single preference key. Reading and writing handle
 * the whole map at once, and load turns a failure into a logged warning and an empty map instead
 * of an exception.
 */
#include "zt_core/shortcuts/shortcut_repository.h"

#include "zt_core/json/json_parse.h"
#include "zt_core/json/map_parse.h"
#include "zt_core/preference/app_preference.h"
#include "zt_logging/engine/log_engine.h"

namespace zt_core {

std::map<QString, ShortcutOverride> ShortcutRepository::load() const {
    const QString key = QString::fromLatin1(prefKey);
    std::map<QString, ShortcutOverride> result;
    try {
        const std::optional<QString> text = prefs_->getString(key);
        // Nothing stored is an ordinary state, so it returns without a warning.
        if (!text || text->isEmpty()) return {};
        const Json json = parseJsonText(text->toStdString());
        if (json.is_discarded()) throw JsonReadError("The stored overrides are not JSON, or nest too deep");
        if (!json.is_object()) return {};
        for (const auto& [id, value] : json.items()) {
            result.emplace(QString::fromStdString(id), ShortcutOverride::fromJson(value));
        }
    } catch (const std::exception& e) {
        zt_logging::LogEngine::instance().warning(QStringLiteral("Stored shortcut overrides ignored"),
                                                  QStringLiteral("shortcuts"), zt_logging::LogContext::object(),
                                                  QString::fromUtf8(e.what()));
        // Drops the entries already read as well: if the first is good and the second has a text
        // as keyId, neither is returned.
        return {};
    }
    return result;
}

// Replaces the stored object instead of merging into it, so an id left out of the map loses its
// re-binding.
void ShortcutRepository::save(const std::map<QString, ShortcutOverride>& overrides) {
    if (overrides.empty()) {
        clear();
        return;
    }
    Json json = Json::object();
    for (const auto& [id, value] : overrides) json[id.toStdString()] = value.toJson();
    prefs_->putString(QString::fromLatin1(prefKey), QString::fromStdString(json.dump()));
}

void ShortcutRepository::clear() { prefs_->removeKey(QString::fromLatin1(prefKey)); }

}  // namespace zt_core
