#pragma once

// The sales-order configuration schema: for each service its events, their
// actions and the fields of each action with label, description, type and
// default. Shipped as an asset; the configuration engine takes its defaults
// from it and the settings' viewer its labels and types.

#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "zt_core/json/json.h"

namespace zt_core {

// Entries by name in the order of the schema document.
template <typename X>
using SoConfigEntries = std::vector<std::pair<QString, X>>;

// The entry of that exact name, or none.
template <typename X>
const X* soConfigEntry(const SoConfigEntries<X>& entries, const QString& name) {
    for (const auto& [entryName, entry] : entries) {
        if (entryName == name) return &entry;
    }
    return nullptr;
}

// A member that has to be a text, an object or a list and holds another kind
// of value fails the read (JsonReadError); a null member counts as absent.
struct SoConfigFieldSchema {
    QString key;
    QString type = QStringLiteral("string");
    QString label;
    QString description;
    std::optional<Json> defaultValue;
    std::optional<QStringList> values;
    std::optional<QString> placeholder;

    // `key` is the entry's name; "type" absent gives "string", "label" the key.
    static SoConfigFieldSchema fromJson(const QString& name, const Json& json);

    bool isList() const { return type.startsWith(QLatin1String("array")); }
    bool isBoolean() const { return type == QLatin1String("boolean"); }
};

struct SoConfigActionSchema {
    QString actionCode;
    std::optional<QString> ruleType;
    QString label;
    QString description;
    SoConfigEntries<SoConfigFieldSchema> fields;

    // "actionCode" and "label" absent give the entry's name.
    static SoConfigActionSchema fromJson(const QString& name, const Json& json);

    const SoConfigFieldSchema* field(const QString& key) const { return soConfigEntry(fields, key); }
};

struct SoConfigEventSchema {
    QString key;
    QString label;
    QString description;
    // By entry name, which may differ from the action's own "actionCode".
    SoConfigEntries<SoConfigActionSchema> actions;
    QStringList scopes;

    static SoConfigEventSchema fromJson(const QString& eventCode, const Json& json);

    const SoConfigActionSchema* action(const QString& code) const { return soConfigEntry(actions, code); }
};

struct SoConfigServiceSchema {
    // Only entries that are objects holding "actions" are events.
    SoConfigEntries<SoConfigEventSchema> events;

    static SoConfigServiceSchema fromJson(const Json& json);

    const SoConfigEventSchema* event(const QString& code) const { return soConfigEntry(events, code); }
};

struct SalesOrderConfigSchema {
    // "SALES_ORDER" and "SALES_QUOTATION", in that order, when the document
    // holds them as objects; other top-level entries are ignored.
    SoConfigEntries<SoConfigServiceSchema> services;

    static SalesOrderConfigSchema fromJson(const Json& json);

    const SoConfigServiceSchema* service(const QString& code) const { return soConfigEntry(services, code); }
};

}  // namespace zt_core
