/*
 * Reads typed settings out of a merged JSON configuration. The typed readers go through `value`,
 * which looks the field up with `rawValue` and turns to the event's schema default when the result
 * is missing or an empty text. Each reader then converts the JSON kinds it accepts and gives a
 * neutral result for the rest, so callers need no error handling.
 */
#include "zt_core/sales_order_config/resolved_operation_config.h"

#include <cmath>
#include <limits>
#include <utility>

#include "zt_core/json/map_parse.h"
#include "zt_core/utils/number_text.h"

namespace zt_core {

namespace {

// A JSON number cut toward zero, held within the 64-bit range.
qint64 configNumberAsInt(const Json& v) {
    // `is_number_integer` is also true for unsigned numbers, which must go to the branch below:
    // above the signed maximum they would wrap to negative values.
    if (v.is_number_integer() && !v.is_number_unsigned()) return v.get<std::int64_t>();
    if (v.is_number_unsigned()) {
        const std::uint64_t u = v.get<std::uint64_t>();
        return u > std::uint64_t(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max()
                                                                        : static_cast<qint64>(u);
    }
    const double d = std::trunc(v.get<double>());
    // NaN fails both range checks below, and casting it to an integer is undefined.
    if (std::isnan(d)) return 0;
    // As a double this literal rounds up to 2^63, the first value that no longer fits, hence `>=`.
    if (d >= 9223372036854775807.0) return std::numeric_limits<qint64>::max();
    if (d <= -9223372036854775808.0) return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(d);
}

// Booleans, lists and objects give none, as does a text that `parseIntegerText` cannot read.
std::optional<qint64> configIntOrNull(const std::optional<Json>& v) {
    if (!v) return std::nullopt;
    if (v->is_number()) return configNumberAsInt(*v);
    if (v->is_string()) return parseIntegerText(v->get_ref<const std::string&>());
    return std::nullopt;
}

}  // namespace

// `event` is a plain pointer, so it has to point into the object that `schema` owns.
ResolvedOperationConfig::ResolvedOperationConfig(Json merged, std::shared_ptr<const SalesOrderConfigSchema> schema,
                                                 const SoConfigEventSchema* event)
    : merged_(std::move(merged)), schema_(std::move(schema)), event_(event) {}

std::optional<Json> ResolvedOperationConfig::rawValue(const QString& actionCode, const QString& fieldKey) const {
    const Json* action = MapParse::lookup(merged_, actionCode.toStdString());
    if (!action || !action->is_object()) return std::nullopt;
    const Json* field = MapParse::lookup(*action, fieldKey.toStdString());
    if (!field) return std::nullopt;
    return *field;
}

std::optional<Json> ResolvedOperationConfig::value(const QString& actionCode, const QString& fieldKey) const {
    std::optional<Json> v = rawValue(actionCode, fieldKey);
    // Only the empty text counts as unset here; a stored 0 or false is returned and hides the
    // default.
    if (v && !(v->is_string() && v->get_ref<const std::string&>().empty())) return v;
    // The default sits under the action's entry name, not its "actionCode".
    const SoConfigActionSchema* action = event_ ? event_->action(actionCode) : nullptr;
    const SoConfigFieldSchema* field = action ? action->field(fieldKey) : nullptr;
    return field ? field->defaultValue : std::nullopt;
}

// Numbers and texts follow different rules: the number 2 is true, but the text "2" is false. Texts
// are not trimmed, so " true" is false as well.
bool ResolvedOperationConfig::boolean(const QString& actionCode, const QString& fieldKey) const {
    const std::optional<Json> v = value(actionCode, fieldKey);
    if (!v) return false;
    if (v->is_boolean()) return v->get<bool>();
    if (v->is_number()) return v->get<double>() > 0;
    if (v->is_string()) {
        const QString text = QString::fromStdString(v->get_ref<const std::string&>());
        return text == QLatin1String("1") || text.toLower() == QLatin1String("true");
    }
    return false;
}

qint64 ResolvedOperationConfig::integer(const QString& fieldKey) const {
    // A stored 0 and an unusable value look the same here; `integerOrNull` tells them apart.
    return configIntOrNull(value(QStringLiteral("VALIDATION_POLICY"), fieldKey)).value_or(0);
}

std::optional<qint64> ResolvedOperationConfig::integerOrNull(const QString& actionCode,
                                                             const QString& fieldKey) const {
    return configIntOrNull(value(actionCode, fieldKey));
}

double ResolvedOperationConfig::number(const QString& actionCode, const QString& fieldKey) const {
    const std::optional<Json> v = value(actionCode, fieldKey);
    if (!v) return 0;
    if (v->is_number()) return v->get<double>();
    // A text that does not parse as a finite number counts as 0.
    if (v->is_string()) return parseFiniteRealText(v->get_ref<const std::string&>()).value_or(0.0);
    return 0;
}

QString ResolvedOperationConfig::string(const QString& actionCode, const QString& fieldKey) const {
    const std::optional<Json> v = value(actionCode, fieldKey);
    if (!v) return {};
    return QString::fromStdString(jsonTextForm(*v));
}

QStringList ResolvedOperationConfig::stringList(const QString& actionCode, const QString& fieldKey) const {
    const std::optional<Json> v = value(actionCode, fieldKey);
    QStringList out;
    // A single text is not treated as a list of one; it gives the empty list.
    if (!v || !v->is_array()) return out;
    for (const Json& element : *v) out << QString::fromStdString(jsonTextForm(element));
    return out;
}

}  // namespace zt_core
