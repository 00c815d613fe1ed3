/*
 * Reads single values from a parsed asset, throwing ConfigError where a type or colour does not
 * fit. The readers build on each other: textOr uses optionalText, which uses requiredText, and
 * both colour readers end in colorFromHex, so each rule stands in one place.
 */
#include "zt_core/config/config_error.h"

namespace zt_core::config_read {

namespace {

std::string keyText(std::string_view key) { return "\"" + std::string(key) + "\""; }

// Null means the key is absent. A key holding a JSON null gives a valid pointer, so the optional
// readers throw on it instead of treating it as missing.
const Json* find(const Json& map, std::string_view key) {
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &*it;
}

}  // namespace

const Json& requireObject(const Json& value, std::string_view what) {
    if (!value.is_object()) throw ConfigError(std::string(what) + " is not a JSON object");
    return value;
}

QString requiredText(const Json& map, std::string_view key) {
    const Json* v = find(map, key);
    if (!v) throw ConfigError("Missing required configuration key " + keyText(key));
    if (!v->is_string()) throw ConfigError("Configuration key " + keyText(key) + " must be a text");
    return QString::fromStdString(v->get<std::string>());
}

std::optional<QString> optionalText(const Json& map, std::string_view key) {
    if (!find(map, key)) return std::nullopt;
    return requiredText(map, key);
}

QString textOr(const Json& map, std::string_view key, const QString& fallback) {
    return optionalText(map, key).value_or(fallback);
}

std::optional<qint64> optionalInteger(const Json& map, std::string_view key) {
    const Json* v = find(map, key);
    if (!v) return std::nullopt;
    // A number written as 3.0 is a floating-point value in JSON terms and is refused, as is "3".
    if (!v->is_number_integer()) throw ConfigError("Configuration key " + keyText(key) + " must be an integer");
    return v->get<qint64>();
}

bool truthValue(const Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) return value.get<double>() != 0;
    if (value.is_string()) {
        const QString t = QString::fromStdString(value.get<std::string>()).trimmed().toLower();
        return t == "true" || t == "1" || t == "yes";
    }
    return false;
}

ArgbColor colorFromHex(const QString& text) {
    // Must precede the digit check below, which reads up to the seventh character.
    if (text.size() < 7) throw ConfigError("Colour \"" + text.toStdString() + "\" is not of the form #RRGGBB");
    bool ok = false;
    const uint rgb = text.mid(1, 6).toUInt(&ok, 16);
    // toUInt accepts a sign or blanks; a colour has exactly six hex digits.
    const bool allHex = std::all_of(text.begin() + 1, text.begin() + 7, [](QChar c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
    if (!ok || !allHex) throw ConfigError("Colour \"" + text.toStdString() + "\" is not of the form #RRGGBB");
    // Sets the alpha byte to opaque: "#F68E1E" gives 0xF68E1E, then 0xFFF68E1E.
    return 0xFF000000u | rgb;
}

QString requiredColor(const Json& map, std::string_view key) {
    const QString text = requiredText(map, key);
    colorFromHex(text);
    return text;
}

QString colorOr(const Json& map, std::string_view key, const QString& fallback) {
    const QString text = textOr(map, key, fallback);
    // The fallback is checked too, and a bad colour in the asset throws rather than giving way to
    // it.
    colorFromHex(text);
    return text;
}

}  // namespace zt_core::config_read
