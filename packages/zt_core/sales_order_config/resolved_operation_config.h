#pragma once

#include <memory>
#include <optional>

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "zt_core/json/json.h"
#include "zt_core/models/sales_order/sales_order_config_schema.h"

namespace zt_core {

// The answer to one configuration question (a service, an event, a scope):
// the merged configuration object (action code to an object of field
// values) and the event's schema entry, if the schema has one. A snapshot:
// later changes of the rows do not alter it.
//
// Every reader takes the field's value under the action when that action's
// entry is an object; a missing value, null or the empty text falls back to
// the schema's default ("0", false, [] or " " do not). None of them fails: a
// value of an unexpected kind gives the reader's neutral result.
class ResolvedOperationConfig {
public:
    ResolvedOperationConfig() = default;
    ResolvedOperationConfig(Json merged, std::shared_ptr<const SalesOrderConfigSchema> schema,
                            const SoConfigEventSchema* event);

    const Json& merged() const { return merged_; }
    // The event's schema entry, or null when the schema lacks the service or
    // the event.
    const SoConfigEventSchema* event() const { return event_; }

    // The value as merged, before the schema default; none for absent or null.
    std::optional<Json> rawValue(const QString& actionCode, const QString& fieldKey) const;
    // A flag is true; a number is true above 0; a text is true for "1" or
    // "true" in any case; anything else false.
    bool boolean(const QString& actionCode, const QString& fieldKey) const;
    // Under "VALIDATION_POLICY" whatever action also has the field. A real is
    // cut toward zero, a text read as an integer ("12.5" gives 0); else 0.
    qint64 integer(const QString& fieldKey) const;
    // As `integer` for any action, with none where that gives 0 for nothing usable.
    std::optional<qint64> integerOrNull(const QString& actionCode, const QString& fieldKey) const;
    // A number, or a text read as a real; else 0.
    double number(const QString& actionCode, const QString& fieldKey) const;
    // A text as it is; none the empty text; else the value's text form.
    QString string(const QString& actionCode, const QString& fieldKey) const;
    // A list as the text forms of its elements (null gives "null"); else empty.
    QStringList stringList(const QString& actionCode, const QString& fieldKey) const;

private:
    std::optional<Json> value(const QString& actionCode, const QString& fieldKey) const;

    Json merged_ = Json::object();
    std::shared_ptr<const SalesOrderConfigSchema> schema_;  // keeps event_ alive
    const SoConfigEventSchema* event_ = nullptr;
};

}  // namespace zt_core
