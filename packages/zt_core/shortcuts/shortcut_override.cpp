/*
 * Converts one re-binding to and from JSON. Input of the wrong shape throws JsonReadError, on
 * which ShortcutRepository::load gives up the whole stored set.
 */
#include "zt_core/shortcuts/shortcut_override.h"

#include "zt_core/json/map_parse.h"

namespace zt_core {

namespace {
bool flag(const Json& json, const char* key) {
    auto it = json.find(key);
    // Comes before the type check, since null is not a boolean and would otherwise throw.
    if (it == json.end() || it->is_null()) return false;
    if (!it->is_boolean()) throw JsonReadError(std::string("ShortcutOverride: ") + key + " is not a boolean");
    return it->get<bool>();
}
}  // namespace

ShortcutOverride ShortcutOverride::fromJson(const Json& json) {
    if (!json.is_object()) throw JsonReadError("ShortcutOverride: not an object");
    auto it = json.find("keyId");
    if (it == json.end() || !it->is_number_integer()) throw JsonReadError("ShortcutOverride: keyId is not an integer");
    // Aggregate initialisation follows the field order keyId, shift, alt; swapped flags would
    // still compile.
    return ShortcutOverride{it->get<quint64>(), flag(json, "shift"), flag(json, "alt")};
}

Json ShortcutOverride::toJson() const {
    Json json = Json::object();
    json["keyId"] = keyId;
    json["shift"] = shift;
    json["alt"] = alt;
    return json;
}

}  // namespace zt_core
