#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <QString>

#include "zt_core/json/json.h"

namespace zt_core {

// A configuration asset that the program cannot start with: a missing required
// key, a value of the wrong type, a bad colour, an unknown app or environment.
class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Strict readers of the configuration assets. Unlike the tolerant record
// readers, a present value of the wrong type is an error here: a typo in an
// asset must stop the start-up with a message that names the key.
// A colour as 0xAARRGGBB: configuration stays headless; a screen makes a
// QColor of it with QColor::fromRgba.
using ArgbColor = quint32;

namespace config_read {

const Json& requireObject(const Json& value, std::string_view what);
QString requiredText(const Json& map, std::string_view key);
std::optional<QString> optionalText(const Json& map, std::string_view key);
QString textOr(const Json& map, std::string_view key, const QString& fallback);
std::optional<qint64> optionalInteger(const Json& map, std::string_view key);
// A truth value: true, a number other than 0, or "true"/"1"/"yes" in any case
// with blanks around it.
bool truthValue(const Json& value);
// "#RRGGBB" (anything after the seventh character ignored) as an opaque colour.
ArgbColor colorFromHex(const QString& text);
// The text of a colour key, checked so that a bad colour fails at load time.
QString requiredColor(const Json& map, std::string_view key);
QString colorOr(const Json& map, std::string_view key, const QString& fallback);

}  // namespace config_read

}  // namespace zt_core
