/*
 * Drives SalesOrderConfigHelper through real questions, with stored rows coming from an in-memory
 * provider and the schema from a text held in the test. A question picks the rows that fit its
 * service, event and scope, merges their settings by priority and falls back to schema defaults
 * when a field is read. The helper keeps both the rows and the schema between questions, so a test
 * that changes rows on a live engine has to call invalidate() before it sees them. The table tests
 * build a new engine for each case for the same reason. The last test swaps the test schema for
 * the one the loader finds by default.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <QSet>

#include "zt_core/config/config_error.h"
#include "zt_core/sales_order_config/sales_order_config_helper.h"
#include "zt_testing/test_support.h"

using namespace zt_core;
using zt_testing::await;

namespace {

// Test provider whose rows can be swapped and whose failure can be switched on between questions.
// The read counter is what lets the caching tests tell a fresh read from a cached one.
class ConfigRowsInMemory : public SalesOrderConfigProvider {
public:
    std::vector<SalesOrderConfigDTO> rows;
    int reads = 0;
    bool failing = false;

    QCoro::Task<std::vector<SalesOrderConfigDTO>> getSalesOrderConfigs() override {
        // Counted before the failure check, so a read that throws still shows up in the total.
        ++reads;
        // Thrown inside the coroutine, so the exception travels in the task and reaches whoever
        // awaits it, not the place where the task was created.
        if (failing) throw std::runtime_error("database is gone");
        // Hands out a copy, so the member keeps its rows and a second read after invalidate()
        // finds them again.
        co_return std::vector<SalesOrderConfigDTO>(rows);
    }
};

// A row of SALES_ORDER unless told otherwise, chain-wide, active.
SalesOrderConfigDTO configRow(const char* configJson, qint64 priority = 0, const char* event = "GENERATION",
                              const char* service = "SALES_ORDER") {
    // The settings are set apart from fromJson, as an already parsed value. This lets tests put
    // shapes there that are not objects, such as a list or a bare text at an action.
    SalesOrderConfigDTO row = SalesOrderConfigDTO::fromJson(
        Json{{"serviceCode", service}, {"eventCode", event}, {"sourceType", "ALL"}, {"locationType", "ALL"},
             {"classificationType", "ALL"}, {"priority", priority}, {"isActive", true}});
    row.configJson = Json::parse(configJson);
    return row;
}

// Narrows source and location only; the classification stays "ALL" from configRow, so it does not
// influence the matching cases.
SalesOrderConfigDTO scopedRow(const char* configJson, const char* sourceType, qint64 sourceId,
                              const char* locationType, qint64 locationId) {
    SalesOrderConfigDTO row = configRow(configJson);
    row.sourceType = sourceType;
    row.sourceID = sourceId;
    row.locationType = locationType;
    row.locationID = locationId;
    return row;
}

// The traps are deliberate in effect: maxItemPerOrder exists under two actions with 7 and 99, so a
// read from the wrong action is visible, and "note" has a default but no type. GENERATION is the
// sole event, which makes a question for another event one without a schema entry.
const char* const kConfigTestSchema = R"({"SALES_ORDER":{"GENERATION":{"actions":{
    "PERMISSION":{"fields":{"allowed":{"type":"boolean","default":true},
                            "customerTypes":{"type":"array","default":["INDIVIDUAL"]}}},
    "VALIDATION_POLICY":{"fields":{"maxItemPerOrder":{"type":"integer","default":7},
                                   "note":{"default":"from schema"}}},
    "OTHER":{"fields":{"maxItemPerOrder":{"type":"integer","default":99}}}}}}})";

// Ties one helper to its provider and schema text. The schema reader captures this, so an engine
// must stay where it was built: a copy would share the helper, whose reader still counts and reads
// in the first object. The provider has to be declared before the helper, because the helper's
// initializer uses it.
struct ConfigEngine {
    std::shared_ptr<ConfigRowsInMemory> provider = std::make_shared<ConfigRowsInMemory>();
    int schemaReads = 0;
    std::string schemaText = kConfigTestSchema;
    std::shared_ptr<SalesOrderConfigHelper> helper = std::make_shared<SalesOrderConfigHelper>(
        provider, std::make_shared<SalesOrderConfigSchemaLoader>([this](const QString&) {
            // Runs when the loader asks for the text, not when the engine is built. A test may
            // therefore replace schemaText after construction, as long as it does so before the
            // first question.
            ++schemaReads;
            return std::optional<QByteArray>(QByteArray::fromStdString(schemaText));
        }));

    // Waits for the task and returns its result, or rethrows its exception, so tests can use
    // EXPECT_THROW directly on it. Without arguments it asks chain-wide for the generation event.
    ResolvedOperationConfig ask(const SalesOrderConfigScope& scope = {},
                                SalesOrderConfigEventCode event = SalesOrderConfigEventCode::generation) {
        return await(helper->forOperation("SALES_ORDER", event, scope));
    }
};

SalesOrderConfigScope storeScope(qint64 store) { return {"ALL", -1, "STORE", store, "ALL", -1}; }

}  // namespace

TEST(SalesOrderConfigEngine, EventCodesAndScopes) {
    EXPECT_EQ(enumKey(SalesOrderConfigEventCode::dispatchDelivery), "DISPATCH_DELIVERY");
    EXPECT_EQ(enumKey(SalesOrderConfigEventCode::returnsExchange), "RETURNS_EXCHANGE");
    EXPECT_EQ(enumKey(SalesOrderConfigEventCode::validity), "VALIDITY");

    const SalesOrderConfigScope chain;
    EXPECT_TRUE(chain.isChain());
    // The signature lists type and id for source, location and classification in that order, with
    // -1 as the id of an open dimension.
    EXPECT_EQ(chain.signature(), "ALL|-1|ALL|-1|ALL|-1");
    const SalesOrderConfigScope a("CHANNEL", 5, "STORE", 12, "ALL", -1);
    const SalesOrderConfigScope b("CHANNEL", 5, "STORE", 12, "ALL", -1);
    EXPECT_FALSE(a.isChain());
    EXPECT_EQ(a.signature(), "CHANNEL|5|STORE|12|ALL|-1");
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    // Three scopes go in and two remain, because a and b are equal. This needs qHash and
    // operator== to agree: equal scopes with different hashes could both stay in the set.
    EXPECT_EQ((QSet<SalesOrderConfigScope>{a, b, chain}).size(), 2);
    // A dimension is a wildcard by its type "ALL" or by its id -1.
    EXPECT_TRUE(SalesOrderConfigScope("STORE", -1, "ALL", 3, "X", -1).isChain());
    // One concrete dimension is enough to stop a scope from being chain-wide, here store 3.
    EXPECT_FALSE(SalesOrderConfigScope("ALL", -1, "STORE", 3, "ALL", -1).isChain());
}

// Checks the matching rule twice, once directly on the scope and once through a full question, so
// that the two paths cannot drift apart.
TEST(SalesOrderConfigEngine, ScopeMatchingTable) {
    struct Case {
        const char* what;
        SalesOrderConfigDTO row;
        SalesOrderConfigScope scope;
        bool applies;
    };
    // A row dimension with type "ALL" or id -1 fits any scope, but the reverse does not hold: a
    // row for store 12 does not apply to a chain-wide question, nor a row for channel 5 to a scope
    // that names no channel. Types are compared with their case, so "store" does not meet "STORE".
    const Case cases[] = {
        {"store 12 at store 12", scopedRow("{}", "ALL", -1, "STORE", 12), storeScope(12), true},
        {"store 12 at store 13", scopedRow("{}", "ALL", -1, "STORE", 12), storeScope(13), false},
        {"store 12 chain-wide", scopedRow("{}", "ALL", -1, "STORE", 12), {}, false},
        {"STORE/-1 at store 13", scopedRow("{}", "ALL", -1, "STORE", -1), storeScope(13), true},
        {"STORE/-1 chain-wide", scopedRow("{}", "ALL", -1, "STORE", -1), {}, true},
        {"ALL/12 at store 13", scopedRow("{}", "ALL", -1, "ALL", 12), storeScope(13), true},
        {"ALL/12 chain-wide", scopedRow("{}", "ALL", -1, "ALL", 12), {}, true},
        {"channel 5 with channel 5", scopedRow("{}", "CHANNEL", 5, "ALL", -1), {"CHANNEL", 5, "ALL", -1, "ALL", -1},
         true},
        {"channel 5 with channel 6", scopedRow("{}", "CHANNEL", 5, "ALL", -1), {"CHANNEL", 6, "ALL", -1, "ALL", -1},
         false},
        {"channel 5 without a channel", scopedRow("{}", "CHANNEL", 5, "ALL", -1), storeScope(12), false},
        {"type compared exactly", scopedRow("{}", "ALL", -1, "store", 12), storeScope(12), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.scope.matches(c.row), c.applies) << c.what;
        // The same through the engine: the row's value is seen only where it applies.
        ConfigEngine engine;
        // The case is const and its row carries empty settings, so a copy gets the value that
        // makes the match visible.
        SalesOrderConfigDTO row = c.row;
        row.configJson = Json::parse(R"({"PERMISSION":{"allowed":false}})");
        engine.provider->rows = {row};
        // The schema default for "allowed" is true, so a false can only come from the row. That is
        // why the expected value is the negation of applies.
        EXPECT_EQ(engine.ask(c.scope).boolean("PERMISSION", "allowed"), !c.applies) << c.what;
    }
}

// Rows merge from low to high priority, field by field, and a later value replaces an earlier one.
// Two fields are watched at once, because a row that sets one of them must leave the other as it
// was.
TEST(SalesOrderConfigEngine, MergeOrderTable) {
    struct Case {
        const char* what;
        std::vector<SalesOrderConfigDTO> rows;
        bool allowed;
        QStringList customerTypes;
    };
    // Priority 9 would make this row win over the default if the inactive flag were not respected.
    SalesOrderConfigDTO inactive = configRow(R"({"PERMISSION":{"allowed":false}})", 9);
    inactive.isActive = false;
    // In the 5 over 1 case, priority 1 merges first and gives allowed true with ["COMPANY"];
    // priority 5 then sets allowed to false and leaves the list. Stored order is the reverse of
    // merge order there, so the sort is really tested. In the case with -1, stored order would
    // give true, but -1 goes before 0 and the result is false. Something that is not an object at
    // an action wipes what was merged so far, and the defaults return.
    const Case cases[] = {
        {"no rows: the schema default", {}, true, {"INDIVIDUAL"}},
        {"priority 5 over 1, the list of 1 kept",
         {configRow(R"({"PERMISSION":{"allowed":false}})", 5),
          configRow(R"({"PERMISSION":{"allowed":true,"customerTypes":["COMPANY"]}})", 1)},
         false,
         {"COMPANY"}},
        {"equal priorities: the later stored wins",
         {configRow(R"({"PERMISSION":{"allowed":false}})", 3), configRow(R"({"PERMISSION":{"allowed":true}})", 3)},
         true,
         {"INDIVIDUAL"}},
        {"a row without priority merges first",
         {configRow(R"({"PERMISSION":{"allowed":false}})", 0), configRow(R"({"PERMISSION":{"allowed":true}})", -1)},
         false,
         {"INDIVIDUAL"}},
        {"an inactive row is ignored", {inactive}, true, {"INDIVIDUAL"}},
        {"another event's row is ignored", {configRow(R"({"PERMISSION":{"allowed":false}})", 0, "FULFILLMENT")},
         true,
         {"INDIVIDUAL"}},
        {"another service's row is ignored",
         {configRow(R"({"PERMISSION":{"allowed":false}})", 0, "GENERATION", "SALES_QUOTATION")},
         true,
         {"INDIVIDUAL"}},
        {"a later list at the action replaces the object: defaults again",
         {configRow(R"({"PERMISSION":{"allowed":false,"customerTypes":["COMPANY"]}})", 1),
          configRow(R"({"PERMISSION":[1]})", 2)},
         true,
         {"INDIVIDUAL"}},
        {"a later object after a list starts afresh",
         {configRow(R"({"PERMISSION":"off"})", 1), configRow(R"({"PERMISSION":{"allowed":false}})", 2)},
         false,
         {"INDIVIDUAL"}},
        {"an empty list is a value, not a fallback", {configRow(R"({"PERMISSION":{"customerTypes":[]}})")}, true, {}},
        {"a text list is no list and no fallback", {configRow(R"({"PERMISSION":{"customerTypes":"RETAIL"}})")}, true,
         {}},
    };
    for (const Case& c : cases) {
        // The helper caches its rows, so sharing one engine would answer later cases with the rows
        // of the first.
        ConfigEngine engine;
        engine.provider->rows = c.rows;
        const ResolvedOperationConfig config = engine.ask();
        EXPECT_EQ(config.boolean("PERMISSION", "allowed"), c.allowed) << c.what;
        EXPECT_EQ(config.stringList("PERMISSION", "customerTypes"), c.customerTypes) << c.what;
    }
}

TEST(SalesOrderConfigEngine, MergingCopiesAndNeverChangesTheRows) {
    ConfigEngine engine;
    // Both kinds of conflict are here: a list against a list, and the number 1 against an object
    // at "X".
    engine.provider->rows = {configRow(R"({"PERMISSION":{"allowed":true,"customerTypes":["A"]},"X":1})", 1),
                             configRow(R"({"PERMISSION":{"customerTypes":["B"]},"X":{"y":2}})", 2)};
    const ResolvedOperationConfig config = engine.ask();
    // Lists are replaced whole, not joined, so ["B"] stands alone, while "allowed" survives from
    // the first row. An object takes the place of the number without an error.
    EXPECT_EQ(config.merged().dump(), R"({"PERMISSION":{"allowed":true,"customerTypes":["B"]},"X":{"y":2}})");
    EXPECT_EQ(engine.provider->rows[0].configJson.dump(),
              R"({"PERMISSION":{"allowed":true,"customerTypes":["A"]},"X":1})");
    ASSERT_NE(config.event(), nullptr);
    EXPECT_EQ(config.event()->key, "GENERATION");
    // INVOICING is not in the test schema. The question still succeeds, but event() is null and
    // nothing is merged, so callers have to check the pointer before using it.
    EXPECT_EQ(engine.ask({}, SalesOrderConfigEventCode::invoicing).event(), nullptr);
    EXPECT_EQ(engine.ask({}, SalesOrderConfigEventCode::invoicing).merged().dump(), "{}");
}

// Settings that reach the helper without the depth-limited reader (another
// provider) are skipped, not copied into a stack overflow.
TEST(SalesOrderConfigEngine, SettingsNestedTooDeepAreSkippedNotCopied) {
    // Gives its rows away by move, since copying a value nested this deep would itself recurse
    // once per level. It can serve one read; after that its rows are moved from.
    class MovedOut : public SalesOrderConfigProvider {
    public:
        std::vector<SalesOrderConfigDTO> rows;
        QCoro::Task<std::vector<SalesOrderConfigDTO>> getSalesOrderConfigs() override { co_return std::move(rows); }
    };
    // Built from the inside out, with moves at both steps, so no level is copied along the way.
    // The result is 100000 objects, one inside the other, under the key "PERMISSION".
    Json deep = 1;
    for (int i = 0; i < 100000; ++i) {
        Json level = Json::object();
        level["PERMISSION"] = std::move(deep);
        deep = std::move(level);
    }
    auto provider = std::make_shared<MovedOut>();
    // The shallow row has priority 1 and the deep one 2, so the deep one would replace "allowed"
    // if it were merged. The expected result shows that skipping it leaves the other row in force.
    provider->rows.push_back(configRow(R"({"PERMISSION":{"allowed":false}})", 1));
    provider->rows.push_back(configRow("{}", 2));
    provider->rows.back().configJson = std::move(deep);
    // Built by hand because ConfigEngine is tied to the provider that copies its rows.
    SalesOrderConfigHelper helper(provider, std::make_shared<SalesOrderConfigSchemaLoader>([](const QString&) {
        return std::optional<QByteArray>(QByteArray(kConfigTestSchema));
    }));
    const ResolvedOperationConfig config =
        await(helper.forOperation("SALES_ORDER", SalesOrderConfigEventCode::generation, {}));
    EXPECT_EQ(config.merged().dump(), R"({"PERMISSION":{"allowed":false}})");
}

// Fixes how one stored value looks through each reader. Stored settings may hold numbers and flags
// as text, so the readers convert, and they do not agree on what counts as readable.
TEST(SalesOrderConfigEngine, ReadersTable) {
    struct Case {
        Json value;
        bool boolean;
        qint64 integer;
        std::optional<qint64> integerOrNull;
        double number;
        const char* string;
    };
    // Numbers count as true when above zero, so 0.5 is true and -1 is false. Integers are cut
    // toward zero (-12.5 gives -12) and held at the qint64 limit for 1e30. Text is stricter:
    // "12.5" is a number but no integer, and " 12 " is an integer but not true. A JSON true does
    // not turn into 1. Where integerOrNull has no value, integer gives 0.
    const std::vector<Case> cases = {
        {true, true, 0, std::nullopt, 0, "true"},
        {false, false, 0, std::nullopt, 0, "false"},
        {"TRUE", true, 0, std::nullopt, 0, "TRUE"},
        {"True", true, 0, std::nullopt, 0, "True"},
        {"1", true, 1, 1, 1, "1"},
        {"yes", false, 0, std::nullopt, 0, "yes"},
        {"0", false, 0, 0, 0, "0"},
        {" ", false, 0, std::nullopt, 0, " "},
        {0.5, true, 0, 0, 0.5, "0.5"},
        {-1, false, -1, -1, -1, "-1"},
        {12, true, 12, 12, 12, "12"},
        {12.5, true, 12, 12, 12.5, "12.5"},
        {-12.5, false, -12, -12, -12.5, "-12.5"},
        {"12.5", false, 0, std::nullopt, 12.5, "12.5"},
        {" 12 ", false, 12, 12, 12, " 12 "},
        {1e30, true, std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max(), 1e30, "1e+30"},
        {Json::array({1}), false, 0, std::nullopt, 0, "[1]"},
        {Json::object(), false, 0, std::nullopt, 0, "{}"},
    };
    for (const Case& c : cases) {
        ConfigEngine engine;
        SalesOrderConfigDTO row = configRow("{}");
        // The schema does not declare "f", so no default can stand in for a value that a reader
        // fails to convert.
        row.configJson = Json{{"VALIDATION_POLICY", {{"f", c.value}}}};
        engine.provider->rows = {row};
        const ResolvedOperationConfig config = engine.ask();
        const QString action = "VALIDATION_POLICY";
        EXPECT_EQ(config.boolean(action, "f"), c.boolean) << c.value.dump();
        EXPECT_EQ(config.integer("f"), c.integer) << c.value.dump();
        EXPECT_EQ(config.integerOrNull(action, "f"), c.integerOrNull) << c.value.dump();
        EXPECT_EQ(config.number(action, "f"), c.number) << c.value.dump();
        EXPECT_EQ(config.string(action, "f"), c.string) << c.value.dump();
        // An assertion that stops the test, because the next line dereferences the optional.
        ASSERT_TRUE(config.rawValue(action, "f").has_value());
        EXPECT_EQ(config.rawValue(action, "f")->dump(), c.value.dump());
    }
    ConfigEngine engine;
    // maxItemPerOrder holds text that is no integer. It reads as 0 although the schema offers 7,
    // so a present but unreadable value does not bring the default back.
    engine.provider->rows = {configRow(R"({"VALIDATION_POLICY":{"maxItemPerOrder":"12.5","note":"",)"
                                       R"("list":[null,"a",2]},"OTHER":{"maxItemPerOrder":3}})")};
    const ResolvedOperationConfig config = engine.ask();
    EXPECT_EQ(config.integer("maxItemPerOrder"), 0);  // always VALIDATION_POLICY, never OTHER
    EXPECT_EQ(config.integerOrNull("OTHER", "maxItemPerOrder"), 3);
    EXPECT_EQ(config.string("VALIDATION_POLICY", "note"), "from schema");  // the empty text falls back
    // The raw reader shows the stored empty text, where string() above has already moved on to the
    // default.
    EXPECT_EQ(config.rawValue("VALIDATION_POLICY", "note")->dump(), R"("")");
    // Elements that are not text are written out as JSON, so null becomes the word "null" and is
    // not dropped.
    EXPECT_EQ(config.stringList("VALIDATION_POLICY", "list"), (QStringList{"null", "a", "2"}));
    // Nothing set and no default: the neutral values.
    EXPECT_FALSE(config.rawValue("NONE", "x").has_value());
    EXPECT_FALSE(config.boolean("NONE", "x"));
    EXPECT_EQ(config.integerOrNull("NONE", "x"), std::nullopt);
    EXPECT_EQ(config.string("NONE", "x"), "");
    EXPECT_TRUE(config.stringList("NONE", "x").isEmpty());
    EXPECT_EQ(config.number("NONE", "x"), 0.0);

    // No rows at all, so the answer is the schema default of VALIDATION_POLICY, 7, and not the 99
    // under OTHER.
    ConfigEngine defaults;
    EXPECT_EQ(defaults.ask().integer("maxItemPerOrder"), 7);
}

// Follows the life of the row cache: one read serves different scopes, invalidate() drops it, and
// a failed read must not be remembered.
TEST(SalesOrderConfigEngine, RowsAreReadOnceUntilInvalidated) {
    ConfigEngine engine;
    engine.provider->rows = {configRow(R"({"PERMISSION":{"allowed":false}})")};
    const ResolvedOperationConfig before = engine.ask();
    (void)engine.ask(storeScope(3));
    EXPECT_EQ(engine.provider->reads, 1);

    engine.provider->rows = {configRow(R"({"PERMISSION":{"allowed":true}})")};
    EXPECT_FALSE(engine.ask().boolean("PERMISSION", "allowed"));  // still the cached rows
    // Only marks the rows as stale for the helper; the read itself happens with the next question.
    engine.helper->invalidate();
    EXPECT_TRUE(engine.ask().boolean("PERMISSION", "allowed"));
    EXPECT_EQ(engine.provider->reads, 2);
    EXPECT_FALSE(before.boolean("PERMISSION", "allowed"));  // an answer is a snapshot

    // A provider failure fails the question and leaves nothing cached.
    engine.helper->invalidate();
    engine.provider->failing = true;
    EXPECT_THROW(engine.ask(), std::runtime_error);
    engine.provider->failing = false;
    EXPECT_TRUE(engine.ask().boolean("PERMISSION", "allowed"));
    // One read at the start, one after the first invalidate(), one that failed and one that
    // recovered. A fifth would mean a question went past the cache; a third alone would mean the
    // failure had been kept.
    EXPECT_EQ(engine.provider->reads, 4);
    // Neither invalidate() nor the provider failure touches the schema, which was loaded with the
    // first question.
    EXPECT_EQ(engine.schemaReads, 1);
}

TEST(SalesOrderConfigEngine, ABrokenSchemaFailsEveryQuestionButNotTheScopeList) {
    // Three ways to be broken: a label of the wrong type, a root that is no object, and text that
    // does not parse.
    for (const char* broken : {R"({"SALES_ORDER":{"GENERATION":{"label":1,"actions":{}}}})", "[]", "not json"}) {
        ConfigEngine engine;
        // Has to come before the first question, which is when the schema gets loaded.
        engine.schemaText = broken;
        engine.provider->rows = {scopedRow("{}", "ALL", -1, "STORE", 12)};
        EXPECT_ANY_THROW(engine.ask()) << broken;
        EXPECT_ANY_THROW(engine.ask()) << broken;
        EXPECT_ANY_THROW(await(engine.helper->schema())) << broken;
        EXPECT_EQ(engine.schemaReads, 1) << broken;  // the failure is kept, never retried
        // The list is built from rows alone, so it works without a schema. The two entries are the
        // chain-wide scope and store 12.
        EXPECT_EQ(await(engine.helper->availableScopes("SALES_ORDER")).size(), 2u) << broken;
    }
    // A reader that finds no text gives an empty optional, which load() turns into a ConfigError
    // instead of an empty schema.
    SalesOrderConfigSchemaLoader missing([](const QString&) { return std::optional<QByteArray>(); });
    EXPECT_THROW(await(missing.load()), ConfigError);
}

TEST(SalesOrderConfigEngine, AvailableScopes) {
    ConfigEngine engine;
    // One default-built scope, the chain-wide one: it is offered even when no row exists.
    EXPECT_EQ(await(engine.helper->availableScopes("SALES_ORDER")), std::vector<SalesOrderConfigScope>(1));

    SalesOrderConfigDTO inactive = scopedRow("{}", "ALL", -1, "STORE", 99);
    inactive.isActive = false;
    SalesOrderConfigDTO fulfilmentRow = scopedRow("{}", "ALL", -1, "STORE", 12);
    fulfilmentRow.eventCode = "FULFILLMENT";
    SalesOrderConfigDTO quotationRow = scopedRow("{}", "ALL", -1, "STORE", 40);
    quotationRow.serviceCode = "SALES_QUOTATION";
    // Store 12 appears for two events and must be listed once. The inactive store 99 and the
    // quotation's store 40 must not appear.
    engine.provider->rows = {scopedRow("{}", "ALL", -1, "STORE", 12), fulfilmentRow,
                             scopedRow("{}", "ALL", -1, "ALL", -1), scopedRow("{}", "ALL", 5, "ALL", -1),
                             scopedRow("{}", "CHANNEL", 5, "STORE", 12), inactive, quotationRow};
    // The question above has already cached the empty row list.
    engine.helper->invalidate();
    std::vector<QString> signatures;
    for (const SalesOrderConfigScope& scope : await(engine.helper->availableScopes("SALES_ORDER"))) {
        signatures.push_back(scope.signature());
    }
    // Duplicates are told apart by type and id as stored, not by meaning: "ALL" with id 5 is as
    // open as "ALL" with -1, yet it keeps an entry of its own.
    EXPECT_EQ(signatures, (std::vector<QString>{"ALL|-1|ALL|-1|ALL|-1", "ALL|-1|STORE|12|ALL|-1",
                                                "ALL|5|ALL|-1|ALL|-1", "CHANNEL|5|STORE|12|ALL|-1"}));
}

// With an empty provider and a loader without a custom reader, the answers come from the schema
// the library brings along. A shop without settings must be able to sell, so changed defaults show
// up here.
TEST(SalesOrderConfigEngine, TheShippedSchemaGivesPermissiveDefaults) {
    SalesOrderConfigHelper helper(std::make_shared<ConfigRowsInMemory>(),
                                  std::make_shared<SalesOrderConfigSchemaLoader>());
    const std::shared_ptr<const SalesOrderConfigSchema> schema = await(helper.schema());
    ASSERT_NE(schema->service("SALES_ORDER"), nullptr);
    ASSERT_NE(schema->service("SALES_QUOTATION"), nullptr);

    using E = SalesOrderConfigEventCode;
    struct Read {
        const char* service;
        E event;
        const char* action;
        const char* field;
        bool expected;
    };
    const Read flags[] = {
        {"SALES_ORDER", E::generation, "PERMISSION", "allowed", true},
        {"SALES_ORDER", E::generation, "VALIDATION_POLICY", "blockSalesOrderCreation", false},
        {"SALES_ORDER", E::generation, "DELIVERY_PLAN_POLICY", "enabled", false},
        {"SALES_ORDER", E::fulfillment, "PERMISSION", "allowed", true},
        {"SALES_ORDER", E::fulfillment, "DEFER_POLICY", "deferFulfillmentOfSalesOrder", false},
        {"SALES_ORDER", E::fulfillment, "PRE_PAYMENT_POLICY", "allowBeforePayment", true},
        {"SALES_ORDER", E::invoicing, "PERMISSION", "allowed", true},
        {"SALES_ORDER", E::invoicing, "DIRECT_INVOICE_POLICY", "blockDirectSalesOrderInvoicing", false},
        {"SALES_ORDER", E::invoicing, "DIRECT_INVOICE_POLICY", "allowInvoicingBeforePayments", true},
        {"SALES_ORDER", E::returnsExchange, "RETURN_POLICY", "enabled", true},
        {"SALES_ORDER", E::returnsExchange, "RETURN_POLICY", "approvalRequired", false},
        {"SALES_ORDER", E::returnsExchange, "REFUND_POLICY", "disableRefundOfFulfilledItems", false},
        {"SALES_QUOTATION", E::generation, "PERMISSION", "allowed", true},
        {"SALES_QUOTATION", E::generation, "VALIDATION_POLICY", "blockQuotationCreation", false},
        {"SALES_QUOTATION", E::conversion, "PERMISSION", "allowed", true},
    };
    for (const Read& r : flags) {
        const ResolvedOperationConfig config = await(helper.forOperation(r.service, r.event, {}));
        // These three checks prove that the field is declared. Without them a misspelt name would
        // read as false and pass wherever false is expected.
        ASSERT_NE(config.event(), nullptr) << r.service << " " << r.field;
        ASSERT_NE(config.event()->action(r.action), nullptr) << r.action;
        ASSERT_NE(config.event()->action(r.action)->field(r.field), nullptr) << r.field;
        EXPECT_EQ(config.boolean(r.action, r.field), r.expected) << r.service << " " << r.field;
    }
    const auto orderGeneration = await(helper.forOperation("SALES_ORDER", E::generation, {}));
    // Zero and the empty list are what a fresh setup gives for the item limit and the customer
    // types.
    EXPECT_EQ(orderGeneration.integer("maxItemPerOrder"), 0);
    EXPECT_TRUE(orderGeneration.stringList("PERMISSION", "customerTypes").isEmpty());
    EXPECT_EQ(await(helper.forOperation("SALES_QUOTATION", E::generation, {})).integer("maxItemPerQuotation"), 0);
    // Read with integerOrNull because integer() would turn a missing day count into 0.
    EXPECT_EQ(await(helper.forOperation("SALES_ORDER", E::fulfillment, {})).integerOrNull("VALIDITY_POLICY",
                                                                                           "daysToExpire"),
              std::nullopt);
    EXPECT_EQ(await(helper.forOperation("SALES_QUOTATION", E::validity, {})).integerOrNull("VALIDITY_POLICY",
                                                                                            "daysToExpire"),
              std::nullopt);
}
