/*
 * Covers three layers of sales order configuration: single rows, the download reply that wraps
 * them with its request body, and the schema document that describes services, events, actions and
 * fields. Rows turn odd scalars into defaults but reject a configJson of the wrong shape. The
 * schema reader skips entries that don't look like schema nodes, yet throws when a recognised node
 * holds a wrongly typed property. Expected JSON is compared as text, so key order matters as well
 * as values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zt_core/models/sales_order/sales_order_config_response.h"
#include "zt_core/models/sales_order/sales_order_config_schema.h"
#include "zt_testing/json_keys.h"

using namespace zt_core;

TEST(SalesOrderConfigRecords, RowReadingRules) {
    struct FlagCase {
        Json value;
        bool active;
    };
    // A flag is set by true, the integer 1, or the exact texts "1" and "true". Case matters, so
    // "TRUE" is off, and so does the number's kind, so 1.0 is off too.
    for (const FlagCase& c : std::vector<FlagCase>{{true, true}, {1, true}, {"1", true}, {"true", true},
                                                   {"TRUE", false}, {false, false}, {0, false}, {nullptr, false},
                                                   {1.0, false}}) {
        EXPECT_EQ(SalesOrderConfigDTO::fromJson(Json{{"isActive", c.value}}).isActive, c.active) << c.value.dump();
    }
    struct IntCase {
        Json value;
        qint64 read;
    };
    // Integers and integer text are read, and -3 shows that negatives pass through. The real 5.0
    // gives -1 although its value is whole, the same result as for unreadable text or null.
    for (const IntCase& c : std::vector<IntCase>{{5, 5}, {"5", 5}, {5.0, -1}, {"x", -1}, {nullptr, -1}, {-3, -3}}) {
        EXPECT_EQ(SalesOrderConfigDTO::fromJson(Json{{"priority", c.value}}).priority, c.read) << c.value.dump();
    }
    const SalesOrderConfigDTO empty = SalesOrderConfigDTO::fromJson(Json::object());
    EXPECT_EQ(empty.locationID, -1);
    EXPECT_EQ(empty.configJson.dump(), "{}");
    // Null counts as absent for configJson, so both give an empty object and callers can look up
    // keys without a null check.
    EXPECT_EQ(SalesOrderConfigDTO::fromJson(Json{{"configJson", nullptr}}).configJson.dump(), "{}");
    // The nested configuration must be a real JSON object; text that merely contains an encoded
    // object is not parsed a second time but fails.
    EXPECT_THROW(SalesOrderConfigDTO::fromJson(Json{{"configJson", R"({"PERMISSION":{}})"}}), JsonReadError);
    EXPECT_THROW(SalesOrderConfigDTO::fromJson(Json{{"configJson", Json::array()}}), JsonReadError);

    const char* row = R"({"configID":9,"configKey":"so.gen","serviceCode":"SALES_ORDER","eventCode":"GENERATION",)"
                      R"("sourceType":"ALL","sourceID":-1,"locationType":"STORE","locationID":12,)"
                      R"("classificationType":"ALL","classificationID":-1,"priority":5,"inheritanceStrategy":"MERGE",)"
                      R"("configJson":{"PERMISSION":{"allowed":false,"customerTypes":["COMPANY"]}},"isActive":true})";
    // The row lists its keys in the order toJson writes them, so reading and writing it back must
    // give identical text. Reordering the output keys would break this comparison.
    EXPECT_EQ(SalesOrderConfigDTO::fromJson(Json::parse(row)).toJson().dump(), row);
    // An empty record still writes its full set of 14 keys, defaults included.
    EXPECT_EQ(zt_testing::keysOf(empty.toJson()).size(), 14u);
}

TEST(SalesOrderConfigRecords, DownloadReplyAndBody) {
    const SalesOrderConfigResponse reply = SalesOrderConfigResponse::fromJson(Json::parse(
        R"({"status":true,"data":{"rows":[{"configID":1},{"configID":2,"isActive":1}],"total":"2"}})"));
    ASSERT_EQ(reply.rows().size(), 2u);
    EXPECT_EQ(reply.rows()[1].configID, 2);
    EXPECT_TRUE(reply.rows()[1].isActive);
    // The total was sent as the text "2" and is read as a number.
    EXPECT_EQ(reply.data.total, 2);

    struct Case {
        const char* body;
        const char* message;  // part of the failure's text, or null for none
    };
    // The message column names the key that the error text must mention, so a failure has to point
    // at the offending part. Missing or null data is reported as missing rows, while data of the
    // wrong type is reported as data itself. The last row reads without failing although its
    // status is not a flag and a stray total sits outside data.
    const Case cases[] = {
        {R"({})", "rows"},
        {R"({"data":null})", "rows"},
        {R"({"data":{"rows":null}})", "rows"},
        {R"({"data":[]})", "data"},
        {R"({"data":{"rows":{}}})", "rows"},
        {R"({"data":{"rows":[1]}})", "rows"},
        {R"({"data":{"rows":[{"configJson":"{}"}]}})", "configJson"},
        {R"({"data":{"rows":[]},"status":"nonsense","total":[1]})", nullptr},
    };
    for (const Case& c : cases) {
        try {
            (void)SalesOrderConfigResponse::fromJson(Json::parse(c.body));
            // Reached when nothing was thrown, which is right just for the row whose message is
            // null.
            EXPECT_EQ(c.message, nullptr) << c.body;
        } catch (const JsonReadError& e) {
            // Stops here when a row that should read has thrown, because the search below would
            // otherwise be given a null pointer.
            ASSERT_NE(c.message, nullptr) << c.body << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // A default request asks for everything: text filters are "ALL" and ID filters are -1.
    EXPECT_EQ(GetSoConfigsRequest{}.toJson().dump(),
              R"({"serviceCode":"ALL","eventCode":"ALL","sourceType":"ALL","sourceID":-1,"locationType":"ALL",)"
              R"("locationID":-1,"classificationType":"ALL","classificationID":-1})");
}

TEST(SalesOrderConfigRecords, SchemaDocumentRules) {
    // The document mixes valid nodes with junk at every level, so that one parse shows what is
    // kept, what is skipped and which values fall back to the entry's own name.
    const SalesOrderConfigSchema schema = SalesOrderConfigSchema::fromJson(Json::parse(R"({
        "PROFORMA": {"GENERATION": {"actions": {}}},
        "SALES_QUOTATION": {"VALIDITY": {"actions": null}},
        "SALES_ORDER": {
            "label": "Sales order",
            "NOTES": {"label": "no actions here"},
            "LIST": [1],
            "GENERATION": {
                "scopes": ["ALL", 5],
                "actions": {
                    "junk": 3,
                    "PERMISSION": {"ruleType": "PERMISSION", "fields": {
                        "allowed": {"type": "boolean", "default": false, "values": "x"},
                        "customerTypes": {"type": "array<string>", "label": "Types", "default": [],
                                          "values": ["A", 1], "placeholder": "pick"},
                        "note": {"key": "ignored", "default": null},
                        "bad": 4
                    }},
                    "LIMITS": {"actionCode": "VALIDATION_POLICY", "label": "Limits", "description": "d"}
                }
            }
        }})"));
    ASSERT_EQ(schema.services.size(), 2u);
    EXPECT_EQ(schema.services[0].first, "SALES_ORDER");  // the fixed order, not the document's
    EXPECT_EQ(schema.service("PROFORMA"), nullptr);
    // "actions": null is enough to make VALIDITY an event, with no actions in it.
    const SoConfigEventSchema* validity = schema.service("SALES_QUOTATION")->event("VALIDITY");
    ASSERT_NE(validity, nullptr);
    EXPECT_TRUE(validity->actions.empty());
    EXPECT_EQ(validity->label, "VALIDITY");

    const SoConfigServiceSchema* orders = schema.service("SALES_ORDER");
    // Of the four entries under SALES_ORDER one is an event: the label is text, NOTES has no
    // actions key and LIST is an array, and all three are skipped without an error.
    ASSERT_EQ(orders->events.size(), 1u);
    EXPECT_EQ(orders->event("NOTES"), nullptr);
    const SoConfigEventSchema* generation = orders->event("GENERATION");
    // Scope elements that are not text are converted, so the number 5 becomes "5".
    EXPECT_EQ(generation->scopes, (QStringList{"ALL", "5"}));
    ASSERT_EQ(generation->actions.size(), 2u);
    const SoConfigActionSchema* permission = generation->action("PERMISSION");
    // No actionCode is given, so the entry name serves as the code, and as the label too.
    EXPECT_EQ(permission->actionCode, "PERMISSION");
    EXPECT_EQ(permission->label, "PERMISSION");
    EXPECT_EQ(permission->ruleType, std::optional<QString>("PERMISSION"));
    // The field "bad" holds a number instead of an object and is left out.
    ASSERT_EQ(permission->fields.size(), 3u);
    const SoConfigFieldSchema* allowed = permission->field("allowed");
    EXPECT_TRUE(allowed->isBoolean());
    // A default of false must stay distinct from having no default, so it is checked for presence
    // before its value.
    ASSERT_TRUE(allowed->defaultValue.has_value());
    EXPECT_EQ(allowed->defaultValue->dump(), "false");
    // "values" holds text rather than a list, which leaves it unset instead of failing.
    EXPECT_FALSE(allowed->values.has_value());
    EXPECT_EQ(allowed->label, "allowed");
    const SoConfigFieldSchema* types = permission->field("customerTypes");
    EXPECT_TRUE(types->isList());
    EXPECT_EQ(types->values, std::optional<QStringList>(QStringList{"A", "1"}));
    EXPECT_EQ(types->placeholder, std::optional<QString>("pick"));
    const SoConfigFieldSchema* note = permission->field("note");
    // The entry name wins over the "key" property inside the field. That property must still be
    // text, as a number there is rejected in the last list below.
    EXPECT_EQ(note->key, "note");
    EXPECT_EQ(note->type, "string");
    // A null default counts as none, and a field without a type is a "string".
    EXPECT_FALSE(note->defaultValue.has_value());
    // The entry name finds the action; its own code is what the viewer asks under.
    EXPECT_EQ(generation->action("VALIDATION_POLICY"), nullptr);
    EXPECT_EQ(generation->action("LIMITS")->actionCode, "VALIDATION_POLICY");
    EXPECT_FALSE(generation->action("LIMITS")->ruleType.has_value());

    // Each document breaks one property of an otherwise recognised node: a label, key or type that
    // isn't text, or actions, scopes or fields of the wrong container type. These throw, where the
    // junk entries above were skipped.
    for (const char* bad : {
             R"({"SALES_ORDER":{"GENERATION":{"label":3,"actions":{}}}})",
             R"({"SALES_ORDER":{"GENERATION":{"actions":[]}}})",
             R"({"SALES_ORDER":{"GENERATION":{"actions":{},"scopes":"ALL"}}})",
             R"({"SALES_ORDER":{"GENERATION":{"actions":{"A":{"fields":[]}}}}})",
             R"({"SALES_ORDER":{"GENERATION":{"actions":{"A":{"label":1}}}}})",
             R"({"SALES_QUOTATION":{"GENERATION":{"actions":{"A":{"fields":{"f":{"label":1}}}}}}})",
             R"({"SALES_ORDER":{"GENERATION":{"actions":{"A":{"fields":{"f":{"key":1}}}}}}})",
             R"({"SALES_ORDER":{"GENERATION":{"actions":{"A":{"fields":{"f":{"type":true}}}}}}})",
         }) {
        EXPECT_THROW(SalesOrderConfigSchema::fromJson(Json::parse(bad)), JsonReadError) << bad;
    }
}
