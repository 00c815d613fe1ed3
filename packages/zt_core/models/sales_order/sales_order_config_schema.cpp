/*
 * Reads the configuration schema level by level: services, their events, the actions of an event
 * and the fields of an action, each fromJson calling the one below. The name of an entry is its
 * key in the enclosing object, and it doubles as the label when none is given. Entries of the
 * wrong kind are skipped, so one of them does not cost the rest of the schema. Results are lists
 * of name and value pairs in the order the JSON object is iterated.
 */
#include "zt_core/models/sales_order/sales_order_config_schema.h"

#include "zt_core/json/map_parse.h"

namespace zt_core {

namespace {

// The fallback is used when optionalString yields no value.
QString soConfigText(const Json& json, std::string_view key, const QString& absent) {
    return MapParse::optionalString(json, key).value_or(absent);
}

QStringList soConfigTextForms(const Json& list) {
    QStringList out;
    // Elements need not be strings: the number 5 becomes the text "5".
    for (const Json& element : list) out << QString::fromStdString(jsonTextForm(element));
    return out;
}

// The entries of an object member whose values are objects, each built by
// `make(name, value)`; entries of another kind are skipped.
template <typename X, typename Make>
SoConfigEntries<X> soConfigObjectEntries(const std::optional<Json>& object, Make&& make) {
    SoConfigEntries<X> out;
    // A missing member gives an empty list, so an action without fields or an event without
    // actions is still kept.
    if (!object) return out;
    for (auto it = object->begin(); it != object->end(); ++it) {
        if (!it.value().is_object()) continue;
        const QString name = QString::fromStdString(it.key());
        // The name is used twice: as the pair's first half, for lookups, and by `make`, which can
        // take it as a default.
        out.emplace_back(name, make(name, it.value()));
    }
    return out;
}

}  // namespace

SoConfigFieldSchema SoConfigFieldSchema::fromJson(const QString& name, const Json& json) {
    SoConfigFieldSchema field;
    // The key is the name in the enclosing object; a "key" member in the JSON does not replace it.
    field.key = name;
    (void)MapParse::optionalString(json, "key");
    field.type = soConfigText(json, "type", QStringLiteral("string"));
    field.label = soConfigText(json, "label", name);
    field.description = soConfigText(json, "description", {});
    // The default stays raw JSON because its type depends on the field; without one, defaultValue
    // is left as constructed.
    if (const Json* value = MapParse::lookup(json, "default")) field.defaultValue = *value;
    // A "values" that is not an array is ignored, and the field then lists no choices.
    if (const Json* values = MapParse::lookup(json, "values"); values && values->is_array()) {
        field.values = soConfigTextForms(*values);
    }
    field.placeholder = MapParse::optionalString(json, "placeholder");
    return field;
}

SoConfigActionSchema SoConfigActionSchema::fromJson(const QString& name, const Json& json) {
    SoConfigActionSchema action;
    action.fields = soConfigObjectEntries<SoConfigFieldSchema>(MapParse::optionalObject(json, "fields"),
                                                               &SoConfigFieldSchema::fromJson);
    // The code falls back to the entry's name, so it can differ from the name the action is stored
    // under.
    action.actionCode = soConfigText(json, "actionCode", name);
    action.ruleType = MapParse::optionalString(json, "ruleType");
    action.label = soConfigText(json, "label", name);
    action.description = soConfigText(json, "description", {});
    return action;
}

SoConfigEventSchema SoConfigEventSchema::fromJson(const QString& eventCode, const Json& json) {
    SoConfigEventSchema event;
    event.key = eventCode;
    event.actions = soConfigObjectEntries<SoConfigActionSchema>(MapParse::optionalObject(json, "actions"),
                                                                &SoConfigActionSchema::fromJson);
    event.label = soConfigText(json, "label", eventCode);
    event.description = soConfigText(json, "description", {});
    // Without "scopes" the list stays empty, which looks the same as an empty list in the JSON.
    if (const std::optional<Json> scopes = MapParse::optionalRawList(json, "scopes")) {
        event.scopes = soConfigTextForms(*scopes);
    }
    return event;
}

// `json` must be an object, since key() below works on object members only; SalesOrderConfigSchema
// checks this before calling.
SoConfigServiceSchema SoConfigServiceSchema::fromJson(const Json& json) {
    SoConfigServiceSchema service;
    for (auto it = json.begin(); it != json.end(); ++it) {
        // Events sit beside the service's other members, and an "actions" member marks them out.
        // In {"label": "x", "CREATE": {"actions": {}}} only CREATE becomes an event.
        if (!it.value().is_object() || !it.value().contains("actions")) continue;
        const QString code = QString::fromStdString(it.key());
        service.events.emplace_back(code, SoConfigEventSchema::fromJson(code, it.value()));
    }
    return service;
}

SalesOrderConfigSchema SalesOrderConfigSchema::fromJson(const Json& json) {
    SalesOrderConfigSchema schema;
    // Only these two services are read, in this order and not that of the JSON. One that is
    // missing or not an object gets no entry, so a lookup has to allow for its absence.
    for (const char* code : {"SALES_ORDER", "SALES_QUOTATION"}) {
        const Json* entry = MapParse::lookup(json, code);
        if (!entry || !entry->is_object()) continue;
        schema.services.emplace_back(QString::fromLatin1(code), SoConfigServiceSchema::fromJson(*entry));
    }
    return schema;
}

}  // namespace zt_core
